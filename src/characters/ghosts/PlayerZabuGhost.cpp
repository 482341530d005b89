#include "characters/ghosts/PlayerZabuGhost.h"

#include <limits>

#include "characters/entities/WorldCollider.h"
#include "characters/ghosts/GhostStates.h"
#include "characters/hero/PlayerZabu.h"
#include "data/objectives/ObjectivesManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/physics/Physics.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "game/audio/AudioHelper.h"
#include "level/generation/LevelSegmentController.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIPickupOverlay.h"

REGISTER(PlayerZabuGhost);

namespace {

const AnimationName ghostStumbleAnimHash{"Stumble"};

/// The box about its body by which it counts as seen.
constexpr Vec3 kGhostViewHalfExtents{2.5f, 0.5f, 0.5f};
/// It dissolves once the hero has ridden a pet for this long.
constexpr float kGhostDissolveAfterMountSeconds = 2;
constexpr float kGhostWaterBounceInvulnerability = 1;
constexpr float kGhostFullStopProbeLength = 1;

SceneId GhostScene() {
    return Game::scene ? Game::scene->currentSceneId : SceneId::None;
}

void PlayGhostSound(std::string_view sound) {
    if (Game::audio) Game::audio->Play_2D(sound);
}

}  // namespace

void PlayerZabuGhost::OnCreate() {
    PlayableCharacter::OnCreate();
    autoInput.PickRoutine();
}

void PlayerZabuGhost::Setup(PlayerZabuConfig* runnerConfig) {
    if (runnerConfig) _config = Asset<InteractableCharacterConfig>(runnerConfig);
    runController->motor().alignToGround = GhostScene() != SceneId::Level_Underwater;
    using S = State;
    stateMachine.AddState<PlayerZabuGhostState_Idle>(S::Idle, *this);
    stateMachine.AddState<PlayerZabuGhostState_Run>(S::Run, *this);
    stateMachine.AddState<PlayerZabuGhostState_Dash>(S::Dash, *this);
    stateMachine.AddState<PlayerZabuGhostState_Jump>(S::Jump, *this);
    stateMachine.AddState<PlayerZabuGhostState_JumpDown>(S::JumpDown, *this);
    stateMachine.AddState<PlayerZabuGhostState_Fall>(S::Fall, *this);
    stateMachine.AddState<PlayerZabuGhostState_Glide>(S::Glide, *this);
    stateMachine.AddState<PlayerZabuGhostState_Roll>(S::Roll, *this);
    stateMachine.AddState<PlayerZabuGhostState_LedgeGrab>(S::LedgeGrab, *this);
    stateMachine.AddState<PlayerZabuGhostState_Surf>(S::Surf, *this);
    stateMachine.AddState<PlayerZabuGhostState_Frozen>(S::Frozen, *this);
    stateMachine.AddState<PlayerZabuGhostState_RollJump>(S::RollJump, *this);
    stateMachine.AddState<PlayerZabuGhostState_Bounce>(S::Bounce, *this);
    stateMachine.AddState<PlayerZabuGhostState_DeadSlide>(S::DeadSlide, *this);
    stateMachine.AddState<PlayerZabuGhostState_DeadFullStop>(S::DeadFullStop, *this);
    stateMachine.AddState<PlayerZabuGhostState_DeadDrown>(S::DeadDrown, *this);
    stateMachine.AddState<PlayerZabuGhostState_DeadUnderwater>(S::DeadUnderwater, *this);
    stateMachine.AddState<PlayerZabuGhostState_DeadFall>(S::DeadFall, *this);
    stateMachine.AddState<PlayerZabuGhostState_DeadTreeTops>(S::DeadTreetops, *this);
    stateMachine.AddState<PlayerZabuGhostState_DeadDissolveGhost>(S::DeadDissolveGhost, *this);
    for (const S ride : {S::RideBoar, S::RideBird, S::RideTurtle, S::RideSnake, S::RidePenguin, S::RideKangaroo}) {
        stateMachine.AddState<PlayerZabuGhostState>(ride, *this);
    }
    stateMachine.AddState<PlayerZabuGhostState_PetDismount>(S::TransitionPetDismount, *this);
    ForceState(config().initialState);
}

