/*
 * Runs a rideable boar as a state machine that FixedUpdate steps: a state's update may read the
 * input and ask for another state, and it moves the run controller on by one step. Entering a
 * state swaps the controller's physics tuning, so speed and gravity follow the state. ChangeState
 * waits for the next step, while Jump forces its state at once because the take-off speed is
 * worked out from the jump's own gravity. Collisions arrive outside the states, through OnHit and
 * OnLevelEntityEnter, and end in a stun, a bounce, a smashed entity or death.
 */
#include "characters/pets/PlayerBoar.h"

#include "characters/PlayerPickupAttractor.h"
#include "characters/entities/LevelEntity.h"
#include "characters/entities/WorldCollider.h"
#include "data/GameDataUtil.h"
#include "data/perks/PerksManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/base/Log.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/GameInput.h"
#include "game/camera/LevelCamera.h"
#include "game/effects/FXRef.h"
#include "level/entities/ObstaclePhysics.h"
#include "ui/hud/UIHud.h"

REGISTER(PlayerBoarConfig);
REGISTER(PlayerBoar);

namespace {

/// After running off an edge the boar may still jump for this long.
constexpr float kJumpGrace = 0.083333336f;
/// A water hazard throws the boar out this high.
constexpr float kLavaBounceHeight = 16;
/// Each boar block it smashes adds this to the dash meter.
constexpr float kBoarBlockDash = 0.04f;
/// A dash steps up onto what it would run into if that lies no higher than this.
constexpr float kDashStepUp = 5;

struct BoarUpgrade {
    bool blockRewardBanana = false;
    int freeHits = 0;
    int jumpCountMax = 1;
};

// Each tier keeps what the tier below it gives, so Upgrade_Boar_3 has the banana reward as well as
// its free hit. A name that is not listed gets the defaults: no reward, no free hit and a single
// jump.
BoarUpgrade UpgradeFor(std::string_view upgrade) {
    if (upgrade == "Upgrade_Boar_2") return {.blockRewardBanana = true};
    if (upgrade == "Upgrade_Boar_3") return {.blockRewardBanana = true, .freeHits = 1};
    if (upgrade == "Upgrade_Boar_4") return {.blockRewardBanana = true, .freeHits = 1, .jumpCountMax = 2};
    return {};
}

}  // namespace

const PetRideInfo PlayerBoar::rideInfo{.type = PetRideType::Boar,
                                       .soundPrefix = "Boar",
                                       .analyticsName = "RideBoar",
                                       .mountStat = StatId::Mount_Pet_Boar,
                                       .passObjective = ObjectiveEvent::Pass_Boar,
                                       .rideObjective = ObjectiveEvent::Ride_Boar,
                                       .riderState = ZabuState::RideBoar,
                                       .hudFlag = static_cast<int>(UIHud::LayoutStyleFlag::Boar)};

void PlayerBoar::OnLoaded(const LoadContext& context) {
    PlayableCharacter::OnLoaded(context);
    RequireConfig<PlayerBoarConfig>(context, "a boar", "PlayerBoarConfig");
}

// Each entry callback runs EnterState first, so the state's own entry code already finds its
// tuning on the controller. Idle is forced last, once all states exist, which gives the controller
// a tuning before the first step.
void PlayerBoar::OnCreate() {
    PlayerPet::OnCreate();
    _fsm.CreateState(
        State::Idle, [this](float dt) { UpdatePhysics(dt); }, [this] { EnterState(State::Idle); });
    _fsm.CreateState(
        State::Run, [this](float dt) { UpdateRun(dt); },
        [this] {
            EnterState(State::Run);
            Report(ObjectiveEvent::Player_Land);
        });
    _fsm.CreateState(
        State::Jump, [this](float dt) { UpdateJump(dt); },
        [this] {
            EnterState(State::Jump);
            EnterJump();
        });
    // The exit callback turns platform collision back on however the drop ends, be it by landing
    // or by death halfway down. Without it the boar would go on falling through one-way ledges in
    // its next state.
    _fsm.CreateState(
        State::JumpDown, [this](float dt) { UpdateJumpDown(dt); },
        [this] {
            EnterState(State::JumpDown);
            EnterJumpDown();
        },
        [this] { runController->SetIgnorePlatformCollision(false); });
    _fsm.CreateState(
        State::Dash, [this](float dt) { UpdateDash(dt); },
        [this] {
            EnterState(State::Dash);
            EnterDash();
        },
        [this] { ExitDash(); });
    _fsm.CreateState(
        State::Dead, [this](float dt) { UpdatePhysics(dt); }, [this] { EnterState(State::Dead); });
    _fsm.CreateState(
        State::Stun, [this](float dt) { UpdateStun(dt); },
        [this] {
            EnterState(State::Stun);
            EnterStun();
        });
    ForceState(State::Idle);
}

