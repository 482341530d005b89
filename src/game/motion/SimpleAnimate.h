#pragma once

#include "engine/animation/Curve.h"
#include "engine/core/Component.h"

/// Bobs, spins or pulses an object about the pose in which it was placed. Each curve runs from 0 to 1, and is a
/// straight line unless content gives another.
class SimpleAnimate : public Component {
public:
    /// Takes the object's present pose as the one to move about.
    void OnReset();
    float MovementSpeed() const { return _movement.speed; }

    float FadeOutIntensity = 0;  ///< 1 brings all but a looping movement to rest.
    float OffsetFixedTimer = 0;  ///< The fixed time at which the motion is at its beginning.
    Vec3 moveAmount;             ///< How far it now is from where it was placed.

private:
    NESTED_ENUM(MovementType, PingPong, Loop);

    static const Curve& straightLine();

    struct Movement {
        MovementType movementType = MovementType::PingPong;
        float speed = 0;   ///< Trips a second, each from one end to the other.
        float offset = 0;  ///< In whole cycles.
        Vec3 direction;    ///< A ping-pong goes this far to either side; a loop goes this far and starts again.
        Curve curve = straightLine();
        AUTHORED_STRUCT(movementType, speed, offset, direction, curve)
    };

    struct Rotation {
        Vec3 rotationsPerSecond;  ///< Positive is clockwise.
        Vec3 offset;              ///< In turns.
        Curve curve = straightLine();
        AUTHORED_STRUCT(rotationsPerSecond, offset, curve)
    };

    struct Scale {
        float speed = 0;
        float offset = 0;
        Vec3 direction;  ///< Added to the scale at the height of the pulse.
        Curve curve = straightLine();
        AUTHORED_STRUCT(speed, offset, direction, curve)
    };

    void OnCreate() override;
    void Update() override;
    void FixedUpdate() override;

    void Animate(float time);
    Vec3 MovementAt(float time, float strength) const;
    Vec3 AnglesAt(float time) const;

    bool _moveUnscaled = false;  ///< Every frame and through a pause, rather than every fixed step.
    Ref<Object> objectToMove;    ///< Its own, if none.
    Movement _movement;
    Rotation _rotation;
    Scale _scale;
    AUTHORED(Component, _moveUnscaled, objectToMove, _movement, _rotation, _scale, FadeOutIntensity, OffsetFixedTimer)
    CALLABLE(Component, OnReset)

    Vec3 startPos;
    Quat startRot;
    Vec3 startScale;
};
