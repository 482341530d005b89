#pragma once

#include "foundation/ObjectiveEvent.h"
#include "game/Manager.h"

/// Where the whole game reports what the player has done, for missions, statistics and achievements to count.
class ObjectivesManager : public Manager {
public:
    void Initialize() override;

    /// Every listener has run by the time it returns.
    void Progress(ObjectiveEvent objectiveEvent, int amount = 1);
};