// The controller holds a pointer into the config's map, so the config must outlive its use there.
// A jump cuts to its animation at once, while the other states blend over 0.1.
void PlayerBoar::ShowState(PlayableCharacter& boar, RunControllerK2D& motor, const PlayerBoarConfig& config,
                           State state) {
    motor.config = config.GetPhysicsConfig(state);
    if (boar.animator)
        boar.animator->CrossFade(AnimationName(EnumName(state)), state == State::Jump ? 0.0f : 0.1f, 0.0f);
    boar.onPlayerStateChanged(EnumName(state), -1);
}

float PlayerBoar::RunSpeed(const PlayerBoarConfig& config) {
    const RunControllerConfig* run = config.GetPhysicsConfig(State::Run);
    return run ? run->moveSpeed : 0;
}

// Solves v = sqrt(-2gh) and adds one step of gravity. With g = -0.025 and a height of 5 that is
// sqrt(0.25) - 0.025 = 0.475 per step. The max keeps the root real if gravity or height has the
// wrong sign. Leaving the ground is forced, or the update of the jump would take the old contact
// for a landing.
void PlayerBoar::JumpBy(RunControllerK2D& motor, float height) {
    const float g = motor.config ? motor.config->gravity : -0.025f;
    motor.SetVelocityUp(g + std::sqrt(std::max(0.0f, -2 * g * height)));
    motor.ForceNotGroundedState();
}

// The faster of the two wins: with a run of 0.2 and a multiplier of 2 the boar starts at 0.4, but
// a rider arriving at 0.5 keeps his 0.5. The run speed is read from the config because the
// controller may still hold the tuning of the state before.
void PlayerBoar::ChargeOffWith(const PlayableCharacter& rider, RunControllerK2D& motor,
                               const PlayerBoarConfig& config) {
    motor.SetVelocityForward(std::max(rider.velocity().x, RunSpeed(config) * config.mountBoostMoveSpeedMultiplier));
    motor.SetConfigModifier(RunControllerConfigModifier{.moveSpeedMultiply = config.mountBoostMoveSpeedMultiplier,
                                                        .curve = config.mountBoostCurve,
                                                        .duration = config.mountBoostDuration});
}

void PlayerBoar::SlowDownAfterHit(RunControllerK2D& motor, const PlayerBoarConfig& config) {
    motor.SetConfigModifier(RunControllerConfigModifier{.moveSpeedMultiply = config.defaultHitSlowdownMultiplier,
                                                        .curve = config.defaultHitSlowdownCurve,
                                                        .duration = config.defaultHitSlowdownDuration});
}

void PlayerBoar::EnterState(State state) {
    timeInState.Reset();
    ShowState(*this, *runController, config(), state);
}

void PlayerBoar::Start() {
    Initialize();
}

float PlayerBoar::baseMoveSpeed() const {
    return RunSpeed(config());
}

// Without a game info, time runs at its plain speed.
float PlayerBoar::speedModifier() const {
    return Game::info ? Game::info->globalSpeedModifier() : 1;
}

void PlayerBoar::UpdatePhysics(float deltaTime) {
    runController->UpdatePhysics(deltaTime, speedModifier());
}

void PlayerBoar::ChangeState(State state) {
    _fsm.ChangeState(state);
}

void PlayerBoar::ForceState(State state) {
    _fsm.ForceState(state);
}

// Puts the boar back to waiting, and looks the upgrade up afresh so that one bought since the last
// call counts. Without a save it has the lowest tier.
void PlayerBoar::Initialize() {
    PlayerPet::Initialize();
    SetHazardFollowSpeed(FollowMoveSpeed::Ride);
    ForceState(State::Idle);
    const BoarUpgrade upgrade = UpgradeFor(Game::save ? GameDataUtil::HighestBoarUpgrade() : std::string_view{});
    boarBlockRewardBanana = upgrade.blockRewardBanana;
    jumpCountMax = upgrade.jumpCountMax;
    jumpCount = 0;
    ResetRide(upgrade.freeHits);
}

// The state machine moves the boar before pickups are tested and before the animator gets its
// speed, so both see this step's result. Pickups count only under control, and being passed by
// only while it waits.
void PlayerBoar::FixedUpdate() {
    PlayableCharacter::FixedUpdate();
    UpdatePassedLevelEntities();
    _fsm.UpdateState(Time::kFixedStep);
    if (isControlling()) UpdatePickupCollisions();
    if (isIdle()) CheckPassedWhileWaiting();
    if (animator) animator->SetFloat(velocityAnimHash, runController->velocity().x);
}

void PlayerBoar::TakeDash() {
    if (Game::info) Game::info->ConsumeDash();
    ChangeState(State::Dash);
}

