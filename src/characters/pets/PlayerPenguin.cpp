/*
 * Moves a ridden penguin through a state machine: it slides on the ground, jumps, falls, glides,
 * dashes and drops through platforms. Once per fixed step the current state reads input and ground
 * contact, may pick another state, and then moves the body, either with UpdateCustomPhysics or
 * with the controller's own UpdatePhysics. Each state is entered through EnterState, which swaps
 * in that state's physics config, so tuning() gives different numbers from state to state. Landing
 * in Move is where slopes pay out: a speed boost, and on steep ones a time of multiplied pickups.
 * Hits, attaching and ramps also steer the machine, mostly by forcing State::Jump.
 */
#include "characters/pets/PlayerPenguin.h"

#include <algorithm>
#include <cmath>

#include "characters/entities/LevelEntity.h"
#include "characters/entities/WorldCollider.h"
#include "data/GameDataUtil.h"
#include "data/perks/PerksManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/GameInput.h"
#include "game/audio/AudioHelper.h"
#include "ui/hud/UIHud.h"

REGISTER(PlayerPenguinConfig);
REGISTER(PlayerPenguin);

namespace {

/// A hazard in the water that a free hit survives throws it out this high.
constexpr float kPenguinWaterBounceHeight = 20;
/// A drop through a ledge of ice lands on what lies this far below it, and no nearer.
constexpr float kDropThroughDepth = 3;
/// The landing boost reaches its most on a slope this steep.
constexpr float kSteepestBoostSlope = 30;
/// Timers that have never been started count as long ago.
constexpr float kPenguinLongAgo = -1e6f;

}  // namespace

const PetRideInfo PlayerPenguin::rideInfo{.type = PetRideType::Penguin,
                                          .soundPrefix = "Penguin",
                                          .analyticsName = "RidePenguin",
                                          .mountStat = StatId::Mount_Pet_Penguin,
                                          .passObjective = ObjectiveEvent::Pass_Penguin,
                                          .rideObjective = ObjectiveEvent::Ride_Penguin,
                                          .riderState = ZabuState::RidePenguin,
                                          .hudFlag = static_cast<int>(UIHud::LayoutStyleFlag::Penguin)};

void PlayerPenguin::OnLoaded(const LoadContext& context) {
    PlayableCharacter::OnLoaded(context);
    RequireConfig<PlayerPenguinConfig>(context, "a penguin", "PlayerPenguinConfig");
}

void PlayerPenguin::OnCreate() {
    PlayerPet::OnCreate();
    // Registers a state whose update takes no step time and whose entry is just EnterState. The
    // lambdas copy `update` and `state`, because they run long after this helper has returned.
    const auto plain = [this](State state, auto update) {
        _fsm.CreateState(
            state, [this, update](float) { (this->*update)(); }, [this, state] { EnterState(state); });
    };
    // Idle has no transitions of its own; the hop in AttachPlayer is what gets a waiting penguin
    // going.
    _fsm.CreateState(
        State::Idle, [this](float dt) { runController->UpdatePhysics(dt, speedModifier()); },
        [this] { EnterState(State::Idle); });
    _fsm.CreateState(
        State::Move, [this](float) { UpdateMove(); }, [this] { EnterMove(); }, [this] { ExitMove(); });
    plain(State::Jump, &PlayerPenguin::UpdateJump);
    plain(State::Fall, &PlayerPenguin::UpdateFall);
    plain(State::Glide, &PlayerPenguin::UpdateGlide);
    // Physics goes on after death with the forward speed cleared. EnterState comes first, so the
    // config for Dead is already in place.
    _fsm.CreateState(
        State::Dead, [this](float dt) { runController->UpdatePhysics(dt, speedModifier()); },
        [this] {
            EnterState(State::Dead);
            runController->SetVelocityForward(0);
        });
    _fsm.CreateState(
        State::Dash, [this](float) { UpdateDash(); }, [this] { EnterDash(); });
    // The exit handler turns platform collision back on however the drop ends, so a dash or a
    // landing before the full depth can't leave the penguin falling through ledges.
    _fsm.CreateState(
        State::Down, [this](float) { UpdateDown(); }, [this] { EnterDown(); },
        [this] { runController->SetIgnorePlatformCollision(false); });
    ForceState(State::Idle);
}

