/*
 * Runs a bird that waits, is mounted, flies by wing beats, dashes and dies. FixedUpdate drives the
 * state machine: flight turns input into upward velocity and leaves the movement to the run
 * controller, while death moves the motor directly. ChangeState swaps tuning and animation before
 * the state machine itself follows, so a step may already run on the next state's tuning.
 * Attaching a rider starts the flight, and hits count only while one is attached. Stamina, ring
 * count and free hits carry over between states and start afresh in Initialize.
 */
#include "characters/pets/PlayerToucan.h"

#include <algorithm>

#include "characters/entities/LevelEntity.h"
#include "characters/entities/WorldCollider.h"
#include "data/GameDataUtil.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/base/Format.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/GameInput.h"
#include "game/audio/AudioHelper.h"
#include "game/effects/FXRef.h"
#include "ui/hud/UIHud.h"

REGISTER(PlayerToucanConfig);
REGISTER(PlayerToucan);

namespace {

/// The dead toucan flies off up and to the right, this fast forward and at most this fast up, per step.
constexpr float kFlyAwayForward = 0.5f;
constexpr float kFlyAwayUpMax = 1;
// The least downward speed at the start, so the dead bird sags before it climbs.
constexpr float kFlyAwayStartUp = -0.35f;
/// A free hit on water throws it this high.
constexpr float kWaterBounceHeight = 10;
/// More rings than this pay no more.
constexpr int kRingPayoutMax = 10;
constexpr int kRingSoundMax = 5;

// Matches the exact upgrade name, so any other name, an empty one included, gives no free hit.
int FreeHitsForUpgrade(std::string_view upgrade) {
    if (upgrade == "Upgrade_Toucan_3") return 1;
    if (upgrade == "Upgrade_Toucan_4") return 2;
    return 0;
}

}  // namespace

const PetRideInfo PlayerToucan::rideInfo{.type = PetRideType::Toucan,
                                         .soundPrefix = "Toucan",
                                         .analyticsName = "RideBird",
                                         .mountStat = StatId::Mount_Pet_Toucan,
                                         .passObjective = ObjectiveEvent::Pass_Toucan,
                                         .rideObjective = ObjectiveEvent::Ride_Toucan,
                                         .riderState = ZabuState::RideBird,
                                         .hudFlag = static_cast<int>(UIHud::LayoutStyleFlag::Toucan)};

void PlayerToucan::OnLoaded(const LoadContext& context) {
    PlayableCharacter::OnLoaded(context);
    RequireConfig<PlayerToucanConfig>(context, "a toucan", "PlayerToucanConfig");
}

void PlayerToucan::OnCreate() {
    PlayerPet::OnCreate();
    _fsm.CreateState(State::Idle, [this](float dt) { runController->UpdatePhysics(dt, speedModifier()); });
    _fsm.CreateState(
        State::Fly, [this](float dt) { UpdateFly(dt); },
        [this] {
            if (P_ExclamationPoint) P_ExclamationPoint->Play();
        },
        [this] {
            if (P_ExclamationPoint) P_ExclamationPoint->StopAndClear();
        });
    _fsm.CreateState(
        State::Dead, [this](float dt) { UpdateDead(dt); }, [this] { EnterDead(); },
        [this] {
            if (pFlyAway) pFlyAway->StopAndClear();
        });
    _fsm.CreateState(
        State::Dash, [this](float dt) { UpdateDash(dt); }, [this] { EnterDash(); }, [this] { ExitDash(); });
    // Comes last because the idle state must have been created before it can be forced.
    ForceState(State::Idle);
}

void PlayerToucan::Start() {
    Initialize();
}

float PlayerToucan::baseMoveSpeed() const {
    const RunControllerConfig* fly = config().GetPhysicsConfig(State::Fly);
    return fly ? fly->moveSpeed : 0;
}

float PlayerToucan::speedModifier() const {
    return Game::info ? Game::info->globalSpeedModifier() : 1;
}

