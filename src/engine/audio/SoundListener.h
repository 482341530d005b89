#pragma once

#include "engine/core/Component.h"

/// The player's ears: placed sounds are heard from the object whose listener was enabled last.
class SoundListener : public Component {
private:
    void OnEnable() override;
};