void PlayerPenguin::Start() {
    Initialize();
}

float PlayerPenguin::baseMoveSpeed() const {
    const RunControllerConfig* move = config().GetPhysicsConfig(State::Move);
    return move ? move->moveSpeed : 0;
}

float PlayerPenguin::speedModifier() const {
    return Game::info ? Game::info->globalSpeedModifier() : 1;
}

// The current state's config, or a default one when that state has none authored. The fallback is
// static so that the returned reference stays valid.
const RunControllerConfig& PlayerPenguin::tuning() const {
    static const RunControllerConfig none;
    return runController->config ? *runController->config : none;
}

// EnterMove restarts the timer on a steep landing whatever the upgrade, so the flag is what keeps
// the bonus from penguins without it.
bool PlayerPenguin::isPerfectLandingBonus() const {
    return isPerfectLandingBonusActive && timePerfectLanding <= config().perfectLandingDuration;
}

// Puts the penguin back to its waiting state for a new ride. It clears everything a former ride
// could leave behind: timers, upgrade effects and a slide sound still playing.
void PlayerPenguin::Initialize() {
    PlayerPet::Initialize();
    runController->Teleport(position());
    ForceState(State::Idle);
    timeGliding.Reset();
    // Set far in the past, these three read as long expired. Started at zero instead, they would
    // grant a pickup bonus, a buffered jump and a late ramp jump at once.
    timePerfectLanding.Set(kPenguinLongAgo);
    timeSinceLastMissedJumpAttempt.Set(kPenguinLongAgo);
    timeReleaseRamp.Set(kPenguinLongAgo);
    const std::string& upgrade = Game::save ? GameDataUtil::HighestPenguinUpgrade() : std::string();
    const bool perfectLanding =
        upgrade == "Upgrade_Penguin_2" || upgrade == "Upgrade_Penguin_3" || upgrade == "Upgrade_Penguin_4";
    isPerfectLandingBonusActive = perfectLanding;
    ResetRide(upgrade == "Upgrade_Penguin_4" ? 1 : 0);
    if (_slideSound) _slideSound.Stop();
    _slideSound = {};
}

// The state moves the body first, so the rotation, pickups and particles below work with the
// ground contact of this step and not the last.
void PlayerPenguin::FixedUpdate() {
    PlayableCharacter::FixedUpdate();
    _fsm.UpdateState(Time::kFixedStep);
    const bool grounded = runController->collidingWithGround();
    RotateTowardsMoveDirection(!grounded);
    if (isControlling()) UpdatePickupCollisions();
    if (isIdle()) CheckPassedWhileWaiting();
    if (pSliding) {
        // Checking isEmitting means the emitter is only started or stopped when ground contact
        // changes, not restarted each step.
        if (grounded && !pSliding->isEmitting()) {
            pSliding->Play();
        } else if (!grounded && pSliding->isEmitting()) {
            pSliding->Stop();
        }
    }
    if (animator) animator->SetFloat(velocityAnimHash, runController->velocity().x);
}

