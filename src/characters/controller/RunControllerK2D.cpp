/*
 * Turns a character's tuning into motion. Each physics step takes the tuning with any running
 * modifier applied, updates the stored velocity from it, flattens a fall on the ground and passes
 * the result to the motor, which does the collision work. Ground queries read the motor's state
 * from its last move, while the wall query casts anew and stores its hit for the entity lookup.
 * Velocity is kept per step and converted only when it is handed to the motor.
 */
#include "characters/controller/RunControllerK2D.h"

#include <cmath>

#include "characters/entities/LevelEntity.h"
#include "characters/entities/WorldCollider.h"
#include "engine/physics/Physics.h"

REGISTER(RunControllerK2D);

namespace {

/// How far the controller looks for obstacles and for ground below.
constexpr float kObstacleSearchDistance = 10;

/// The entity of a ground or wall object: its own, one that it refers to (even none), else its parent's or
/// grandparent's.
LevelEntity* EntityAround(const Object* object) {
    if (!object) return nullptr;
    if (auto* entity = object->GetComponent<LevelEntity>()) return entity;
    if (auto* reference = object->GetComponent<LevelEntityReference>()) return reference->levelEntity;
    for (int generation = 0; generation < 2; ++generation) {
        object = object->parent();
        if (!object) return nullptr;
        if (auto* entity = object->GetComponent<LevelEntity>()) return entity;
    }
    return nullptr;
}

bool IsTraversable(const Collider* collider) {
    const WorldCollider* worldCollider = WorldCollider::Of(collider);
    return worldCollider && worldCollider->HasFlag(CollisionFlag::Traversable);
}

}  // namespace

// Overrides come before factors, so both can apply to the same value. With a curve, each change is
// blended in by its weight: a speed of 0.2 with a factor of 0.5 at weight 0.5 is multiplied by
// 0.75 and gives 0.15.
RunControllerConfig RunControllerConfigModifier::Modify(RunControllerConfig config) const {
    RunControllerConfig modified = config;
    if (curve.empty()) {
        if (gravityOverride) modified.gravity = *gravityOverride;
        if (gravityMultiply) modified.gravity *= *gravityMultiply;
        if (moveSpeedOverride) modified.moveSpeed = *moveSpeedOverride;
        if (moveSpeedMultiply) modified.moveSpeed *= *moveSpeedMultiply;
        return modified;
    }
    // A duration of zero would divide by zero, so it reads the start of the curve instead.
    const float progress = duration == 0 ? 0 : Clamp01((Time::fixedTime() - timeStart) / duration);
    const float weight = Clamp01(curve.Evaluate(progress));
    if (gravityOverride) modified.gravity = config.gravity + weight * (*gravityOverride - config.gravity);
    if (gravityMultiply) modified.gravity *= weight * (*gravityMultiply - 1) + 1;
    if (moveSpeedOverride) modified.moveSpeed = config.moveSpeed + weight * (*moveSpeedOverride - config.moveSpeed);
    if (moveSpeedMultiply) modified.moveSpeed *= weight * (*moveSpeedMultiply - 1) + 1;
    return modified;
}

CharacterMotor& RunControllerK2D::motor() const {
    if (!characterController2D) characterController2D = GetComponent<CharacterMotor>();
    if (!characterController2D) characterController2D = &object().AddComponent<CharacterMotor>();
    return *characterController2D;
}

RigidBody& RunControllerK2D::rigidbody() const {
    if (!_rigidbody) _rigidbody = GetComponent<RigidBody>();
    if (!_rigidbody) _rigidbody = &object().AddComponent<RigidBody>();
    return *_rigidbody;
}

bool RunControllerK2D::collidingWithRunPlatform() const {
    return motor().isGrounded() && IsTraversable(motor().groundCollider());
}

bool RunControllerK2D::collidingWithWall() {
    const float distance = _velocity.x >= 0 ? std::abs(_velocity.x) : -std::abs(_velocity.x);
    // The hit is stored even when it is empty, so a miss also clears the wall found before.
    collisionWallHitInfo = motor().FindWall(distance, motor().obstacleLayers);
    return collisionWallHitInfo.has_value();
}

bool RunControllerK2D::collidingWithWater() const {
    // The distance grows with the vertical speed, so that a fast fall still notices the water: 1
    // at rest, 1.5 at -0.5 per step.
    return motor().CastDown(motor().skinWidth, std::abs(_velocity.y) + 1, Layer::Water).has_value();
}

LevelEntity* RunControllerK2D::collidingGroundLevelEntity() const {
    return EntityAround(motor().groundObject());
}

WorldCollider* RunControllerK2D::collidingGroundWorldCollider() const {
    return WorldCollider::Of(motor().groundCollider());
}

LevelEntity* RunControllerK2D::collidingWallLevelEntity() const {
    if (!collisionWallHitInfo || !collisionWallHitInfo->collider) return nullptr;
    return EntityAround(&collisionWallHitInfo->collider->object());
}