void PlayerZabuGhost::Initialize() {
    PlayableCharacter::Initialize();
    if (attachedToPlayer) attachedToPlayer->DetachPlayer(*this, DetachType::Reset, false);
    attachedToPlayer = nullptr;
    attachedToTarget = nullptr;
    isTrackingDistance = false;
    SetJumpDownEnabled(true);
    ForceState(config().initialState);
    SetPaused(false);
    SetLocalRotation(Quat());
    SetLocalScale(Vec3(1));
    stumbleBlend = 0;
    stumbleStartTime.reset();
    if (animator) animator->SetFloat(ghostStumbleAnimHash, 0);
    isHighFall = false;
    visuals->SetActive(true);
    visuals->SetLocalPosition({0, 0, ghostVisualDepth});
    if (collider) collider->SetEnabled(true);
    hazardFollowSpeed = FollowMoveSpeed::Zabu;
    timeSinceLastMissedJumpAttempt.Set(std::numeric_limits<float>::lowest());
    timeSinceGrounded.Set(std::numeric_limits<float>::lowest());
    timeSinceSpawn.Reset();
    input.flags = GameInput::Flag::None;
}

void PlayerZabuGhost::SetPaused(bool paused) {
    _isPaused = paused;
    if (animator) animator->speed = paused ? 0 : 1;
}

void PlayerZabuGhost::Dissolve() {
    if (particleDisolve) particleDisolve->Play();
    ChangeState(State::DeadDissolveGhost);
}

bool PlayerZabuGhost::isInView() const {
    return Game::level && Game::level->IsInView(Bounds{runController->motor().position(), kGhostViewHalfExtents});
}

void PlayerZabuGhost::FixedUpdate() {
    if (_isPaused) return;
    PlayableCharacter::FixedUpdate();
    const PlayerZabu* hero = Game::player;
    if (hero && !isRidingPet() && !isDead() && !isTransitioning() && hero->isRidingPet() &&
        hero->timeSinceLastPetMount > kGhostDissolveAfterMountSeconds && !IsIn(State::DeadDissolveGhost)) {
        Dissolve();
    }
    stateMachine.UpdateState(Time::kFixedStep);
    if (isNotDeadOrJustDied() && CheckPlayerPassed()) PayForOvertake();
    RotateTowardsMoveDirection(*visuals, config().rotateTowardsDirection);
    UpdateVelocityAnimation();
    UpdateStumbleAnimation();
}

void PlayerZabuGhost::LateUpdate() {
    input.ClearAtEndOfFrame();
    ZabuRunner::LateUpdate();
}

void PlayerZabuGhost::PayForOvertake() {
    if (Game::objectives) Game::objectives->Progress(ObjectiveEvent::Pass_GhostPlayer);
    if (Game::isGameModeChampion()) {
        if (Game::info) Game::info->AddKudosStarsCollected(1);
        if (UI::pickupOverlay_kudos) UI::pickupOverlay_kudos->AddPickup(positionCenter(), 1);
        PlayGhostSound("Kudos_Destroy_Obstacle");
    } else {
        AddPickup(1, positionCenter(), true);
    }
    PlayGhostSound("Zabu_Ghost_Overtake");
}

void PlayerZabuGhost::UpdateStumbleAnimation() {
    const bool stumbling =
        stumbleStartTime && Time::fixedTime() - *stumbleStartTime < config().stumbleAnimLayerBlendDuration;
    stumbleBlend += ((stumbling ? 1.0f : 0.0f) - stumbleBlend) * Clamp01(Time::kFixedStep * 10);
    if (stumbleBlend > 0.001f) {
        if (animator) animator->SetFloat(ghostStumbleAnimHash, stumbleBlend > 0.999f ? 1 : stumbleBlend);
    } else if (stumbleBlend != 0) {
        stumbleBlend = 0;
        stumbleStartTime.reset();
        if (animator) animator->SetFloat(ghostStumbleAnimHash, 0);
    }
}

void PlayerZabuGhost::Jump(float height) {
    if (isTransitioning()) return;
    lastJumpPosition = runController->motor().position();
    runController->ForceNotGroundedState();
    const float velocity = GetModifiedJumpHeight(height);
    ForceState(isRolling() ? State::RollJump : State::Jump);
    runController->SetVelocityUp(velocity);
}