void PlayerBoar::UpdateRun(float deltaTime) {
    const GameInput& input = playerInput();
    // Ground contact restarts the falling timer on each step, so the timer measures the time since
    // the boar last touched ground in this state.
    if (runController->collidingWithGround()) {
        timeFalling.Reset();
        jumpCount = 0;
    }
    // One action at most per step, with the dash ahead of the drop and the drop ahead of the jump.
    if (input.SwipeRight() && canDash()) {
        TakeDash();
    } else if (input.SwipeDown()) {
        ChangeState(State::JumpDown);
    } else if (input.Pressed() && (runController->collidingWithGround() || timeFalling <= kJumpGrace)) {
        Report(ObjectiveEvent::Player_Jump);
        // The jump from the ground counts as the first, so a maximum of 2 leaves one more for the
        // air.
        ++jumpCount;
        Jump(config().jumpHeight);
    }
    UpdatePhysics(deltaTime);
}

// The state must be forced before JumpBy, which reads the gravity that the state's entry has just
// put on the controller. The jump is not counted here: callers that limit jumps raise jumpCount
// themselves, while a lava bounce and the jump out of a stun leave it alone.
void PlayerBoar::Jump(float height) {
    ForceState(State::Jump);
    JumpBy(*runController, height);
    if (Game::perks && Game::perks->TryUsePerk(PerkId::BANANA_ON_JUMP)) AddPickup(1, positionCenter(), true);
}

void PlayerBoar::EnterJump() {
    lastJumpPosition = position();
    timeInJump.Reset();
}

void PlayerBoar::UpdateJump(float deltaTime) {
    const GameInput& input = playerInput();
    if (input.SwipeRight() && canDash()) {
        TakeDash();
    } else if (input.SwipeDown()) {
        ChangeState(State::JumpDown);
    } else if (runController->collidingWithGround()) {
        ChangeState(State::Run);
    } else if (input.Pressed() && jumpCount < jumpCountMax) {
        // Reached only in the air, since ground contact is tested first. With jumpCountMax at 1
        // the count is already used up after a normal jump.
        Report(ObjectiveEvent::Player_Jump);
        ++jumpCount;
        Jump(config().jumpHeight);
        PlayEffect(pOnDoubleJump);
    }
    UpdatePhysics(deltaTime);
}

void PlayerBoar::EnterDash() {
    runController->SetVelocityUp(0);
    // Holds for the whole dash; ExitDash replaces it with a short timed one.
    SetInvulnerable(true, -1, true);
    // A jump begun a moment before the dash is taken back.
    if (previousState() == State::Jump && timeInJump < kJumpGrace) {
        const Vec3 at = position();
        runController->Teleport({at.x, lastJumpPosition.y, at.z});
    }
    const RunControllerConfig* dash = config().GetPhysicsConfig(State::Dash);
    // Speed is per step, so the duration is turned into steps first: 0.5 seconds at a step of 0.02
    // would be 25 steps, and a speed of 0.4 then looks 10 ahead.
    const float distance = (dash ? dash->moveSpeed : 0) * (config().dashDurationInSeconds / Time::kFixedStep);
    if (const std::optional<CastHit> hit = PredictGroundCollision({distance, 0, 0}); hit && hit->collider) {
        const float y = position().y;
        const float origin = hit->collider->object().position().y;
        const float d = positionCenter().y - origin;
        Log::Info("boar dash meets {0} at {1:0.00} below its middle", hit->collider->object().name(), d);
        const Vec3 offset = config().colliderOffset;
        if (d >= 0 || hit->point == Vec3(0)) {
            // The obstacle's origin is not above the boar's middle, or the hit has no usable
            // point, so the boar goes up. With an origin of 3, an offset of 1 and a radius of 0.5
            // the target is 3.5: from a height of 0 it steps up, from -2 the rise of 5.5 is too
            // much and it stays. It is never moved down here.
            const float target = origin + offset.y - config().colliderRadius;
            if (target > y && target - y <= kDashStepUp) runController->Teleport({position().x, target, position().z});
        } else {
            // The obstacle's origin lies above the middle, so the boar ducks until the top of its
            // collider is level with the hit point.
            runController->Teleport({position().x, hit->point.y - offset.y - config().colliderRadius, position().z});
        }
    }
    // Without a rider the dash still moves and protects the boar, but it makes no effect, sound or
    // report.
    if (!attachedPlayer) return;
    PlayEffect(pOnDash);
    Report(ObjectiveEvent::Player_Dash);
    PlaySound("Dash");
}

void PlayerBoar::UpdateDash(float deltaTime) {
    if (timeInState >= config().dashDurationInSeconds) ChangeState(State::Run);
    UpdatePhysics(deltaTime);
}

