/*
 * Implements the body that runs, jumps and dashes along the track: it fills the state machine,
 * resets it for a run, and gives the states their movement and contact queries. Speed and contacts
 * are held by runController and the current state by stateMachine; the methods here read one to
 * steer the other. AddCommonStates has to come before Initialize, which forces the first state.
 * ForceState acts at once, while ChangeState waits for the next update. A slowdown passes through
 * stumbleStartTime to UpdateStumbleAnimation.
 */
#include "characters/hero/ZabuRunner.h"

#include <cmath>
#include <limits>

#include "characters/PlayerLedgeGrab.h"
#include "characters/entities/LevelForceUp.h"
#include "characters/entities/WorldCollider.h"
#include "characters/hero/states/AirStates.h"
#include "characters/hero/states/CarriedStates.h"
#include "characters/hero/states/DashStates.h"
#include "characters/hero/states/DeathStates.h"
#include "characters/hero/states/GroundStates.h"
#include "characters/hero/states/SwimStates.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "game/Game.h"
#include "game/GameInfo.h"

namespace {

/// A dash is lifted onto a step no higher than this.
constexpr float kMaxDashLift = 5;
/// How far below the front foot the roll looks for a slope that begins there.
constexpr float kRollEdgeProbeLength = 2;
/// The steepest ledge top that the climb allows for, in degrees.
constexpr float kMaxLedgeAngle = 45;
/// Lifts the climb clear of a sloping ledge's lip.
constexpr float kLedgeLipClearance = 1.2f;
/// The climb's upward speed reaches this many times the height of the ledge.
constexpr float kLedgeClimbHeightFactor = 2.25f;
/// A wall this near ahead stops it dead rather than letting it slide.
constexpr float kFullStopProbeLength = 1;

const AnimationName stumbleAnimHash{"Stumble"};

}  // namespace

void ZabuRunner::OnLoaded(const LoadContext& context) {
    PlayableCharacter::OnLoaded(context);
    // config() and sharedConfig() cast _config without a check, so a record of another type has to
    // be refused here, before either is used.
    if (_config && !_config->IsA(typeid(PlayerZabuConfig*))) {
        context.node.Fail("a runner needs a PlayerZabuConfig, not a {0}", _config->typeName());
    }
}

// Each id must be paired with its own class, because GetState<T> and ChangeState<T> ask for a
// state by both. Swing and ExtendedDash, which this class tests for, are not added here.
void ZabuRunner::AddCommonStates() {
    using S = State;
    stateMachine.AddState<PlayerZabuState_Idle>(S::Idle, *this);
    stateMachine.AddState<PlayerZabuState_Run>(S::Run, *this);
    stateMachine.AddState<PlayerZabuState_Dash>(S::Dash, *this);
    stateMachine.AddState<PlayerZabuState_Jump>(S::Jump, *this);
    stateMachine.AddState<PlayerZabuState_JumpDown>(S::JumpDown, *this);
    stateMachine.AddState<PlayerZabuState_Fall>(S::Fall, *this);
    stateMachine.AddState<PlayerZabuState_Glide>(S::Glide, *this);
    stateMachine.AddState<PlayerZabuState_Roll>(S::Roll, *this);
    stateMachine.AddState<PlayerZabuState_LedgeGrab>(S::LedgeGrab, *this);
    stateMachine.AddState<PlayerZabuState_Surf>(S::Surf, *this);
    stateMachine.AddState<PlayerZabuState_Frozen>(S::Frozen, *this);
    stateMachine.AddState<PlayerZabuState_RollJump>(S::RollJump, *this);
    stateMachine.AddState<PlayerZabuState_Bounce>(S::Bounce, *this);
    stateMachine.AddState<PlayerZabuState_DeadSlide>(S::DeadSlide, *this);
    stateMachine.AddState<PlayerZabuState_DeadFullStop>(S::DeadFullStop, *this);
    stateMachine.AddState<PlayerZabuState_DeadDrown>(S::DeadDrown, *this);
    stateMachine.AddState<PlayerZabuState_DeadUnderwater>(S::DeadUnderwater, *this);
    stateMachine.AddState<PlayerZabuState_DeadFall>(S::DeadFall, *this);
    stateMachine.AddState<PlayerZabuState_Swim>(S::Swim, *this);
    stateMachine.AddState<PlayerZabuState_SwimBoost>(S::SwimBoost, *this);
    stateMachine.AddState<PlayerZabuState_SwimDown>(S::SwimDown, *this);
    stateMachine.AddState<PlayerZabuState_SwimDash>(S::SwimDash, *this);
}

