#pragma once

#include <optional>

#include "engine/animation/Curve.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"

/// How a character moves in one of its states. Everything is per fixed step.
struct RunControllerConfig {
    float gravity = -0.025f;
    float acceleration = 0.01f;  ///< Toward `moveSpeed` from below.
    float deceleration = 10;     ///< Toward `moveSpeed` from above.
    float moveSpeed = 0.2f;      ///< Before the run's speed modifier.
    float friction = 0;          ///< Taken off the forward speed while on the ground.
    float drag = 1;              ///< Multiplies the whole velocity.
    AUTHORED_STRUCT(gravity, acceleration, deceleration, moveSpeed, friction, drag)

    /// One step nearer to the target speed.
    float Approach(float speed, float target) const {
        return speed < target ? std::min(target, speed + acceleration) : std::max(target, speed - deceleration);
    }
};

/// A passing change to the tuning, such as a stumble or a boost: `{.moveSpeedMultiply = 0.5f, .duration = 1}`.
struct RunControllerConfigModifier {
    std::optional<float> gravityOverride;
    std::optional<float> gravityMultiply;  ///< Applies after the override, as does the other factor.
    std::optional<float> moveSpeedOverride;
    std::optional<float> moveSpeedMultiply;
    Curve curve;          ///< How much of the change there is, over 0..1 of the duration. Empty means all of it.
    float duration = -1;  ///< Seconds.
    float timeStart = Time::fixedTime();

    float timeRemaining() const { return timeStart + duration - Time::fixedTime(); }
    RunControllerConfig Modify(RunControllerConfig config) const;
};
