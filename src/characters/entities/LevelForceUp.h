#pragma once

#include "characters/entities/LevelEntity.h"

/// An updraft, which lifts whoever glides or swims in it.
class LevelForceUp : public LevelEntity {
public:
    void OnPlayerUpdate(PlayableCharacter& player) override;

    // Both per step.
    float force = 0;
    float maxVelocity = 0;
    AUTHORED(LevelEntity, force, maxVelocity)
};