void PlayerToucan::ShowState(const PlayerToucanConfig& config, RunControllerK2D& controller, Animator* animator,
                             State state) {
    // The tuning can be null for a state without an entry, which is why OnHit checks it before
    // reading gravity.
    controller.config = config.GetPhysicsConfig(state);
    if (animator) animator->SetInt(playerStateAnimHash, static_cast<int>(state));
}

void PlayerToucan::ChangeState(State state) {
    ShowState(config(), *runController, animator, state);
    _fsm.ChangeState(state);
}

void PlayerToucan::ForceState(State state) {
    // ChangeState is needed here for the tuning and animation, which the state machine does not
    // set by itself.
    ChangeState(state);
    _fsm.ForceState(state);
}

void PlayerToucan::Initialize() {
    PlayerPet::Initialize();
    ForceState(State::Idle);
    ResetRide(Game::save ? FreeHitsForUpgrade(GameDataUtil::HighestToucanUpgrade()) : 0);
    _stamina = 1;
    _ringsCollected = 0;
    deadUpVelocity = 0;
    _visuals->SetLocalPosition(waitingVisualsPosition);
}

void PlayerToucan::FixedUpdate() {
    PlayableCharacter::FixedUpdate();
    if (isControlling()) UpdatePickupCollisions();
    if (isIdle()) CheckPassedWhileWaiting();
    _fsm.UpdateState(Time::kFixedStep);
    // Regained in every state, after the state's update, so a beat in this step is paid for before
    // the refill. It never exceeds 1.
    _stamina = std::min(1.0f, _stamina + Time::kFixedStep * config().staminaRegeneration);
}

void PlayerToucan::UpdateFly(float deltaTime) {
    const GameInput& input = playerInput();
    // The dash is tested first, so a step that starts one makes no wing beat and spends no
    // stamina. It needs a rider whose canDash agrees.
    if (attachedPlayer && input.SwipeRight() && attachedPlayer->canDash()) {
        if (Game::info) Game::info->ConsumeDash();
        ChangeState(State::Dash);
    } else if (input.Pressed()) {
        const PlayerToucanConfig& tuning = config();
        // Part of the present climb or fall carries into the beat. With the default tuning, a fall
        // of -0.2 at full stamina gives -0.16 + 0.4 = 0.24; a second beat at stamina 0.7 while
        // rising at 0.24 gives 0.192 + 0.28 = 0.472, held to 0.4.
        const float beat = runController->velocity().y / tuning.InverseWeightFactor + tuning.flyUpVelocity * _stamina;
        // The lower bound wins over a tuning whose bounds cross.
        runController->SetVelocityUp(std::max(tuning.flyUpVelocityMin, std::min(beat, tuning.flyUpVelocityMax)));
        runController->ForceNotGroundedState();
        // The floor keeps quick tapping from making the beats powerless: at the defaults stamina
        // goes 1, 0.7, 0.4 and then 0.25, regeneration aside.
        _stamina = std::max(tuning.minStaminaMultiplier, _stamina - tuning.jumpStaminaCost);
        if (attachedPlayer) {
            Report(ObjectiveEvent::Player_Jump);
            PlaySound("Flap");
        }
    }
    runController->UpdatePhysics(deltaTime, speedModifier());
}

float PlayerToucan::StartFlyAway(const RunControllerK2D& controller) {
    // Takes the lower of the two: a bird rising at 0.2 starts at -0.35, one falling at -0.5 keeps
    // its -0.5.
    return std::min(controller.velocity().y, kFlyAwayStartUp);
}

void PlayerToucan::FlyAway(RunControllerK2D& controller, float& upVelocity, float deltaTime) {
    // Touching ground cancels the sinking, so the climb starts from there at once.
    if (controller.collidingWithGround()) {
        upVelocity = 0;
        controller.ForceNotGroundedState();
    }
    // Gains 1 per second, so from -0.35 it takes 0.35 seconds to stop sinking and 1.35 to reach
    // the cap. Only the speed handed to the motor is capped; the stored value goes on growing. The
    // division turns units per step into units per second.
    upVelocity += deltaTime;
    controller.motor().Move(Vec2(kFlyAwayForward, std::min(upVelocity, kFlyAwayUpMax)) / Time::kFixedStep, deltaTime);
}