float RunControllerK2D::GetDistanceToNextObstacle(Vec3 direction) const {
    const auto hit = Physics::Raycast(motor().position(), direction, kObstacleSearchDistance,
                                      motor().obstacleLayers | motor().oneWayLayers, Triggers::Ignore);
    return hit ? hit->distance : kObstacleSearchDistance;
}

bool RunControllerK2D::isAboveTraversablePlatform() const {
    const LayerMask layers = motor().obstacleLayers | motor().oneWayLayers;
    // The left corner is tried only if the right one finds nothing. A solid floor under the right
    // corner therefore gives false, even with a one-way platform under the left.
    auto hit = Physics::Raycast(motor().bottomRight(), kDown, kObstacleSearchDistance, layers, Triggers::Ignore);
    if (!hit) hit = Physics::Raycast(motor().bottomLeft(), kDown, kObstacleSearchDistance, layers, Triggers::Ignore);
    return hit && IsTraversable(hit->collider);
}

void RunControllerK2D::SetIgnorePlatformCollision(bool ignore) {
    _ignorePlatformCollision = ignore;
    if (ignore) {
        motor().ForceNotGrounded();
        motor().ignoredVertically = motor().oneWayLayers;
    } else {
        // Only the vertical mask changes here. The horizontal one, set in Reset, goes on letting
        // the character run through the sides of one-way platforms.
        motor().ignoredVertically = {};
    }
}

RunControllerConfig RunControllerK2D::GetModifiedConfig() const {
    if (!config) return {};
    // A modifier left at its default duration of -1 has already run out here, so it needs a
    // duration to have an effect.
    return hasConfigModifier() ? configModifier->Modify(*config) : *config;
}

void RunControllerK2D::CalculateVelocity(Vec3& velocity, float globalSpeedModifier) const {
    const RunControllerConfig c = GetModifiedConfig();
    const bool isGrounded = collidingWithGround();
    // Drag comes first, so it does not weaken the gravity and acceleration added in this step.
    velocity *= c.drag;
    if (!isGrounded) velocity.y += c.gravity;
    velocity.x = c.Approach(velocity.x, c.moveSpeed * globalSpeedModifier);
    // Friction follows the approach to the target speed: 0.2 with a friction of 0.05 leaves 0.15.
    // The floor of zero keeps it from turning into a backward push.
    if (isGrounded && c.friction > 0) velocity.x = std::max(0.0f, velocity.x - c.friction);

    const float height = motor().position().y;
    // These are the largest moves down and up that stay in the band. At height 99.8 under a top of
    // 100, a rise is cut to 0.2. Outside the band the limit changes sign and brings the character
    // back: at 101 the vertical velocity becomes at most -1.
    const float bottom = _clampHeightTopBottom.y - height, top = _clampHeightTopBottom.x - height;
    if (velocity.y < bottom) {
        velocity.y = bottom;
    } else if (velocity.y > top) {
        velocity.y = top;
    }
}

void RunControllerK2D::UpdatePhysics(float deltaTime, float globalSpeedModifier) {
    if (!config) return;
    CalculateVelocity(_velocity, globalSpeedModifier);
    if (collidingWithGround() && _velocity.y < 0) {
        // What is left follows the slope; on level ground nothing is.
        _velocity.y *= std::sin(std::abs(motor().slopeAngle()) * kDegToRad);
    }
    StepMotor(deltaTime);
}

void RunControllerK2D::MoveBy(Vec3& velocity) {
    // This skips gravity, drag, the height band and the slope rule, so the caller's velocity
    // reaches the motor as given. It stays stored, and the next ordinary step continues from it.
    _velocity = velocity;
    StepMotor(Time::kFixedStep);
}

void RunControllerK2D::StepMotor(float deltaTime) {
    // The motor takes units per second: with a step of 0.02 seconds, 0.2 per step becomes 10. The
    // z part is dropped.
    motor().Move(Vec2(_velocity) / Time::kFixedStep, deltaTime);
}

void RunControllerK2D::Teleport(Vec3 position) {
    // The previous setting is put back afterwards, so a body that did not interpolate does not
    // start to.
    const bool interpolates = rigidbody().interpolate();
    rigidbody().SetInterpolate(false);
    motor().Teleport(position);
    rigidbody().SetInterpolate(interpolates);
}

void RunControllerK2D::Reset() {
    SetRotation(Quat());
    RigidBody& body = rigidbody();
    body.SetUseGravity(false);
    body.SetKinematic(true);
    body.SetInterpolate(false);

    // Switching this off does not lift the character from the ground, hence the separate call
    // below. The tuning and the height band are not touched by a reset.
    SetIgnorePlatformCollision(false);
    configModifier.reset();
    _velocity = {};
    motor().ForceNotGrounded();
    motor().ignoredHorizontally = motor().oneWayLayers;
}
