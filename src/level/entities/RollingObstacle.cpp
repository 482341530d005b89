/*
 * Moves obstacles that wait for the hero, then roll or hop toward -x, fall where the ground ends,
 * and break when killed. A subclass's FixedUpdate first calls the base one, which sets the time
 * step and radius, and then runs the steps that change and act on the shared state. GroundDetect
 * feeds Move, which also turns a fast landing into a rebound by making fallVelocity negative. Kill
 * leads to the virtual Destroy, after which the steps leave the obstacle alone until OnReset
 * returns it to Idle. Subclasses layer dust, sound, growth and splashes on top by calling the base
 * version from their overrides.
 */
#include "level/entities/RollingObstacle.h"

#include "engine/physics/RigidBody.h"
#include "game/effects/FXRef.h"
#include "game/motion/ForceObjects.h"
#include "level/entities/EntityRules.h"
#include "level/entities/LevelPlatform.h"

// RollingObstacle_Ball is not registered: it only holds what the boulder and snowball share.
REGISTER(RollingObstacle);
REGISTER(RollingObstacle_Boulder);
REGISTER(RollingObstacle_Snowball);
REGISTER(RollingObstacle_Log);
REGISTER(RollingTumble);

using namespace EntityRules;

namespace {

constexpr float kGravity = 1.1f;  ///< Units per step, gained per second of falling.
// Ground rays start this far above the body, so ground level with it, or slightly higher, is still
// hit from above.
constexpr float kRayLift = 0.2f;

}  // namespace

void RollingObstacle::OnCreate() {
    LevelEntity::OnCreate();
    state = State::Idle;
    // Only logged, not fatal: the radius then stays 0, so both ground rays start at the body's
    // centre and Rotate does nothing.
    if (!sphereCollider && !capsuleCollider) Log::Info("Assign atleast 1 collider");
}

Vec3 RollingObstacle::bodyPosition() const {
    return RigidBody::PositionOf(body, *this);
}

void RollingObstacle::MoveBody(Vec3 position) {
    RigidBody::Move(body, *this, position);
}

// Only measures, and moves nothing. It must run before the steps, which use dt and sphereRadius.
// The radius is read again each step so that a change of scale reaches the ray spacing and the
// spin; with both colliders set, the capsule wins.
void RollingObstacle::FixedUpdate() {
    dt = Time::kFixedStep;
    if (sphereCollider) sphereRadius = sphereCollider->radius() * sphereCollider->object().worldScale().x;
    if (capsuleCollider) sphereRadius = capsuleCollider->radius() * capsuleCollider->object().worldScale().x;
}

void RollingObstacle::RollingStep() {
    // May switch Idle to Rolling, in which case the obstacle already moves in this same step.
    TriggerStep();
    if (state == State::Rolling) {
        CastHit hit;
        if (GroundDetect(hit)) {
            Move(hit);
            Rotate(1);
        } else {
            RollOffTheGround();
            Fall();
        }
    }
    // Stands outside the branch above, so an obstacle that has just lost the ground goes through
    // the falling code in the same step.
    FallingStep();
}

void RollingObstacle::TriggerStep() {
    // The distance is signed: with the obstacle at x 100 and a range of 45, it goes off once the
    // hero is past x 55, and also if he is already beyond it. Without a target it stays idle.
    if (state == State::Idle && target && position().x - target->position().x < range) Triggered();
}

void RollingObstacle::FallingStep() {
    if (state != State::Falling) return;
    CastHit hit;
    if (GroundDetect(hit)) {
        Land();
    } else {
        Fall();
        Rotate(1);
    }
}

// Looks for ground and, on a hit, also moves the body onto it, so it is more than a query. hit is
// written only when this returns true.
bool RollingObstacle::GroundDetect(CastHit& hit) {
    // Still rising: reporting ground here would snap the obstacle back down and cancel its rebound
    // or launch.
    if (fallVelocity < 0) return false;
    const Vec3 origin = bodyPosition() + Vec3(0, kRayLift, 0);
    // The reach grows with the fall so that fast falls do not skip thin ground. At rest the ray is
    // 0.4 long and reaches 0.2 below the body; at a fall of 0.5 it is 0.7 long and reaches 0.5
    // below.
    const float length = std::max(fallVelocity, 0.2f) + kRayLift;
    std::optional<CastHit> found =
        Physics::Raycast(origin + Vec3(0.5f * sphereRadius, 0, 0), kDown, length, layerMask, Triggers::Ignore);
    // The second ray, half a radius toward -x, is tried only if the one toward +x misses, so the
    // obstacle falls only when both find nothing.
    if (!found) {
        found = Physics::Raycast(origin - Vec3(0.5f * sphereRadius, 0, 0), kDown, length, layerMask, Triggers::Ignore);
    }
    if (!found) return false;
    hit = *found;
    Vec3 grounded = bodyPosition();
    // Takes the height of the hit as it is, without adding the radius: the body's origin sits at
    // ground level, not at the wheel's centre.
    grounded.y = hit.point.y;
    MoveBody(grounded);
    return true;
}

