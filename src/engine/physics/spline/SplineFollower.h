#pragma once

#include "engine/core/Signal.h"
#include "engine/physics/spline/Spline.h"

/// Carries its object along a spline: by itself while it is enabled and has a speed, or as far as it is told.
class SplineFollower : public Component {
public:
    NESTED_ENUM(Wrap, Once, Loop, PingPong);

    /// Unless content names one, the nearest on this object or above it. A follower on the spline's own object only
    /// stands for the path, and never moves.
    Spline& spline() const;
    /// Where on the spline it is.
    SplineSample sample() const;

    void Move(float distance);
    /// Goes back to the start of the spline.
    void Restart();

    /// Each time it arrives at the end.
    Signal<> onEndReached;

    float speed = 0;  ///< Units per second.
    Wrap wrap = Wrap::Once;
    bool turnsAlong = false;  ///< Points the object's +x along the spline, the way that it is going.

    void OnLoaded(const LoadContext& context) override;

private:
    void Update() override;
    void Place();
    bool isReturning() const { return wrap == Wrap::PingPong && travelled > spline().length(); }

    mutable Ref<Spline> _spline;
    AUTHORED_AS(Component, "spline, speed, wrap, turnsAlong", _spline, speed, wrap, turnsAlong)

    float travelled = 0;  ///< In this round; there and back is one round of a ping-pong.
};