void PlayerZabuGhost::MoveSpeedMultiplier(float moveSpeedMultiplier, float duration, const Curve& curve,
                                          MoveSpeedModifierMode activationMode) {
    if (isDashing()) return;
    if (activationMode == MoveSpeedModifierMode::SkipIfModified && runController->hasConfigModifier()) return;
    runController->SetConfigModifier(
        RunControllerConfigModifier{.moveSpeedMultiply = moveSpeedMultiplier, .curve = curve, .duration = duration});
    if (moveSpeedMultiplier < 1) stumbleStartTime = Time::fixedTime();
}

void PlayerZabuGhost::MoveSpeedMultiplier(const MoveSpeedModifierConfig& modifier) {
    if (isInvulnerable() && modifier.moveSpeedMultiplier < 1) return;
    MoveSpeedMultiplier(modifier.moveSpeedMultiplier, modifier.duration, modifier.curve, modifier.activationMode);
}

void PlayerZabuGhost::OnLevelEntityEnter(LevelEntity& levelEntity, Collider& /*entityCollider*/) {
    // Unlike the hero's, its touch smashes nothing and collects nothing; the entity decides what a ghost does.
    levelEntity.OnPlayerEnter(*this);
}

void PlayerZabuGhost::OnLevelEntityUpdate(LevelEntity& levelEntity) {
    if (!isRidingPet() && !isDead()) PlayableCharacter::OnLevelEntityUpdate(levelEntity);
}

void PlayerZabuGhost::OnLevelEntityExit(LevelEntity& levelEntity) {
    if (!isRidingPet() && !isDead()) PlayableCharacter::OnLevelEntityExit(levelEntity);
}

void PlayerZabuGhost::OnHit(WorldCollider& worldCollider) {
    if (isRidingPet() || isDead()) return;
    if (worldCollider.HasFlag(CollisionFlag::Hazard | CollisionFlag::Liquid)) {
        if (!canDrown()) {
            SetLandedSafely(true);
            SetInvulnerable(true, kGhostWaterBounceInvulnerability, false);
            Jump(config().jumpHeightWaterBounce);
        } else {
            Kill(worldCollider.collisionFlags(), &worldCollider, nullptr);
        }
    } else if (worldCollider.HasFlag(CollisionFlag::Hazard) && canBeHit()) {
        Kill(worldCollider.collisionFlags(), &worldCollider, nullptr);
    }
}

void PlayerZabuGhost::OnHit(PlayableCharacter& /*playableCharacter*/) {
    // Ghost pets are made only for the pets that a world has; until then a ghost runs past a free pet.
}

void PlayerZabuGhost::OnDetach(PlayableCharacter& from, DetachType detachType, bool sendEvent) {
    PlayableCharacter::OnDetach(from, detachType, sendEvent);
    if (attachedToTarget) runController->MoveTo(attachedToTarget->position());
    SetLocalRotation(Quat());
    attachedToTarget = nullptr;
    attachedToPlayer = nullptr;
    if (collider) collider->SetEnabled(true);
    visuals->SetLocalPosition({0, 0, ghostVisualDepth});
    ChangeState(State::TransitionPetDismount);
}

void PlayerZabuGhost::Kill(CollisionFlag collisionFlags, WorldCollider* worldCollider, LevelEntity* /*levelEntity*/) {
    if (isDead()) return;
    lastDeathPosition = runController->motor().position();
    lastDeathCollisionFlag = collisionFlags;
    timeSinceLastKilled.Reset();
    switch (GhostScene()) {
        case SceneId::Level_Underwater: ChangeState(State::DeadUnderwater); break;
        case SceneId::Level_Treetops:
            ChangeState(position().y < fallbackDeathHeight ? State::DeadTreetops : State::DeadFall);
            break;
        default:
            if (HasAll(collisionFlags, CollisionFlag::DeathFullStop)) {
                if (Physics::Raycast(position() + kRight, kRight, kGhostFullStopProbeLength)) {
                    ChangeState<PlayerZabuGhostState_DeadFullStop>(State::DeadFullStop)->hitWorldCollider =
                        worldCollider;
                } else {
                    ChangeState(State::DeadSlide);
                }
            } else if (HasAll(collisionFlags, CollisionFlag::DeadDrown)) {
                ChangeState(State::DeadDrown);
            } else {
                ChangeState(State::DeadSlide);
            }
            break;
    }
}
