#pragma once

#include "engine/animation/Curve.h"
#include "engine/content/Content.h"

/// Tuning that entities of one kind share.
class LevelEntityConfig : public Record {};

/// How high a pad throws a character.
class JumpPadConfig : public LevelEntityConfig {
public:
    float JumpHeight = 0;
    float JumpHeightDashDown = 0;  ///< For one who dives onto it.
    AUTHORED(LevelEntityConfig, JumpHeight, JumpHeightDashDown)
};

/// What a speed modifier does when the character already has one.
ENUM(MoveSpeedModifierMode, SkipIfModified, ReplaceActiveModifier);

/// How an entity slows a character down, or speeds one up.
class MoveSpeedModifierConfig : public LevelEntityConfig {
public:
    float moveSpeedMultiplier = 1;
    float duration = 0;                ///< Seconds.
    Curve curve = Curve::Constant(1);  ///< How much of the effect there is, over 0..1 of the duration.
    MoveSpeedModifierMode activationMode = MoveSpeedModifierMode::ReplaceActiveModifier;
    AUTHORED(LevelEntityConfig, moveSpeedMultiplier, duration, curve, activationMode)
};

/// How an entity throws back a character that lands on it.
class BounceConfig : public LevelEntityConfig {
public:
    float killAngleInDegrees = 20;
    float bounceVelocity = 0.5f;
    AUTHORED(LevelEntityConfig, killAngleInDegrees, bounceVelocity)
};
