/*
 * Moves a kinematic body along spline rails by a velocity kept in units per step. A physics step
 * first applies gravity and acceleration, then looks for a rail, and only then moves the body,
 * because the rail check may rewrite the vertical velocity. That velocity is passed by reference,
 * so the corrected value is also what the next step starts from. The ridden rail is remembered
 * between steps, while the contact flags and the slope are worked out afresh in each check.
 */
#include "characters/controller/RailController.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "level/entities/SnakeRail.h"

REGISTER(RailController);

namespace {

constexpr float kRailSearchRadius = 1;

}  // namespace

void RailController::OnCreate() {
    Reset();
}

RigidBody& RailController::rigidbody() const {
    if (!_rigidbody) _rigidbody = GetComponent<RigidBody>();
    if (!_rigidbody) _rigidbody = &object().AddComponent<RigidBody>();
    return *_rigidbody;
}

Vec3 RailController::position() const {
    return rigidbody().position();
}

void RailController::Reset() {
    RigidBody& body = rigidbody();
    body.SetRotation(Quat(1, 0, 0, 0));
    body.SetUseGravity(false);
    body.SetKinematic(true);
    body.SetInterpolate(true);
    moveSpeedModifier = 0;
}

void RailController::CalculateVelocity(Vec3& velocity) const {
    if (!config) return;
    // Touching a rail does not stop gravity; the rail check that follows replaces the fall with
    // the height difference to the rail.
    if (!_collidingWithGround) velocity.y += config->gravity;
    const float run = Game::info ? Game::info->globalSpeedModifier() : 1;
    velocity.x = config->Approach(velocity.x, (config->moveSpeed + moveSpeedModifier) * run);
}

void RailController::UpdatePhysics(float, float) {
    CalculateVelocity(_velocity);
    MoveBy(_velocity);
}

void RailController::MoveBy(Vec3& velocity) {
    CheckCollisions(velocity);
    rigidbody().MovePosition(position() + velocity);
}

void RailController::MoveTo(Vec3 position) {
    rigidbody().MovePosition(position);
}

void RailController::CheckCollisions(Vec3& velocity) {
    // A check that finds no rail writes nothing, so last step's contact has to be cleared first.
    isCollidingWithRail = false;
    isCollidingWithTraversableRail = false;
    slopeAngle = 0;
    const Vec3 pos = position();
    // It keeps to its rail while that rail still carries it, even where another crosses.
    if (collidingSnakeRail && CheckRailCollision(*collidingSnakeRail, pos, velocity)) return;
    collidingSnakeRail = nullptr;
    for (Collider* collider :
         Physics::OverlapSphere(pos, kRailSearchRadius, _tempColliders, LayerMask{Layer::SnakeRail})) {
        SnakeRail* rail = collider->object().GetComponentInParent<SnakeRail>();
        if (rail && CheckRailCollision(*rail, pos, velocity)) return;
    }
}

bool RailController::CheckRailCollision(SnakeRail& rail, Vec3 pos, Vec3& velocity) {
    if (ignoreTraversableRails && rail.isTraversable) return false;
    const std::span<const SplineSample> samples = rail.splineComputer->samples();
    if (samples.size() < 2) return false;
    // In reverse order, the right-hand point is tried before the left-hand one.
    for (auto offset = rayOffsets.rbegin(); offset != rayOffsets.rend(); ++offset) {
        const Vec3 p = pos + *offset;
        for (size_t i = 0; i + 1 < samples.size(); ++i) {
            const SplineSample& a = samples[i];
            const SplineSample& b = samples[i + 1];
            const Vec3 d = b.position - a.position;
            // The projection is still scaled by the squared length: halfway along a segment 2
            // long, t is 2 of 4, which gives a share of 0.5. The test below also drops segments of
            // no length before the division.
            const float t = Dot(d, p - a.position);
            const float lengthSquared = LengthSquared(d);
            if (t < 0 || t > lengthSquared || lengthSquared <= 0) continue;
            _tempSplineSample = SplineSample::Lerp(a, b, t / lengthSquared);
            const float h = _tempSplineSample.position.y - pos.y;
            // Far enough below the rail, it passes up through it.
            if (h >= 0.15f + offset->y) continue;
            // With the rail 0.1 below, h is -0.1: a fall of -0.3 is cut to -0.1, while one of
            // -0.05 does not reach the rail and makes no contact.
            if (velocity.y >= h) continue;
            velocity.y = h;
            isCollidingWithRail = true;
            collidingSnakeRail = &rail;
            isCollidingWithTraversableRail = rail.isTraversable;
            // Multiplying by its own x makes the direction point right whichever way the spline
            // runs: (-0.8, 0.6) becomes (0.64, -0.48), a fall to the right of about 37 degrees. A
            // vertical rail gives almost nothing and counts as level.
            const Vec3 along = _tempSplineSample.forward * _tempSplineSample.forward.x;
            slopeAngle = LengthSquared(along) < 1e-12f ? 0 : -std::atan2(along.y, along.x) * kRadToDeg;
            return true;
        }
    }
    return false;
}