void RollingObstacle::Move(const CastHit& hit) {
    // A normal of no length has no angle, so it counts as flat ground.
    const float angle = Length(hit.normal) < 1e-7f ? 0 : Angle(kUp, hit.normal);
    // The ground rising toward -x slows it; falling toward -x speeds it.
    float factor = angle / (hit.normal.x >= 0 ? -90.0f : 70.0f) + 1;
    // Uphill at 30 degrees gives 1 - 30/90 = 0.67, squared to about 0.44. Downhill at 35 degrees
    // gives 1.5, raised to 1.65 and squared to about 2.72. The clamp below keeps steep climbs from
    // stopping it and steep drops from exceeding four times the speed.
    if (factor > 1) factor *= 1.1f;
    const float goal = Clamp(factor * factor, 0.1f, 4.0f);
    // Eases toward the goal instead of jumping, so a sudden change of slope does not jerk the
    // speed. A step of 0.02 seconds would close 4% of the gap.
    slopeMultiplier += (goal - slopeMultiplier) * Clamp01(2 * dt);
    currentMoveSpeed = dt * moveSpeed * slopeMultiplier;

    // The normal turned a quarter circle, pointing along the slope toward +x; subtracting it below
    // moves the obstacle toward -x. For a normal of (-0.6, 0.8) the step goes along (-0.8, -0.6),
    // downhill.
    const Vec3 direction(hit.normal.y, -hit.normal.x, 0);
    Vec3 next = bodyPosition() - direction * currentMoveSpeed;
    // A landing at 0.4 becomes -0.2 and lifts the body by 0.2. The negative value makes the next
    // GroundDetect fail, so it flies on through Fall. At 0.1 or less the bounce ends.
    if (std::abs(fallVelocity) > 0.1f) {
        fallVelocity *= -0.5f;
        next.y -= fallVelocity;
    } else {
        fallVelocity = 0;
    }
    next.z += ZSpeed;
    MoveBody(next);
}

void RollingObstacle::Fall() {
    state = State::Falling;
    const bool wasRising = fallVelocity < 0;
    fallVelocity += kGravity * dt;
    // Records the top of the arc, before the body moves on. Simply rolling off an edge starts at
    // 0, not below it, and leaves the old value.
    if (wasRising && fallVelocity >= 0) _positionStartFall = position();
    // The slope multiplier is not applied in the air, but is kept for the next landing.
    currentMoveSpeed = moveSpeed * dt;
    MoveBody(bodyPosition() + Vec3(-currentMoveSpeed, -fallVelocity, ZSpeed));
}

void RollingObstacle::BounceUp() {
    // Gravity is taken off before the move. A bounce of 0.3 loses 1.1 per second, so it peaks
    // after about 0.27 seconds.
    bounceVelocity -= kGravity * dt;
    currentMoveSpeed = moveSpeed * dt;
    MoveBody(bodyPosition() + Vec3(-currentMoveSpeed, bounceVelocity, ZSpeed));
}

void RollingObstacle::StartBounce(float force) {
    state = State::Bounce;
    bounceVelocity = force;
}

void RollingObstacle::Rotate(float multiplier) {
    // Guards the division below.
    if (sphereRadius <= 0) return;
    // Rolling toward -x turns it anticlockwise as seen from the camera.
    const Quat turn = AngleAxis(currentMoveSpeed * multiplier / sphereRadius * kRadToDeg, kForward);
    // Multiplying from the left turns it about the parent's axis, so the axis does not tilt with
    // the object's own rotation.
    rotatingObject->SetLocalRotation(turn * rotatingObject->localRotation());
}