void PlayerPenguin::RotateTowardsMoveDirection(bool shouldRotate) {
    const PlayerPenguinConfig& tuning = config();
    float angle = 0;
    if (shouldRotate && tuning.rotateTowardsDirection) {
        // The angle is measured from the velocity to the right, so climbing is negative: a
        // velocity of (1, 1) gives -45. Turning by that about kBack tips the visuals up by 45
        // degrees. The lower limit therefore bounds the climb and the upper one the dive.
        angle = Clamp(SignedAngle(runController->velocity(), kRight, kForward), tuning.rotateMinMaxAngleInDegrees.x,
                      tuning.rotateMinMaxAngleInDegrees.y);
    } else {
        // The cross product turns the ground normal into the direction along the slope; on flat
        // ground that is straight right and the angle is 0. Dropping z keeps the tilt in the plane
        // of play.
        Vec3 normal = runController->motor().groundNormal();
        normal.z = 0;
        angle = SignedAngle(Cross(normal, kForward), kRight, kForward);
    }
    visuals->SetLocalRotation(
        Lerp(visuals->localRotation(), AngleAxis(angle, kBack), Clamp01(tuning.rotationSpeed * Time::kFixedStep)));
}

// The entry shared by all states. The glide timer restarts only when a state is entered on the
// ground, so letting go and holding again in mid-air doesn't renew the lift.
void PlayerPenguin::EnterState(State state) {
    runController->config = config().GetPhysicsConfig(state);
    timeInState.Reset();
    if (animator) animator->SetInt(playerStateAnimHash, static_cast<int>(state));
    if (runController->collidingWithGround()) timeGliding.Reset();
}

// Spends a dash only once both the swipe and the permission are there. A true result ends the
// caller's else-if chain, which is why those branches are empty.
bool PlayerPenguin::TryDash() {
    if (!playerInput().SwipeRight() || !canDash()) return false;
    if (Game::info) Game::info->ConsumeDash();
    ChangeState(State::Dash);
    return true;
}

// One step of movement for the states other than Idle, Dead and Dash. Gravity is added first, then
// the height limit, then slope or drag, and the result is used as this step's displacement.
void PlayerPenguin::UpdateCustomPhysics() {
    const RunControllerConfig& current = tuning();
    Vec3 v = runController->velocity();
    v.y += current.gravity;
    const float height = runController->motor().position().y;
    const Vec2 band = config().clampHeightTopBottom;
    // Limits the step so that it ends inside the band, with x as the top and y as the bottom. At
    // height 39.5 under a top of 40, a rise of 0.8 is cut to 0.5.
    v.y = std::max(band.y - height, std::min(v.y, band.x - height));
    if (runController->collidingWithGround()) {
        Vec3 normal = runController->motor().groundNormal();
        normal.z = 0;
        const float downhill = Dot(normal, kRight);
        const RunControllerConfig* move = config().GetPhysicsConfig(State::Move);
        // Falling speed adds to the pull, so a hard landing on a downhill slope turns into forward
        // speed. With gravity -0.05, v.y -0.15 and a normal leaning 0.5 to the right, v.x gains
        // 0.2 * 0.5 = 0.1 before the limits.
        const float gravity = (move ? move->gravity : current.gravity) + (v.y < 0 ? v.y : 0);
        const float candidate = v.x - gravity * downhill;
        const float speed = runController->GetModifiedConfig().moveSpeed * speedModifier();
        const Vec2 bounds = config().slopeSpeedIncreaseMinMax;
        // The outer max means a slope never slows the penguin: uphill, or above the upper bound,
        // it keeps the speed it has. The lower bound acts as a minimum speed on the ground. Only
        // friction takes speed away here, and not below 0.
        v.x = std::max(v.x, std::clamp(candidate, speed * bounds.x, speed * std::max(bounds.x, bounds.y)));
        if (current.friction > 0) v.x = std::max(v.x - current.friction, 0.0f);
    } else {
        v.x *= current.drag;
    }
    runController->MoveBy(v);
    // Without this, gravity would pile up in the vertical velocity while sliding.
    if (runController->collidingWithGround()) runController->SetVelocityUp(0);
}