void PlayerBoar::ExitDash() {
    SetInvulnerable(true, config().invulnerableAfterDashDuration, true);
    if (pOnDash) pOnDash->Stop();
}

void PlayerBoar::EnterJumpDown() {
    runController->SetIgnorePlatformCollision(true);
    runController->SetVelocityUp(0);
    jumpDownStartHeight = position().y;
}

void PlayerBoar::UpdateJumpDown(float deltaTime) {
    // With a drop begun at 10 and a distance of 2.5, platforms are passed through above 7.5 and
    // hold again from there down.
    runController->SetIgnorePlatformCollision(jumpDownStartHeight - position().y < config().maxJumpDownDistance);
    UpdatePhysics(deltaTime);
    // Ground contact is read after the physics step, so a landing is noticed in the step in which
    // it happens.
    if (runController->collidingWithGround()) ChangeState(State::Run);
}

void PlayerBoar::EnterStun() {
    stunTapCount = 0;
    PlayEffect(pOnStun);
}

void PlayerBoar::UpdateStun(float deltaTime) {
    const GameInput& input = playerInput();
    // Running out of time wins over input in the same step.
    if (timeInState >= config().stunDuration) {
        ChangeState(State::Run);
    } else if (input.SwipeRight() && canDash()) {
        TakeDash();
    } else if (input.Pressed() && ++stunTapCount >= config().stunReleaseTapCount) {
        // A tap counts only if neither the timeout nor a dash came first. With a release count of
        // 3 the third press throws the boar out of the stun.
        Report(ObjectiveEvent::Player_Jump);
        Jump(config().jumpHeight);
    }
    UpdatePhysics(deltaTime);
}

void PlayerBoar::OnHit(WorldCollider& worldCollider) {
    if (isDead() || !attachedPlayer) return;
    const bool accepted = canBeHit();
    if (worldCollider.HasFlag(CollisionFlag::HazardBoar)) {
        if (!accepted || isDashing()) return;
        // TryConsume counts a hit on each call, so it must come after the test above, or hits that
        // are ignored would use up the allowance. With one free hit the first is survived and the
        // second kills.
        if (!freeHit.TryConsume()) return Kill(worldCollider.collisionFlags(), &worldCollider, nullptr);
        if (pOnHit) pOnHit->Play();
        PlayHitFeedback();
    } else if (worldCollider.HasFlag(CollisionFlag::Hazard) && worldCollider.HasFlag(CollisionFlag::Liquid)) {
        // While the boar cannot be hit it bounces without spending a free hit, because the second
        // test is then skipped.
        if (!accepted || freeHit.TryConsume()) {
            Jump(kLavaBounceHeight);
            PlaySound("Jump");
            return;
        }
        Kill(worldCollider.collisionFlags(), &worldCollider, nullptr);
        if (pOnHit) pOnHit->Play();
        PlayHitFeedback();
    } else if (worldCollider.HasFlag(CollisionFlag::Hazard)) {
        if (accepted && !isDashing()) {
            SlowDownAfterHit(*runController, config());
            ChangeState(State::Stun);
            PlaySound("Hit");
        }
        // The camera shakes even if the hit itself was ignored.
        if (Game::levelCamera) Game::levelCamera->Shake();
    }
}

void PlayerBoar::OnLevelEntityEnter(LevelEntity& levelEntity, Collider& collider) {
    // The entity is still read below, so it has to remain valid after its Kill.
    levelEntity.Kill(this);
    if (dynamic_cast<ObstaclePhysics_Boar*>(&levelEntity)) {
        // At 0.04 a block, 25 blocks add 1 to the meter.
        if (Game::info) Game::info->AddDash(kBoarBlockDash);
        if (boarBlockRewardBanana) AddPickup(1, position(), true);
    }
    PlayerPet::OnLevelEntityEnter(levelEntity, collider);
}

void PlayerBoar::Kill(CollisionFlag collisionFlags, WorldCollider* /*worldCollider*/, LevelEntity* /*levelEntity*/) {
    if (isDead()) return;
    ChangeState(State::Dead);
    Die(collisionFlags, true);
}

void PlayerBoar::AttachPlayer(PlayableCharacter& playableCharacter) {
    PlayerPet::AttachPlayer(playableCharacter);
    ChangeState(State::Run);
    // The Run state only begins at the next step, but the forward speed is set now so that the
    // boar leaves without a pause.
    ChargeOffWith(playableCharacter, *runController, config());
    StartRide();
}

void PlayerBoar::DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) {
    // A second detach does nothing, so the ride is not ended twice.
    if (!attachedPlayer) return;
    PlayerPet::DetachPlayer(playableCharacter, detachType, sendEvent);
    CarryOnWithoutRider(*this, playableCharacter, detachType);
    EndRide();
}