void ZabuRunner::Initialize() {
    PlayableCharacter::Initialize();
    // The mount is told first, while the pointer to it still stands. The state, pose and collider
    // set further down then override whatever the detachment leaves behind.
    if (attachedToPlayer) attachedToPlayer->DetachPlayer(*this, DetachType::Reset, false);
    attachedToPlayer = nullptr;
    attachedToTarget = nullptr;
    SetJumpDownEnabled(true);
    ForceState(config().initialState);
    SetPaused(false);
    SetLocalRotation(Quat());
    SetLocalScale(Vec3(1));
    // Blend, start time and animator value are cleared together. UpdateStumbleAnimation writes
    // nothing while the blend is 0, so a value left in the animator would stay there.
    stumbleBlend = 0;
    stumbleStartTime.reset();
    if (animator) animator->SetFloat(stumbleAnimHash, 0);
    isHighFall = false;
    if (collider) collider->SetEnabled(true);
    hazardFollowSpeed = FollowMoveSpeed::Zabu;
    // No tap is waiting to be a jump, and it has not just left the ground.
    timeSinceLastMissedJumpAttempt.Set(std::numeric_limits<float>::lowest());
    timeSinceGrounded.Set(std::numeric_limits<float>::lowest());
}

// Stops just the animation itself; movement has to consult isPaused(). Resuming sets the
// animator's speed to 1, whatever it was before.
void ZabuRunner::SetPaused(bool paused) {
    _isPaused = paused;
    if (animator) animator->speed = paused ? 0 : 1;
}

float ZabuRunner::globalSpeedModifier() const {
    return Game::info ? Game::info->globalSpeedModifier() : 1;
}

// A roll that leaves the ground stays in the Roll state, so contact decides whether it counts as
// falling. RollJump and the descent of a Jump do not count.
bool ZabuRunner::isFalling() const {
    return IsIn(State::Fall) || IsIn(State::Glide) || (IsIn(State::Roll) && !runController->collidingWithGround());
}

bool ZabuRunner::isInsideUpdraft() const {
    return std::ranges::any_of(collidingLevelEntities(), [](const Ref<LevelEntity>& entity) {
        // The exact type is compared, so a class derived from LevelForceUp would not count.
        return entity && typeid(*entity.get()) == typeid(LevelForceUp);
    });
}

void ZabuRunner::Jump(float height) {
    if (isTransitioning()) return;
    lastJumpPosition = runController->motor().position();
    runController->ForceNotGroundedState();
    const float velocity = GetModifiedJumpHeight(height);
    // Forced rather than queued, so that the entry is over before the velocity is set. isRolling()
    // is read first, while the old state is still current.
    ForceState(isRolling() ? State::RollJump : State::Jump);
    // After the state's entry, which would otherwise overwrite it.
    runController->SetVelocityUp(velocity);
}

void ZabuRunner::MoveSpeedMultiplier(float moveSpeedMultiplier, float duration, const Curve& curve,
                                     MoveSpeedModifierMode activationMode) {
    if (isDashing()) return;
    // A factor below 1 is a slowdown: 0.5 can be shrugged off here and starts a stumble below,
    // while 1.2 does neither.
    if (moveSpeedMultiplier < 1 && TryIgnoreSlowdown()) return;
    if (activationMode == MoveSpeedModifierMode::SkipIfModified && runController->hasConfigModifier()) return;
    runController->SetConfigModifier(
        RunControllerConfigModifier{.moveSpeedMultiply = moveSpeedMultiplier, .curve = curve, .duration = duration});
    if (moveSpeedMultiplier < 1) stumbleStartTime = Time::fixedTime();
}

void ZabuRunner::MoveSpeedMultiplier(const MoveSpeedModifierConfig& modifier) {
    // Invulnerability holds off slowdowns alone; a factor of 1.5 still goes through.
    if (isInvulnerable() && modifier.moveSpeedMultiplier < 1) return;
    MoveSpeedMultiplier(modifier.moveSpeedMultiplier, modifier.duration, modifier.curve, modifier.activationMode);
}

// Returns a velocity, despite its name. Once an entity is touched, the plain velocity no longer
// counts: with 20 for the height and entities answering 12 and 15, the result is 15. Null entries
// do not count as touching.
float ZabuRunner::GetModifiedJumpHeight(float height) const {
    const float velocity = CalculateJumpVelocityForHeight(height, config().GetPhysicsConfig(State::Jump).gravity);
    float modified = 0;
    bool touches = false;
    for (const Ref<LevelEntity>& entity : collidingLevelEntities()) {
        if (!entity) continue;
        touches = true;
        modified = std::max(modified, entity->ModifyJump(velocity));
    }
    return touches ? modified : velocity;
}