// The state is forced first, so that tuning() reads the jump's gravity and EnterState still sees
// the ground and restarts the glide timer. Only then is ground contact dropped, without which
// UpdateJump would go straight back to Move.
void PlayerPenguin::Jump(float height) {
    ForceState(State::Jump);
    const float up = CalculateJumpVelocityForHeight(height, tuning().gravity);
    runController->ForceNotGroundedState();
    // A faster rise is kept: a jump worth 0.5 does nothing to a penguin already rising at 0.8.
    if (up > runController->velocity().y) runController->SetVelocityUp(up);
    if (Game::perks && Game::perks->TryUsePerk(PerkId::BANANA_ON_JUMP)) AddPickup(1, positionCenter(), true);
    PlaySound("Jump");
}

// Turns speed along an upward ramp into a launch. A negative slopeAngle is uphill here, as
// EnterMove boosts on positive ones. A dash keeps its state and only gains the rise.
void PlayerPenguin::ReleaseRamp() {
    if (isFalling()) return;
    if (runController->collidingWithGround() && runController->slopeAngle() < 0) {
        // Opens the short window in which UpdateJump still accepts a press as a full jump.
        timeReleaseRamp.Reset();
        runController->ForceNotGroundedState();
        if (!isDashing()) ForceState(State::Jump);
        // The rise that carries on along the ramp: at 45 degrees and a forward speed of 0.5 it is
        // 0.5, unless the configured maximum is lower.
        const float slope = std::abs(runController->motor().slopeAngle()) * kDegToRad;
        runController->SetVelocityUp(
            std::min(config().maxRampReleaseUpVelocity, std::tan(slope) * runController->velocity().x));
    } else if (isDashing()) {
        runController->ForceNotGroundedState();
    }
}

void PlayerPenguin::EnterMove() {
    EnterState(State::Move);
    SetLandedSafely(true);
    Report(ObjectiveEvent::Player_Land);
    doubleJumpCount = 0;
    // A press made in the air just before landing jumps now. Returning here skips the slope boost
    // and the slide sound, since the penguin is leaving the ground again.
    if (timeSinceLastMissedJumpAttempt < kBufferedJump) {
        Report(ObjectiveEvent::Player_Jump);
        return Jump(config().jumpHeight);
    }
    const float slope = runController->slopeAngle();
    if (slope > 0) {
        const PlayerPenguinConfig& tuning = config();
        // A 15 degree slope gives 0.5, halfway between the least and greatest boost; 30 degrees or
        // more gives the greatest. The time is divided by the speed modifier, so at double speed
        // the boost lasts half as long.
        const float t = std::clamp(slope / kSteepestBoostSlope, 0.0f, 1.0f);
        const float factor = Lerp(tuning.slopeBoostMultiplierMinMax.x, tuning.slopeBoostMultiplierMinMax.y, t);
        const float seconds =
            Lerp(tuning.slopeBoostDurationMinMax.x, tuning.slopeBoostDurationMinMax.y, t) / speedModifier();
        runController->SetConfigModifier(RunControllerConfigModifier{.moveSpeedMultiply = factor, .duration = seconds});
        if (slope >= tuning.perfectLandingAngleThreshold) {
            timePerfectLanding.Reset();
            Report(ObjectiveEvent::Ride_PenguinLandPerfect);
            PlaySound("LandPerfect");
        }
        if (pOnSlopeBoost) {
            pOnSlopeBoost->StopAndClear();
            pOnSlopeBoost->duration = seconds;
            pOnSlopeBoost->Play();
        }
    }
    if (Game::audio) _slideSound = Game::audio->Play_2D("Penguin_Slide");
}

void PlayerPenguin::ExitMove() {
    if (_slideSound) _slideSound.Stop();
    _slideSound = {};
}

