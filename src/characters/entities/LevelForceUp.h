#pragma once

#include "characters/entities/LevelEntity.h"
#include "foundation/events/CharacterEvents.h"

/// An updraft, which lifts whoever glides or swims in it.
class LevelForceUp : public LevelEntity {
public:
    void OnPlayerUpdate(PlayableCharacter& player) override;

    // Both per step.
    float force = 0;
    float maxVelocity = 0;
    AUTHORED(LevelEntity, force, maxVelocity)

private:
    void OnCreate() override;
    /// Whether the updraft lifts the hero now; it may first open his glider.
    bool LiftsHero(PlayerZabu& hero) const;

    void OnPlayerStateChange(PlayerZabuStateChangeEvent& event);
    HANDLES(LevelEntity, OnPlayerStateChange)

    float timeHeroJumped = 0;  ///< When the hero last took off.
};