// Sets the motion but not the state, so the caller has to act on a true result.
bool ZabuRunner::TryLedgeGrab() {
    const std::optional<PlayerLedgeGrab::Ledge> ledge = playerLedgeGrab->CheckLedgeGrab();
    if (!ledge) return false;
    const float gravity = config().GetPhysicsConfig(State::Jump).gravity;
    const float speed = config().GetPhysicsConfig(State::LedgeGrab).moveSpeed * globalSpeedModifier();
    float height = ledge->heightDifference;
    if (ledge->angle > 0) {
        const float slope = std::tan(std::min(ledge->angle, kMaxLedgeAngle) * kDegToRad);
        // A sloping top goes on rising as the runner moves over it. At speed 10, gravity 50 and 60
        // degrees, capped to 45, the slope is 1 and the height grows by 2 - 1.2 = 0.8. At low
        // speed the sum can turn negative, hence the floor of 0 under the root below.
        height += speed / gravity * (speed * slope) - kLedgeLipClearance * slope;
    }
    runController->SetVelocityForward(speed);
    // For gravity 50 and height 2 this gives the root of 225, or 15, which under constant gravity
    // peaks at 2.25, an eighth above the ledge.
    runController->SetVelocityUp(std::sqrt(std::max(0.0f, gravity * kLedgeClimbHeightFactor * height)));
    runController->ForceNotGroundedState();
    return true;
}

bool ZabuRunner::IsBlockedByWall() const {
    if (!runController->collidingWithWall()) return false;
    const LevelEntity* wall = runController->collidingWallLevelEntity();
    // A wall that belongs to no level entity cannot give way, so it blocks.
    return !wall || !wall->givesWay();
}

bool ZabuRunner::IsOnRollableSlope(bool checkEdge) const {
    const WorldCollider* ground = runController->collidingGroundWorldCollider();
    if (!ground || !ground->HasFlag(CollisionFlag::Rollable)) return false;
    const float minAngle = config().minRollAngleInDegrees;
    if (runController->slopeAngle() > minAngle) return true;
    if (!checkEdge) return false;
    const std::optional<CastHit> hit =
        Physics::Raycast(runController->motor().bottomRight(), kDown, kRollEdgeProbeLength);
    // The angle is signed, so of two slopes leaning opposite ways only one can exceed a positive
    // minimum.
    return hit && SignedAngle(hit->normal, kUp, kForward) > minAngle;
}

void ZabuRunner::CorrectHeightForDash(float height) {
    const Vec3 at = position();
    // Stays empty while nothing needs correcting, which avoids a needless teleport.
    std::optional<Vec3> target;
    if (height != at.y) target = Vec3(at.x, height, at.z);

    const float travel =
        runController->GetModifiedConfig().moveSpeed * (config().dashDurationInSeconds / Time::kFixedStep);
    if (const std::optional<CastHit> hit = PredictGroundCollision({travel, 0, 0}); hit && hit->collider) {
        const float obstacleHeight = hit->collider->object().position().y;
        const Vec3 offset = config().colliderOffset;
        const float radius = config().colliderRadius;
        if (positionCenter().y >= obstacleHeight || hit->point == Vec3()) {
            const float top = obstacleHeight + offset.y - radius;
            // From height 0, a top of 4.5 is climbed and one of 6 is left alone, as is a top at or
            // below the dash's height.
            if (height < top && top - height <= kMaxDashLift) target = Vec3(at.x, top, at.z);
        } else {
            // Fits the collider under the contact point: with the point at 6, offset 1 and radius
            // 0.5, the runner goes to 4.5, which puts the collider's upper edge at 6.
            target = Vec3(at.x, hit->point.y - offset.y - radius, at.z);
        }
    }
    // A runner already at a height of -2 has no target, yet must still be raised to 0.
    if (height < 0 || target) {
        Vec3 to = target.value_or(at);
        to.y = std::max(to.y, 0.0f);
        runController->Teleport(to);
    }
}

void ZabuRunner::OnLevelEntityUpdate(LevelEntity& levelEntity) {
    // isDead() leaves out DeadFall, so contacts are still passed on during that fall.
    if (!isRidingPet() && !isDead()) PlayableCharacter::OnLevelEntityUpdate(levelEntity);
}