bool RollingObstacle::HitBreakableGround(const CastHit& hit) {
    if (!hit.collider) return false;
    auto* platform = hit.collider->object().GetComponentInParent<LevelPlatformBreakable>();
    if (!platform) return false;
    // Uses the current fallVelocity, so this has to run before Move reverses or clears it.
    platform->StartDestroyOverTime(position().x, fallVelocity * 10);
    return true;
}

void RollingObstacle::Triggered() {
    state = State::Rolling;
    // A negative start value throws the obstacle upward, since GroundDetect then finds no ground
    // and Fall takes over.
    fallVelocity = startFallVelocity;
    bounceVelocity = startBounceVelocity;
}

void RollingObstacle::Destroy() {
    state = State::Destroyed;
    if (sphereCollider) sphereCollider->SetEnabled(false);
    if (capsuleCollider) capsuleCollider->SetEnabled(false);
    if (collisionGround) collisionGround->SetEnabled(false);
}

void RollingObstacle::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    if (isHazard() && player) {
        Report(ObjectiveEvent::Destroy_Obstacle);
        Report(ObjectiveEvent::Destroy_ObstacleOrCrateOrBarrel);
    }
    // With a response of None the reports above still go out, but the obstacle stays whole.
    if (state == State::Destroyed || hitResponse() != HitResponse::Destroy) return;
    Destroy();
    for (Object* part : _disableOnPlayerHit) {
        if (part) part->SetActive(false);
    }
}

void RollingObstacle::OnReset() {
    LevelEntity::OnReset();
    state = State::Idle;
    target = Game::player ? &Game::player->object() : nullptr;
    object().SetActive(true);
    if (sphereCollider) sphereCollider->SetEnabled(true);
    if (capsuleCollider) capsuleCollider->SetEnabled(true);
    if (collisionGround) collisionGround->SetEnabled(true);
    RestoreInitialPose();
    // The body is moved as well as the object, and in world space, so the local start position is
    // first converted through the parent if there is one.
    if (body)
        body->MovePosition(object().parent() ? object().parent()->TransformPoint(initialLocalPosition)
                                             : initialLocalPosition);
    rotatingObject->SetLocalRotation(Quat(1, 0, 0, 0));
    // Needed after a ball's Destroy, which hides this object.
    rotatingObject->SetActive(true);
    bounceVelocity = 0;
    fallVelocity = 0;
    slopeMultiplier = 1;
    for (Object* part : _disableOnPlayerHit) {
        if (part) part->SetActive(true);
    }
}

void RollingObstacle_Ball::Triggered() {
    RollingObstacle::Triggered();
    if (SFX_Rolling) SFX_Rolling->Play();
    FX_Rolling->Play();
}

void RollingObstacle_Ball::Land() {
    RollingObstacle::Land();
    // Restarts the dust that stopped when it rolled off the ground.
    FX_Rolling->Play();
}

void RollingObstacle_Ball::StopDustOffTheGround() {
    FX_Rolling->Stop(true, ParticleStop::StopEmitting);
}

void RollingObstacle_Ball::Destroy() {
    RollingObstacle::Destroy();
    FX_Destroy->Play();
    FX_Rolling->Stop(true, ParticleStop::StopEmitting);
    if (SFX_Rolling) SFX_Rolling->Stop();
    rotatingObject->SetActive(false);
}

void RollingObstacle_Ball::OnReset() {
    RollingObstacle::OnReset();
    // Clears live particles too, unlike the stops during play, which let them fade out.
    FX_Rolling->Stop(true, ParticleStop::StopEmittingAndClear);
    FX_Destroy->Stop(true, ParticleStop::StopEmittingAndClear);
    if (SFX_Rolling) SFX_Rolling->Stop();
}

void RollingObstacle_Boulder::FixedUpdate() {
    RollingObstacle::FixedUpdate();
    RollingStep();
}

void RollingObstacle_Boulder::Land() {
    RollingObstacle_Ball::Land();
    // Softens the rebound: a landing at 0.4 becomes 0.2 here, and Move then turns it into -0.1.
    fallVelocity *= 0.5f;
}

void RollingObstacle_Boulder::Kill(PlayableCharacter* player) {
    RollingObstacle::Kill(player);
    if (player) Report(ObjectiveEvent::Destroy_RollingBoulder);
}