void PlayerToucan::EnterDead() {
    deadUpVelocity = StartFlyAway(*runController);
    if (pFlyAway) pFlyAway->Play();
}

void PlayerToucan::UpdateDead(float deltaTime) {
    FlyAway(*runController, deadUpVelocity, deltaTime);
}

void PlayerToucan::EnterDash() {
    dashTimer.Reset();
    runController->SetVelocityUp(0);
    // Given no grace time here; ExitDash replaces it with a timed one.
    SetInvulnerable(true, -1, true);
    if (!attachedPlayer) return;
    if (pOnDash) pOnDash->Play();
    Report(ObjectiveEvent::Player_Dash);
    PlaySound("Dash");
}

void PlayerToucan::UpdateDash(float deltaTime) {
    // The flying tuning applies from this call on, so the physics below already uses it in the
    // dash's last step.
    if (dashTimer > config().dashDuration) ChangeState(State::Fly);
    runController->UpdatePhysics(deltaTime, speedModifier());
}

void PlayerToucan::ExitDash() {
    // A short grace after the dash, so that it does not die of what it dashed into.
    SetInvulnerable(true, graceInvulnerability(), true);
}

void PlayerToucan::OnHit(WorldCollider& worldCollider) {
    if (!attachedPlayer || isDead() || isInvulnerable() || isDashing()) return;
    PlayableCharacter::OnHit(worldCollider);
    // The hazard test comes first so that other solid things do not use up a free hit; they kill
    // whether or not one is left.
    if (worldCollider.HasFlag(CollisionFlag::Hazard) && freeHit.TryConsume()) {
        SetInvulnerable(true, graceInvulnerability(), true);
        // Liquid also throws the bird upward, at the speed that reaches the bounce height under
        // the current gravity, so that it leaves the water.
        if (worldCollider.HasFlag(CollisionFlag::Liquid)) {
            const RunControllerConfig* tuning = runController->config;
            runController->SetVelocityUp(
                CalculateJumpVelocityForHeight(kWaterBounceHeight, tuning ? tuning->gravity : -0.025f));
            runController->ForceNotGroundedState();
        }
    } else {
        Kill(worldCollider.collisionFlags(), nullptr, nullptr);
    }
    if (pOnHit) pOnHit->Play();
    PlayHitFeedback();
}

void PlayerToucan::OnLevelEntityEnter(LevelEntity& levelEntity, Collider& collider) {
    levelEntity.Kill(this);
    PlayerPet::OnLevelEntityEnter(levelEntity, collider);
}

void PlayerToucan::Kill(CollisionFlag collisionFlags, WorldCollider* /*worldCollider*/, LevelEntity* /*levelEntity*/) {
    if (isDead()) return;
    ChangeState(State::Dead);
    Die(collisionFlags, true);
}

void PlayerToucan::AttachPlayer(PlayableCharacter& playableCharacter) {
    PlayerPet::AttachPlayer(playableCharacter);
    _visuals->SetLocalPosition(riddenVisualsPosition);
    // Only a rising hero passes on his speed; a falling one does not drag the bird down as the
    // ride starts.
    if (playableCharacter.velocity().y > 0) runController->SetVelocityUp(playableCharacter.velocity().y);
    ChangeState(State::Fly);
    StartRide();
}

void PlayerToucan::DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) {
    if (!attachedPlayer) return;
    PlayerPet::DetachPlayer(playableCharacter, detachType, sendEvent);
    CarryOnWithoutRider(*this, playableCharacter, detachType);
    EndRide();
}

void PlayerToucan::CollectedRing() {
    const int n = ++_ringsCollected;
    // The rings pay 2, 4, 6, 8, 10 and then 10 each. The sound number also stops rising at the
    // fifth ring.
    AddPickup(std::min(2 * n, kRingPayoutMax), position(), true);
    if (Game::audio) Game::audio->Play_2D(Format("Pickup_ToucanRing_{0}", std::clamp(n, 1, kRingSoundMax)));
}
