#pragma once

#include <map>

#include "characters/PlayableCharacter.h"
#include "characters/controller/RunControllerConfig.h"
#include "foundation/GameEnums.h"

/// The tuning of the hero and of the ghost runners. Times are seconds, velocities units per step.
class PlayerZabuConfig : public PlayableCharacterConfig {
public:
    struct VisualRotationConfig {
        ZabuState state = ZabuState::None;
        Vec2 rotateMinMaxAngleInDegrees{-10, 30};  ///< Positive is nose down.
        float rotationSpeed = 2;
        AUTHORED_STRUCT(state, rotateMinMaxAngleInDegrees, rotationSpeed)
    };

    /// The state's own entry, or else that of `None`.
    const RunControllerConfig& GetPhysicsConfig(ZabuState state) const;
    /// The state's own entry, to be written; one it lacks starts as a copy of that of `None`.
    RunControllerConfig& PhysicsConfigEntry(ZabuState state);
    /// -1 for an upgrade without a curve.
    float GetGlideVelocityForUpgrade(std::string_view glideUpgradeId, float timeFalling) const;
    /// The state's own entry, or else the first; null when there are none.
    const VisualRotationConfig* GetVisualRotationConfig(ZabuState state) const;

    void OnLoaded(const LoadContext& context) override;

    ZabuState initialState = ZabuState::Idle;
    ZabuState defaultState = ZabuState::Run;
    std::map<ZabuState, RunControllerConfig> physicsConfigs;

    float jumpHeight = 5;
    float jumpHeightWaterBounce = 10;
    float jumpInputBeforeCollisionDuration = 1 / 12.0f;  ///< A tap this long before landing still jumps.
    float jumpInputAfterCollisionDuration = 1 / 12.0f;   ///< So does one this long after leaving the ground.
    std::map<std::string, Curve, std::less<>> glideVelocityUpgrades;  ///< Sink rate over the time spent falling.

    float maxJumpDownDistance = 2.5f;  ///< How far a dive goes through platforms.
    float dropDownMaxDistance = 1.1f;  ///< The same for a fall.
    float dropDownGravityOverride = -0.1f;
    float dropDownDurationInSeconds = 0.035f;

    float dashDurationInSeconds = 0.5f;
    float dashMinDurationInSeconds = 0.25f;

    float minRollAngleInDegrees = 15;
    float minRollDuration = 1;
    float rollDurationDownSlopeMultiplier = 2;
    float rollDistanceModifier = 0;  ///< How much of the run's speed-up shortens a roll, in 0..1.

    float swimUpHeight = 6;
    float swimUpVelocityMin = 0.2f;
    float swimUpVelocityMax = 0.3f;
    float swimDownDistance = 10;
    float swimDownMinDurationInSeconds = 0.15f;
    Curve swimDownVelocityCurve;  ///< Over the dive's progress.

    float freezeDuration = 1.5f;
    int freezeReleaseTapCount = 4;
    float pickupMagnetDuration = 25;

    float maxAnimationVelocity = 0.3f;
    Curve animationVelocityModifier = Curve::Constant(1);  ///< Over the run's speed modifier.
    float stumbleAnimLayerBlendDuration = 1;
    Curve lookBackAnimBlendCurve;
    Vec2 lookBackDistanceHazard{10, 50};  ///< He looks back at a chaser nearer than y.
    Vec2 lookBackRandomDelayInSeconds{1, 3};
    Curve eventFinishAnimBlendCurve;  ///< The share of his speed that he keeps, over the time past a finish line.

    bool rotateTowardsDirection = false;  ///< Tilts the model along its velocity rather than along the ground.
    float defaultRotationSpeed = 2;
    std::vector<VisualRotationConfig> visualRotationConfigs;

    float deathSlideDetectDistance = 3;
    float deathSlideMinimumVelocity = 0.08f;

    AUTHORED(PlayableCharacterConfig, initialState, defaultState, physicsConfigs, jumpHeight, jumpHeightWaterBounce,
             jumpInputBeforeCollisionDuration, jumpInputAfterCollisionDuration, glideVelocityUpgrades,
             maxJumpDownDistance, dropDownMaxDistance, dropDownGravityOverride, dropDownDurationInSeconds,
             dashDurationInSeconds, dashMinDurationInSeconds, minRollAngleInDegrees, minRollDuration,
             rollDurationDownSlopeMultiplier, rollDistanceModifier, swimUpHeight, swimUpVelocityMin, swimUpVelocityMax,
             swimDownDistance, swimDownMinDurationInSeconds, swimDownVelocityCurve, freezeDuration,
             freezeReleaseTapCount, pickupMagnetDuration, maxAnimationVelocity, animationVelocityModifier,
             stumbleAnimLayerBlendDuration, lookBackAnimBlendCurve, lookBackDistanceHazard,
             lookBackRandomDelayInSeconds, eventFinishAnimBlendCurve, rotateTowardsDirection, defaultRotationSpeed,
             visualRotationConfigs, deathSlideDetectDistance, deathSlideMinimumVelocity)
};