void PlayerPenguin::UpdateMove() {
    const GameInput& input = playerInput();
    if (input.Pressed()) {
        Report(ObjectiveEvent::Player_Jump);
        Jump(config().jumpHeight);
    } else if (TryDash()) {
    } else if (runController->collidingWithRunPlatform() && input.SwipeDown()) {
        // Ground contact is dropped along with platform collision, or UpdateDown would find ground
        // on its next step and end the drop.
        runController->SetIgnorePlatformCollision(true);
        runController->ForceNotGroundedState();
        ChangeState(State::Down);
    } else if (!runController->collidingWithGround()) {
        ChangeState(State::Jump);
    }
    UpdateCustomPhysics();
}

void PlayerPenguin::UpdateJump() {
    const GameInput& input = playerInput();
    if (input.Pressed() && timeReleaseRamp < kLateJumpAfterRamp) {
        Report(ObjectiveEvent::Player_Jump);
        Jump(config().jumpHeight);
    } else if (TryDash()) {
    } else if (input.SwipeDown()) {
        ChangeState(State::Down);
    } else if (runController->collidingWithGround()) {
        ChangeState(State::Move);
    } else if (runController->velocity().y <= 0) {
        // Cancels one step of gravity at the top of the arc: with gravity -0.05 it sets 0.05,
        // which the next equal pull brings to 0, so the descent starts from rest. It is read
        // before the state change, while the jump's config is still set.
        runController->SetVelocityUp(-tuning().gravity);
        ChangeState(input.Down() ? State::Glide : State::Fall);
    }
    UpdateCustomPhysics();
}

void PlayerPenguin::UpdateFall() {
    const GameInput& input = playerInput();
    if (TryDash()) {
    } else if (runController->collidingWithGround()) {
        ChangeState(State::Move);
    } else if (input.SwipeDown()) {
        ChangeState(State::Down);
    } else if (input.Down()) {
        ChangeState(State::Glide);
    }
    if (input.Pressed()) timeSinceLastMissedJumpAttempt.Reset();
    UpdateCustomPhysics();
}

void PlayerPenguin::UpdateGlide() {
    const GameInput& input = playerInput();
    if (runController->collidingWithGround()) {
        ChangeState(State::Move);
    } else if (TryDash()) {
    } else if (input.SwipeDown()) {
        ChangeState(State::Down);
    } else if (input.Up()) {
        ChangeState(State::Fall);
    }
    if (input.Pressed()) timeSinceLastMissedJumpAttempt.Reset();
    const RunControllerConfig* glide = config().GetPhysicsConfig(State::Glide);
    // The curve gives the share of glide gravity to cancel. At 0.75 with gravity -0.04, 0.03 is
    // added here and UpdateCustomPhysics then takes 0.04, a net -0.01; at 1 the glide loses no
    // height speed at all.
    const float cancelled = config().glideScalarOverTime.Evaluate(timeGliding);
    runController->AddVelocityUp(-(glide ? glide->gravity : 0) * cancelled);
    UpdateCustomPhysics();
}

void PlayerPenguin::EnterDash() {
    EnterState(State::Dash);
    SetLandedSafely(false);
    SetInvulnerable(true, -1, true);
    // A dash out of a fall starts level, while one out of a rise keeps the rise. Clearing the
    // modifier next ends any landing boost still running.
    runController->SetVelocityUp(std::max(runController->velocity().y, 0.0f));
    runController->SetConfigModifier(std::nullopt);
    if (!attachedPlayer) return;
    if (pOnDash) pOnDash->Play();
    Report(ObjectiveEvent::Player_Dash);
    PlaySound("Dash");
}

void PlayerPenguin::UpdateDash() {
    if (timeInState > config().dashDuration) ChangeState(State::Fall);
    if (runController->collidingWithGround()) {
        // On the ground the dash rises with the slope: 30 degrees at a forward speed of 0.4 gives
        // about 0.23. On the flat the tangent is 0, so the check below gives it one step's worth
        // of gravity upward instead.
        const float slope = std::abs(runController->motor().slopeAngle()) * kDegToRad;
        runController->SetVelocityUp(
            std::min(config().maxRampReleaseUpVelocity, std::tan(slope) * runController->velocity().x));
        if (runController->velocity().y <= 0) runController->SetVelocityUp(-tuning().gravity);
    }
    runController->UpdatePhysics(Time::kFixedStep, speedModifier());
}

