/*
 * Runs a hero-like character whose input comes from a bot, from the player's own flags or from
 * nowhere. Setup fixes the tuning and registers the states once, and Initialize then readies the
 * ghost at each placing. A fixed step enters the waiting state, fills the input, updates that
 * state and then checks whether the hero has overtaken; the input is cleared in LateUpdate.
 * Contacts end in a water bounce, a death or a ride, and for a ride the manager supplies a
 * separate ghost pet that carries the ghost until OnDetach.
 */
#include "characters/ghosts/PlayerZabuGhost.h"

#include "characters/entities/WorldCollider.h"
#include "characters/ghosts/GhostPlayerManager.h"
#include "characters/ghosts/GhostStates.h"
#include "characters/hero/PlayerZabu.h"
#include "characters/pets/PlayerBoar.h"
#include "characters/pets/PlayerToucan.h"
#include "characters/pets/PlayerTurtle.h"
#include "engine/animation/ParticleEmitter.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "level/generation/LevelSegmentController.h"

REGISTER(PlayerZabuGhost);

namespace {

/// The box about its body by which it counts as seen.
constexpr Vec3 kGhostViewHalfExtents{2.5f, 0.5f, 0.5f};
/// It dissolves once the hero has ridden a pet for this long.
constexpr float kGhostDissolveAfterMountSeconds = 2;
constexpr float kGhostWaterBounceInvulnerability = 1;
/// A runner that dashes in from behind the view stops once it is this near behind the hero, in its first seconds.
constexpr float kGhostDashInCatchUp = -8;
constexpr float kGhostDashInSeconds = 2;

SceneId GhostScene() {
    return Game::scene ? Game::scene->currentSceneId : SceneId::None;
}

}  // namespace

void PlayerZabuGhost::OnCreate() {
    PlayableCharacter::OnCreate();
    autoInput.PickRoutine();
}

void PlayerZabuGhost::Setup(PlayerZabuConfig* runnerConfig) {
    // Null keeps the configuration the ghost already has. This comes first, because the initial
    // state forced at the end is read from it.
    if (runnerConfig) _config = Asset<InteractableCharacterConfig>(runnerConfig);
    runController->motor().alignToGround = GhostScene() != SceneId::Level_Underwater;
    // The hero's own states, and what only a ghost does.
    AddCommonStates();
    using S = State;
    stateMachine.AddState<PlayerZabuGhostState_Swing>(S::Swing, *this);
    stateMachine.AddState<PlayerZabuGhostState_DeadTreeTops>(S::DeadTreetops, *this);
    stateMachine.AddState<PlayerZabuGhostState_DeadDissolveGhost>(S::DeadDissolveGhost, *this);
    // The ride states share one plain class. In this class OnHit leads into the boar, bird and
    // turtle rides.
    for (const S ride : {S::RideBoar, S::RideBird, S::RideTurtle, S::RideSnake, S::RidePenguin, S::RideKangaroo}) {
        stateMachine.AddState<PlayerZabuGhostState>(ride, *this);
    }
    stateMachine.AddState<PlayerZabuGhostState_PetDismount>(S::TransitionPetDismount, *this);
    // Has to stay last: the state can be forced only once it has been registered.
    ForceState(config().initialState);
}

void PlayerZabuGhost::Initialize() {
    ZabuRunner::Initialize();
    isTrackingDistance = false;
    visuals->SetActive(true);
    visuals->SetLocalPosition({0, 0, ghostVisualDepth});
    timeSinceSpawn.Reset();
    // A ghost is placed more than once, so flags left from its last run must not reach its first
    // step.
    input.flags = GameInput::Flag::None;
}

void PlayerZabuGhost::Dissolve() {
    if (particleDisolve) particleDisolve->Play();
    ChangeState(State::DeadDissolveGhost);
}

bool PlayerZabuGhost::hasDashedIn() const {
    // With the hero at 100, a ghost at 93 has caught up (-7 is more than -8) and one at 90 has
    // not. After two seconds, or without a hero, the answer is no.
    return timeSinceSpawn < kGhostDashInSeconds && Game::player &&
           position().x - Game::player->position().x > kGhostDashInCatchUp;
}

bool PlayerZabuGhost::isInView() const {
    // Without a level nothing counts as in view. The box is centred on the motor's position, not
    // on the model, which may be set back in depth.
    return Game::level && Game::level->IsInView(Bounds{runController->motor().position(), kGhostViewHalfExtents});
}

