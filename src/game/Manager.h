#pragma once

#include "engine/core/Component.h"

/// A service that sits under the Game object for as long as the application runs.
class Manager : public Component {
public:
    /// Called once, in tree order, when the saves are loaded and before any start hook. Here a manager calls
    /// `Game::Register(this)`, sets its own reference in Game if it has one, and binds its event handlers.
    virtual void Initialize() = 0;
};