void RollingObstacle_Snowball::FixedUpdate() {
    RollingObstacle::FixedUpdate();
    const bool wasRolling = state == State::Rolling;
    RollingStep();
    // Grows only when it was rolling both before and after the step, which leaves out the steps
    // where it is triggered or lands. Growth is 0.25 per second, so four seconds of rolling take
    // it from 1 to 2.
    if (wasRolling && state == State::Rolling && localPosition().y < 1) {
        scalingObject->SetLocalScale(scalingObject->localScale() + Vec3(0.25f * dt));
    }
}

void RollingObstacle_Snowball::Land() {
    RollingObstacle_Ball::Land();
    // Leaves Move nothing to reverse, so a snowball does not bounce.
    fallVelocity = 0;
}

void RollingObstacle_Snowball::Kill(PlayableCharacter* player) {
    RollingObstacle::Kill(player);
    if (player) Report(ObjectiveEvent::Destroy_RollingSnowball);
}

void RollingObstacle_Snowball::OnPlayerPassed(PlayableCharacter&) {
    Report(ObjectiveEvent::Pass_Snowball);
}

void RollingObstacle_Snowball::OnReset() {
    // Replaces the base class's authored moveSpeed on each reset.
    moveSpeed = customMoveSpeed;
    RollingObstacle_Ball::OnReset();
    RestoreInitialPose();
    scalingObject->SetLocalScale(Vec3(1));
}

void RollingObstacle_Log::OnCreate() {
    RollingObstacle::OnCreate();
    forceObjects = GetComponent<ForceObjects>();
}

void RollingObstacle_Log::FixedUpdate() {
    RollingObstacle::FixedUpdate();
    RollingStep();
}

void RollingObstacle_Log::Triggered() {
    RollingObstacle::Triggered();
    if (SFX_Rolling) SFX_Rolling->Play();
    FX_Triggered->Play();
}

void RollingObstacle_Log::Land() {
    if (fallVelocity > 0.1f) FX_Landed->Play();
    CastHit hit;
    // On breakable ground the rebound happens within the landing step; elsewhere it waits for the
    // next rolling step.
    if (GroundDetect(hit) && HitBreakableGround(hit)) Move(hit);
    RollingObstacle::Land();
}

void RollingObstacle_Log::Fall() {
    RollingObstacle::Fall();
    // Checked after the base has moved it: the splash comes on the first falling step below height
    // 0, and the flag keeps it to one per run.
    if (hitWater || position().y >= 0) return;
    hitWater = true;
    FX_LandedWater->Play();
    if (!SFX_WaterSplash.isBlank()) Play3D(SFX_WaterSplash, position());
    FX_Triggered->Stop(true, ParticleStop::StopEmitting);
}

void RollingObstacle_Log::Destroy() {
    RollingObstacle::Destroy();
    if (SFX_Rolling) SFX_Rolling->Stop();
    FX_Destroy->Play();
    FX_Triggered->Stop(true, ParticleStop::StopEmitting);
    FX_LandedWater->Stop(true, ParticleStop::StopEmitting);
    // Without its pieces it keeps its look: only what is there is blown apart.
    if (forceObjects) forceObjects->ForceObjs();
}

void RollingObstacle_Log::Kill(PlayableCharacter* player) {
    RollingObstacle::Kill(player);
    if (player) Report(destroyObjective());
}

void RollingObstacle_Log::OnReset() {
    RollingObstacle::OnReset();
    hitWater = false;
    if (SFX_Rolling) SFX_Rolling->Stop();
    for (FXRef* fx : {FX_Destroy.get(), FX_Triggered.get(), FX_Landed.get(), FX_LandedWater.get()}) {
        fx->Stop(true, ParticleStop::StopEmittingAndClear);
    }
    if (forceObjects) forceObjects->ResetObjects();
}

void RollingTumble::FixedUpdate() {
    RollingObstacle::FixedUpdate();
    TriggerStep();
    // A tumble does not stay in Rolling: being triggered or landing sets that state, and here it
    // becomes the next hop.
    if (state == State::Rolling) StartBounce(bounceForce);
    FallingStep();
    if (state == State::Bounce) {
        BounceUp();
        Rotate(1);
        // At the top of the hop Fall sets Falling, and from the next step FallingStep takes it
        // down until it lands.
        if (bounceVelocity <= 0) Fall();
    }
}