void PlayerZabuGhost::FixedUpdate() {
    if (isPaused()) return;
    PlayableCharacter::FixedUpdate();
    const PlayerZabu* hero = Game::player;
    // A ghost on foot cannot keep up the race once the hero rides, so it fades after the delay;
    // one that rides, is dead or is in a transition is left to finish. The last test keeps the
    // effect from being started again at every step.
    if (hero && !isRidingPet() && !isDead() && !isTransitioning() && hero->isRidingPet() &&
        hero->timeSinceLastPetMount > kGhostDissolveAfterMountSeconds && !IsIn(State::DeadDissolveGhost)) {
        Dissolve();
    }
    // Its input is filled for the state that is about to update, before that state reads it.
    stateMachine.EnterPrimedState();
    // A dissolving ghost gets no new decisions, though its state still updates below.
    if (!IsIn(State::DeadDissolveGhost)) FillInput();
    stateMachine.UpdateCurrentState(Time::kFixedStep);
    // Comes after the state update, so the comparison uses the position of this step.
    GhostPlayerManager::PayIfOvertaken(*this);
    RotateTowardsMoveDirection(*visuals, config().rotateTowardsDirection);
    UpdateVelocityAnimation();
    UpdateStumbleAnimation();
}

void PlayerZabuGhost::FillInput() {
    using Type = GhostPlayerManager::InputType;
    // Without a manager the bot steers. It changes single flags on top of those already set, while
    // the other two modes replace them all.
    const Type type = Game::ghostPlayerManager ? Game::ghostPlayerManager->inputType : Type::AutoPlay;
    switch (type) {
        case Type::GameInput: input.flags = Game::input ? Game::input->flags : GameInput::Flag::None; break;
        case Type::AutoPlay: autoInput.Fill(*this, input); break;
        default: input.flags = GameInput::Flag::None; break;
    }
}

void PlayerZabuGhost::LateUpdate() {
    input.ClearAtEndOfFrame();
    ZabuRunner::LateUpdate();
}

void PlayerZabuGhost::OnLevelEntityEnter(LevelEntity& levelEntity, Collider& /*entityCollider*/) {
    // Unlike the hero's, its touch smashes nothing and collects nothing; the entity decides what a ghost does.
    levelEntity.OnPlayerEnter(*this);
}

void PlayerZabuGhost::OnHit(WorldCollider& worldCollider) {
    if (isRidingPet() || isDead()) return;
    // Water carries the hazard flag too, so it is tested first; otherwise it would be handled as a
    // plain hazard. Here canDrown decides, not canBeHit.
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

void PlayerZabuGhost::OnHit(PlayableCharacter& playableCharacter) {
    if (isRidingPet() || isDead() || isTransitioning()) return;
    // Only a pet that nobody rides; the real one stays for the hero, and the ghost rides a copy of it.
    if (!playableCharacter.isReady() || playableCharacter.isControlling() || !Game::ghostPlayerManager) return;
    GhostPlayerManager& ghosts = *Game::ghostPlayerManager;
    const Vec3 at = playableCharacter.position();
    GhostPet* pet = nullptr;
    State ride = State::None;
    // Matched by exact type: a class derived from one of these pets, or any other character,
    // leaves pet null.
    if (typeid(playableCharacter) == typeid(PlayerToucan)) {
        pet = ghosts.AddToucanGhost(at);
        ride = State::RideBird;
    } else if (typeid(playableCharacter) == typeid(PlayerBoar)) {
        pet = ghosts.AddBoarGhost(at);
        ride = State::RideBoar;
    } else if (typeid(playableCharacter) == typeid(PlayerTurtle)) {
        pet = ghosts.AddTurtleGhost(at);
        ride = State::RideTurtle;
    }
    // Nothing about the ghost has changed up to here, so without a pet it simply stays on foot.
    if (!pet) return;
    ChangeState(ride);
    attachedToPlayer = pet;
    attachedToTarget = pet->attachTarget;
    // Takes back the depth offset so that the model sits on the pet; OnDetach restores it.
    visuals->SetLocalPosition(Vec3());
    pet->AttachPlayer(*this);
    runController->ResetVelocity();
    SetLandedSafely(true);
    if (collider) collider->SetEnabled(false);
}

void PlayerZabuGhost::OnDetach(PlayableCharacter& from, DetachType detachType, bool sendEvent) {
    PlayableCharacter::OnDetach(from, detachType, sendEvent);
    LeaveMount();
    visuals->SetLocalPosition({0, 0, ghostVisualDepth});
    // Whatever the kind of detach, the ghost goes through the dismount transition, whereas the
    // hero's OnDetach chooses by kind.
    ChangeState(State::TransitionPetDismount);
}

void PlayerZabuGhost::Kill(CollisionFlag collisionFlags, WorldCollider* worldCollider, LevelEntity* /*levelEntity*/) {
    // Keeps the first death: a later hit neither changes the record nor restarts a death state.
    if (isDead()) return;
    RememberDeath(collisionFlags);
    switch (GhostScene()) {
        case SceneId::Level_Underwater: ChangeState(State::DeadUnderwater); break;
        case SceneId::Level_Treetops:
            // Already below the fallback height it takes the treetops death, above it the fall.
            ChangeState(position().y < fallbackDeathHeight ? State::DeadTreetops : State::DeadFall);
            break;
        default: DieOnLand(collisionFlags, worldCollider); break;
    }
}
