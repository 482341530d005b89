/*
 * Turns a clock into a pose through separate curves for position, rotation and scale. Update and
 * FixedUpdate both lead to Animate, and _moveUnscaled decides which of them may call it. The pose
 * is worked out from the recorded start pose and the time, not added to the last pose, so errors
 * do not pile up, but OnReset must have run first.
 */
#include "game/motion/SimpleAnimate.h"

REGISTER(SimpleAnimate);

namespace {

// A part with an empty curve, or an amount shorter than 0.00001, is not written at all and stays
// as it is.
bool HasMotion(const Curve& curve, Vec3 amount) {
    return !curve.empty() && LengthSquared(amount) >= 1e-10f;
}

/// There and back along the curve.
float SwingAt(const auto& motion, float time) {
    // PingPong repeats after 2, hence the doubled offset: at time 0 an offset of 0.25 gives 0.5,
    // and one of 0.5 gives 1, the far end.
    return motion.curve.Evaluate(PingPong(motion.speed * time + 2 * motion.offset, 1));
}

}  // namespace

const Curve& SimpleAnimate::straightLine() {
    static const Curve line = Curve::FromEase(Ease::Linear);
    return line;
}

void SimpleAnimate::OnCreate() {
    _movement.speed = std::max(_movement.speed, 0.0f);
    _scale.speed = std::max(_scale.speed, 0.0f);
    OnReset();
}

void SimpleAnimate::OnReset() {
    if (!objectToMove) objectToMove = &object();
    // A call while the object is displaced makes that displaced pose the new centre.
    startPos = objectToMove->localPosition();
    startRot = objectToMove->localRotation();
    startScale = objectToMove->localScale();
}

void SimpleAnimate::Update() {
    if (_moveUnscaled) Animate(Time::unscaledTime());
}

void SimpleAnimate::FixedUpdate() {
    if (!_moveUnscaled) Animate(Time::fixedTime() - OffsetFixedTimer);
}

void SimpleAnimate::Animate(float time) {
    Object* moved = objectToMove;
    if (!moved) return;
    const float strength = Clamp01(1 - FadeOutIntensity);
    if (HasMotion(_movement.curve, _movement.direction)) {
        moveAmount = MovementAt(time, strength);
        moved->SetLocalPosition(startPos + moveAmount);
    }
    if (HasMotion(_rotation.curve, _rotation.rotationsPerSecond)) {
        moved->SetLocalRotation(startRot * Euler(AnglesAt(time) * strength));
    }
    if (HasMotion(_scale.curve, _scale.direction)) {
        moved->SetLocalScale(startScale + _scale.direction * SwingAt(_scale, time) * strength);
    }
}

Vec3 SimpleAnimate::MovementAt(float time, float strength) const {
    if (_movement.movementType == MovementType::Loop) {
        return _movement.direction * _movement.curve.Evaluate(Repeat(_movement.offset + _movement.speed * time, 1));
    }
    // Stretches 0 to 1 into -1 to 1, so a curve value of 0.25 lies half the direction behind the
    // start.
    return _movement.direction * (2 * Clamp01(SwingAt(_movement, time)) - 1) * strength;
}

Vec3 SimpleAnimate::AnglesAt(float time) const {
    Vec3 angles;
    for (int axis = 0; axis < 3; ++axis) {
        const float rate = _rotation.rotationsPerSecond[axis];
        if (rate == 0) continue;
        const float turns = _rotation.curve.Evaluate(Repeat(_rotation.offset[axis] + std::abs(rate) * time, 1));
        // The curve was read forward for either sign, so the sign returns here: a rate of -0.5
        // after 0.5 s on a straight line is 0.25 turns, or +90 degrees.
        angles[axis] = turns * -360 * Sign(rate);
    }
    return angles;
}