void PlayerPenguin::EnterDown() {
    EnterState(State::Down);
    runController->SetIgnorePlatformCollision(true);
    // UpdateDown measures the drop from here: begun at 10, platforms count again from 7 downward.
    startHeight = position().y;
}

void PlayerPenguin::UpdateDown() {
    if (runController->ignorePlatformCollision() && position().y <= startHeight - kDropThroughDepth) {
        runController->SetIgnorePlatformCollision(false);
    }
    if (TryDash()) {
    } else if (runController->collidingWithGround()) {
        ChangeState(State::Move);
    }
    UpdateCustomPhysics();
}

void PlayerPenguin::OnLevelEntityEnter(LevelEntity& levelEntity, Collider& collider) {
    levelEntity.Kill(this);
    PlayerPet::OnLevelEntityEnter(levelEntity, collider);
}

void PlayerPenguin::OnHit(WorldCollider& worldCollider) {
    if (isDead() || !attachedPlayer) return;
    PlayableCharacter::OnHit(worldCollider);
    if (!worldCollider.HasFlag(CollisionFlag::Hazard)) return;
    if (!isInvulnerable()) {
        if (pOnHit) pOnHit->Play();
        PlayHitFeedback();
    }
    // Being invulnerable is tested first, so a free hit isn't used up while it isn't needed. On
    // the ground the protection is given the grace time; in the air it goes with landedSafely
    // being false, which EnterMove sets back to true.
    if (isInvulnerable() || freeHit.TryConsume()) {
        if (runController->collidingWithGround()) {
            SetInvulnerable(true, graceInvulnerability(), true);
        } else {
            SetLandedSafely(false);
            SetInvulnerable(true, -1, true);
        }
    }
    // Protection is asked for again because the block above may just have granted it. A surviving
    // penguin is thrown out of liquid; one without protection dies.
    if (isInvulnerable() && worldCollider.HasFlag(CollisionFlag::Liquid)) Jump(kPenguinWaterBounceHeight);
    if (!isInvulnerable()) Kill(worldCollider.collisionFlags(), &worldCollider, nullptr);
}

void PlayerPenguin::Kill(CollisionFlag collisionFlags, WorldCollider* /*worldCollider*/, LevelEntity* /*levelEntity*/) {
    // Stops a second hit from running Die again.
    if (isDead()) return;
    ChangeState(State::Dead);
    Die(collisionFlags, true);
}

void PlayerPenguin::AttachPlayer(PlayableCharacter& playableCharacter) {
    PlayerPet::AttachPlayer(playableCharacter);
    // The tiny hop takes the penguin out of Idle; from Jump it finds its own way to Move on
    // landing.
    Jump(0.1f);
    const float speed = baseMoveSpeed() * speedModifier();
    // Takes over the rider's forward speed up to the penguin's own: a rider at 0.1 on a penguin of
    // 0.3 starts at 0.1.
    runController->SetVelocityForward(std::min(speed, playableCharacter.velocity().x));
    StartRide();
}

void PlayerPenguin::DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) {
    if (!attachedPlayer) return;
    PlayerPet::DetachPlayer(playableCharacter, detachType, sendEvent);
    CarryOnWithoutRider(*this, playableCharacter, detachType);
    EndRide();
}

// Passes true for the dash whatever the caller asked. The bonus multiplies before the base class
// counts, so 2 pickups at a multiplier of 3 arrive as 6, and the perk's banana in Jump gains from
// it too.
void PlayerPenguin::AddPickup(int amount, Vec3 position, bool /*addToDash*/) {
    if (isPerfectLandingBonus()) amount *= config().perfectLandingPickupMultiplier;
    PlayerPet::AddPickup(amount, position, true);
}