void ZabuRunner::OnLevelEntityExit(LevelEntity& levelEntity) {
    if (!isRidingPet() && !isDead()) PlayableCharacter::OnLevelEntityExit(levelEntity);
}

void ZabuRunner::RememberDeath(CollisionFlag collisionFlags) {
    lastDeathPosition = runController->motor().position();
    lastDeathCollisionFlag = collisionFlags;
    timeSinceLastKilled.Reset();
}

void ZabuRunner::DieOnLand(CollisionFlag collisionFlags, WorldCollider* worldCollider) {
    if (HasAll(collisionFlags, CollisionFlag::DeathFullStop)) {
        // The ray starts one unit ahead and reaches one further: from x = 10 it covers 11 to 12.
        if (Physics::Raycast(position() + kRight, kRight, kFullStopProbeLength)) {
            // The change is only queued, so the collider is in place before the state is entered.
            ChangeState<PlayerZabuState_DeadFullStop>(State::DeadFullStop)->hitWorldCollider = worldCollider;
        } else {
            ChangeState(State::DeadSlide);
        }
    } else if (HasAll(collisionFlags, CollisionFlag::DeadDrown)) {
        ChangeState(State::DeadDrown);
    } else {
        ChangeState(State::DeadSlide);
    }
}

void ZabuRunner::LeaveMount() {
    // Has to come before attachedToTarget is cleared. LateUpdate has been placing the object
    // directly, so the controller is brought to the same spot.
    if (attachedToTarget) runController->MoveTo(attachedToTarget->position());
    SetLocalRotation(Quat());
    attachedToTarget = nullptr;
    attachedToPlayer = nullptr;
    if (collider) collider->SetEnabled(true);
}

void ZabuRunner::LateUpdate() {
    if (!attachedToTarget) return;
    SetPosition(attachedToTarget->position());
    SetRotation(attachedToTarget->rotation());
}

void ZabuRunner::RotateTowardsMoveDirection(Object& model, bool shouldRotate) const {
    float angle = 0;
    float speed = config().defaultRotationSpeed;
    const PlayerZabuConfig::VisualRotationConfig* rotation = config().GetVisualRotationConfig(CurrentState());
    if (shouldRotate && config().rotateTowardsDirection && rotation) {
        angle = Clamp(SignedAngle(runController->velocity(), kRight, kForward), rotation->rotateMinMaxAngleInDegrees.x,
                      rotation->rotateMinMaxAngleInDegrees.y);
        speed = rotation->rotationSpeed;
    } else {
        Vec3 normal = runController->motor().groundNormal();
        // Dropping z keeps the tilt in the plane of the track. On level ground the cross product
        // then points right, and the angle is 0.
        normal.z = 0;
        angle = SignedAngle(Cross(normal, kForward), kRight, kForward);
    }
    // Covers a fraction of the remaining turn in each call: speed 10 with a step of 0.02 gives a
    // fifth. The clamp keeps a high speed from overshooting.
    model.SetLocalRotation(Lerp(model.localRotation(), AngleAxis(angle, -kForward), Clamp01(speed * Time::kFixedStep)));
}

void ZabuRunner::UpdateStumbleAnimation() {
    const bool stumbling =
        stumbleStartTime && Time::fixedTime() - *stumbleStartTime < config().stumbleAnimLayerBlendDuration;
    // Approaches its goal by a share of what is left: with a step of 0.02 a stumble's blend goes
    // 0.2, 0.36, 0.488.
    stumbleBlend += ((stumbling ? 1.0f : 0.0f) - stumbleBlend) * Clamp01(Time::kFixedStep * 10);
    if (stumbleBlend > 0.001f) {
        if (animator) animator->SetFloat(stumbleAnimHash, stumbleBlend > 0.999f ? 1 : stumbleBlend);
    } else if (stumbleBlend != 0) {
        // Reached once as the fade ends; afterwards the animator is left alone. The cutoff must
        // stay below the first step of a rise, or a stumble would be cancelled as it began.
        stumbleBlend = 0;
        stumbleStartTime.reset();
        if (animator) animator->SetFloat(stumbleAnimHash, 0);
    }
}

void ZabuRunner::UpdateVelocityAnimation() const {
    if (!animator) return;
    // The curve is read at the global speed modifier, so animation need not quicken in proportion
    // to the run. A velocity of 30 with a factor of 0.8 gives 24, which a maximum of 20 then caps.
    const float velocity =
        runController->velocity().x * config().animationVelocityModifier.Evaluate(globalSpeedModifier());
    animator->SetFloat(velocityAnimHash, std::min(velocity, config().maxAnimationVelocity));
}
