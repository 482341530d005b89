/*
 * Ties the player's runner to the run around it: perks, power-ups, pickups, objectives, HUD, music
 * and analytics. A fixed step updates the passed entities and the state machine first, then the
 * tracked distance, pickups and animation that depend on the result. Contacts come in through the
 * OnHit methods and OnLevelEntityEnter, where protection is tried before harm: a free hit or a
 * water bounce is used up before Kill is reached. Kill picks the death by scene and reports it,
 * while mounting and OnDetach hand his movement to another character and back. The managers are
 * reached through Game pointers that may be null, in which case the related effect is mostly
 * skipped.
 */
#include "characters/hero/PlayerZabu.h"

#include "characters/PlayerAttach.h"
#include "characters/PlayerPickupAttractor.h"
#include "characters/entities/WorldCollider.h"
#include "characters/hero/PlayerZabuVisuals.h"
#include "characters/hero/states/CarriedStates.h"
#include "characters/hero/states/DashStates.h"
#include "characters/hero/states/DeathStates.h"
#include "characters/hero/states/TransitionStates.h"
#include "data/GameDataUtil.h"
#include "data/objectives/ObjectivesManager.h"
#include "data/perks/PerksManager.h"
#include "data/save/SaveDataSystem.h"
#include "engine/animation/Animator.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "game/audio/MusicManager.h"
#include "level/generation/LevelSegment.h"
#include "level/generation/LevelSegmentController.h"
#include "metagame/events/EventMissionsManager.h"
#include "services/Analytics.h"
#include "services/AnalyticsEvents.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIHud.h"
#include "worlds/beach/BeachWindArea.h"

REGISTER(PlayerZabu);

namespace {

/// A dismount sends him off this much faster than he runs, for this long.
constexpr float kDismountSpeedFactor = 1.5f;
constexpr float kDismountBoostSeconds = 0.35f;
/// How long a bounce off the water protects him.
constexpr float kWaterBounceInvulnerability = 1;
// Without the manager this counts as no mission, so the ordinary rules for dashes, dismounts and
// deaths apply.
bool IsEventMissionActive() {
    return Game::eventMissions && Game::eventMissions->isEventMissionActive();
}

SceneId SceneOfTheRun() {
    return Game::scene ? Game::scene->currentSceneId : SceneId::None;
}

void Report(ObjectiveEvent objectiveEvent) {
    if (Game::objectives) Game::objectives->Progress(objectiveEvent);
}

// Null means either no perk manager or no perk granted, so callers need a single test.
Perk* UsePerk(PerkId perk) {
    return Game::perks ? Game::perks->TryUsePerk(perk) : nullptr;
}

void PlayGameOverMusic() {
    // Without the game's root there are no managers to ask.
    if (!Game::instance) return;
    if (MusicManager* music = Game::music) music->Play(MusicManager::TrackId::GameOver);
}

}  // namespace

void PlayerZabu::OnCreate() {
    PlayableCharacter::OnCreate();
    AddCommonStates();
    using S = State;
    stateMachine.AddState<PlayerZabuState_Swing>(S::Swing, *this);
    stateMachine.AddState<PlayerZabuState_ExtendedDash>(S::ExtendedDash, *this);
    stateMachine.AddState<PlayerZabuState_DeadCrocodile>(S::DeadCrocodile, *this);
    stateMachine.AddState<PlayerZabuState_DeadTreeTops>(S::DeadTreetops, *this);
    stateMachine.AddState<PlayerZabuState_TransitionDefault>(S::TransitionDefault, *this);
    stateMachine.AddState<PlayerZabuState_TransitionPetDismount>(S::TransitionPetDismount, *this);
    stateMachine.AddState<PlayerZabuState_TransitionUnderwater>(S::TransitionUnderWater, *this);
    stateMachine.AddState<PlayerZabuState_TransitionDefault>(S::TransitionRevive, *this);
    stateMachine.AddState<PlayerZabuState_Transition>(S::TransitionWarpGate, *this);
    stateMachine.AddState<PlayerZabuState_TransitionEventFinish>(S::TransitionEventFinish, *this);
    stateMachine.AddState<PlayerZabuState_RideBoar>(S::RideBoar, *this);
    // Bird, turtle, penguin and kangaroo share one ride class, while boar and snake have their
    // own. Likewise the revive uses the class of the default transition.
    stateMachine.AddState<PlayerZabuState_RidePet>(S::RideBird, *this);
    stateMachine.AddState<PlayerZabuState_RidePet>(S::RideTurtle, *this);
    stateMachine.AddState<PlayerZabuState_RideSnake>(S::RideSnake, *this);
    stateMachine.AddState<PlayerZabuState_RidePet>(S::RidePenguin, *this);
    stateMachine.AddState<PlayerZabuState_RidePet>(S::RideKangaroo, *this);
    // Published last, so that whoever finds him through Game::player gets a hero whose states are
    // registered.
    Game::player = this;
}

void PlayerZabu::Initialize() {
    ZabuRunner::Initialize();
    isTrackingDistance = true;
    // Takes over a magnet that the run still has active; without run info it starts switched off.
    // Going through the setter brings the attractor and the HUD in line as well.
    SetPickupMagnetActive(Game::info && Game::info->pickupMagnetActive);
    visuals->Initialize();
    playerAttach->Clear();
    // Read once here so that Smash need not search the save at each entity. An upgrade gained
    // later counts from the next Initialize.
    hasDashUpgradeLvl2 = Game::save && Game::save->GetDataById("Upgrade_Dash_2") > 0;
}

const GameInput& PlayerZabu::inputFlags() const {
    return playerInput();
}

bool PlayerZabu::isInsideBeachWind() const {
    return IsTouching<Beach_WindArea>();
}

bool PlayerZabu::isSurfing() const {
    if (!attachedToPlayer) return false;
    const std::optional<Mount> mount = attachedToPlayer->mount();
    // Asks what he is attached to, not which state he is in, so it holds from the moment of
    // attaching.
    return mount && mount->riderState == State::Surf;
}

void PlayerZabu::FixedUpdate() {
    if (isPaused()) return;
    // While he is not in control the shared step is left out, but the state machine below still
    // runs, so deaths and transitions go on.
    if (isControlling()) PlayableCharacter::FixedUpdate();
    UpdatePassedLevelEntities();
    stateMachine.UpdateState(Time::kFixedStep);
    // Must follow the state update, which may move him or change whether he is riding, in
    // transition or dead.
    UpdateTrackingDistancePosition();
    RotateTowardsMoveDirection(visuals->object(), isControlling() && config().rotateTowardsDirection);
    if (isControlling() && !isExtededDashing()) UpdatePickupCollisions();
    // Goes through the setter so that the attractor and the HUD layout end together with the
    // timer.
    if (Game::info && Game::info->UpdatePickupMagnetTimeout()) SetPickupMagnetActive(Game::info->pickupMagnetActive);
    UpdateVelocityAnimation();
    UpdateStumbleAnimation();
}

void PlayerZabu::UpdateTrackingDistancePosition() {
    // On a pet the pet's position counts. In a transition or after death the last position stays,
    // so being moved about adds no distance. The extended dash belongs to the transitions but is
    // let through, since he really covers that ground.
    if (isRidingPet() && attachedToPlayer) {
        trackingDistancePosition = attachedToPlayer->position();
    } else if ((isTransitioning() && !isExtededDashing()) || isDead()) {
        return;
    } else {
        trackingDistancePosition = position();
    }
}

void PlayerZabu::Jump(float height) {
    // Leaves before the perks are asked, so a refused jump yields no banana and no charge.
    if (isTransitioning()) return;
    ZabuRunner::Jump(height);
    if (UsePerk(PerkId::BANANA_ON_JUMP)) AddPickup(1, positionCenter(), true);
    if (Game::perks) {
        // Every jump that gets this far adds a charge, including the bounce off water and the jump
        // off a mount, because both come through this method.
        if (auto* shield = Game::perks->TryGetPerk<ChargedPerk>(PerkId::FREE_HIT_100JMP)) {
            shield->AddCharge(1);
            visuals->ShieldHatPinKangarooSuperstar(shield->IsChanged());
        }
    }
}

void PlayerZabu::Dash(State dash) {
    // Comes before the choice below, so a dash is used up whether it turns out normal or extended.
    if (Game::info) Game::info->ConsumeDash();
    const bool tutorialCompleted = Game::save && Game::save->userSettings.tutorialCompleted;
    // The perk is not even asked for during the tutorial or an event mission, so it cannot be
    // spent there.
    if (tutorialCompleted && !IsEventMissionActive()) {
        if (const Perk* extend = UsePerk(PerkId::EXTEND_DASH)) {
            const double metresPerUnit = Game::config ? Game::config->displayedDistanceTraveledModifier : 0.5;
            // The perk's length is in displayed metres and is divided by metres per world unit:
            // 100 metres at 0.5 make 200 units. ChangeState hands back the state object, on which
            // the distance is set for this dash. The state asked for by the caller is not used
            // then.
            ChangeState<PlayerZabuState_ExtendedDash>(State::ExtendedDash)->extendedDashDistanceReal =
                static_cast<float>(extend->length / metresPerUnit);
            return;
        }
    }
    ChangeState(dash);
}

std::string_view PlayerZabu::glideUpgrade() const {
    return Game::save ? std::string_view(GameDataUtil::HighestGlideUpgrade()) : GameDataId::kNone;
}

bool PlayerZabu::TryIgnoreSlowdown() {
    return UsePerk(PerkId::IGNORE_SLOWDOWN) != nullptr;
}

void PlayerZabu::SetPickupMagnetActive(bool active) {
    // Run info, attractor and HUD have to agree, so the magnet should be switched only through
    // this method. Just the HUD part depends on a HUD being there.
    if (Game::info) Game::info->SetActivePickupMagnet(active, config().pickupMagnetDuration);
    _playerPickupAttractor->SetActivePickupAttractor(active);
    if (UI::hud) {
        if (active) {
            UI::hud->AddInGameLayoutStyle(UIHud::LayoutStyleFlag::PowerupPickupMagnet);
        } else {
            UI::hud->RemoveInGameLayoutStyle(UIHud::LayoutStyleFlag::PowerupPickupMagnet);
        }
    }
}

void PlayerZabu::RaiseAction(PlayerZabuAction action) {
    PlayerZabuActionEvent{.action = action, .player = this}.CallEvent();
}

void PlayerZabu::OnLevelEntityEnter(LevelEntity& levelEntity, Collider& entityCollider) {
    // On a pet his own contacts with entities count for nothing.
    if (isRidingPet()) return;
    // A body still moving after death clears what it touches and leaves the entity's normal
    // reaction out; once at a full stop it is treated like any other contact.
    if (isDead() && !IsIn(State::DeadFullStop)) return levelEntity.Kill(this);
    // Triggers are spared, so areas and pads still work during a dash. A smashed entity still gets
    // the base call that follows.
    if ((isDashing() || isInvulnerable() || isTransitioning()) && !entityCollider.isTrigger()) Smash(levelEntity);
    PlayableCharacter::OnLevelEntityEnter(levelEntity, entityCollider);
}

void PlayerZabu::Smash(LevelEntity& levelEntity) {
    levelEntity.Kill(this);
    // The entity is killed in any case, but only hazards pay out.
    if (!levelEntity.isHazard() || !Game::info) return;
    // The golden banana goes first, so he gets one reward at most even when he dashes with both
    // upgrades.
    if (Game::info->powerupGoldenBanana.isActive() && Game::info->powerupGoldenBanana.hasUpgradeLvl2()) {
        AddPickup(3, position(), true);
    } else if (hasDashUpgradeLvl2 && isDashing()) {
        AddPickup(Random::Range(1, 4), position(), true);
    }
}

bool PlayerZabu::TryFreeHit(CollisionFlag collisionFlags) {
    const bool hazard = HasAll(collisionFlags, CollisionFlag::Hazard);
    const bool crab = HasAll(collisionFlags, CollisionFlag::HazardCrab);
    // The chain stops at the first protection that applies, so one hit does not draw on several.
    // The power bar comes before the perks, and the crab perk before the general ones, which are
    // thus saved for other hazards.
    const bool absorbed = (hazard && Game::info && Game::info->CanUseUpgradePowerBar("Upgrade_PowerBar_4")) ||
                          (crab && UsePerk(PerkId::FREE_HIT_CRAB)) || (hazard && UsePerk(PerkId::FREE_HIT)) ||
                          (hazard && UsePerk(PerkId::FREE_HIT_100JMP)) || (hazard && UsePerk(PerkId::FREE_HIT_KUDOS));
    if (absorbed) visuals->RefreshShield();
    return absorbed;
}

void PlayerZabu::OnHit(WorldCollider& worldCollider) {
    if (isRidingPet() || isDead()) return;
    // canBeHit is asked first, so that no protection is spent while he cannot be hurt anyway.
    // Liquid is left out because water has its own rescue in HitWater.
    if (canBeHit() && !worldCollider.HasFlag(CollisionFlag::Liquid) && TryFreeHit(worldCollider.collisionFlags())) {
        // The protection lasts for one step only. CheckCollisions runs at once while it holds,
        // since being invulnerable is what makes OnLevelEntityEnter smash solid entities instead
        // of letting them block him.
        SetInvulnerable(true, Time::kFixedStep, true);
        CheckCollisions();
        return;
    }
    // Has to precede the plain hazard test, because water carries that flag too. Being
    // invulnerable does not in itself skip this branch.
    if (worldCollider.HasFlag(CollisionFlag::Hazard | CollisionFlag::Liquid)) return HitWater(worldCollider);
    if (worldCollider.HasFlag(CollisionFlag::Hazard) && canBeHit()) {
        Kill(worldCollider.collisionFlags(), &worldCollider, nullptr);
        RaiseAction(PlayerZabuAction::Hit);
    }
}

void PlayerZabu::HitWater(WorldCollider& water) {
    // The order matters: the water bounce of this scene is consumed only if he would really drown.
    // If he cannot drown, he bounces at no cost.
    if (canDrown() && !(Game::info && Game::info->TryConsumeWaterBounce(SceneOfTheRun()))) {
        return Kill(water.collisionFlags(), &water, nullptr);
    }
    SetLandedSafely(true);
    SetInvulnerable(true, kWaterBounceInvulnerability, true);
    Jump(config().jumpHeightWaterBounce);
}

void PlayerZabu::OnHit(PlayableCharacter& playableCharacter) {
    // A pet he has just got on counts as ridden before his ride state begins at the next step: the snake looks for him
    // while his own contacts find it, and he would get on it twice.
    const bool isOnPet = attachedToPlayer && attachedToPlayer->isPet();
    if (isRidingPet() || isOnPet || isDead() || isTransitioning()) return;
    if (playableCharacter.isGhost() || !playableCharacter.isReady()) return;
    const std::optional<Mount> mount = playableCharacter.mount();
    if (!mount) return;
    // Noted before the pointer is overwritten. When he changes straight from a mount that is no
    // pet, such as a surfing one, this is false and no second mount is reported.
    const bool first = !attachedToPlayer;
    attachedToPlayer = &playableCharacter;
    attachedToTarget = playableCharacter.attachTarget;
    // The attachment is set before this call, so that a contact arriving during it already finds
    // him on the pet and is turned away above.
    playableCharacter.AttachPlayer(*this);
    runController->ResetVelocity();
    SetLandedSafely(true);
    // From here until he gets off, the mount meets the world in his place.
    if (collider) collider->SetEnabled(false);
    ChangeState(mount->riderState);
    if (first) ReportMount(playableCharacter, *mount);
}

void PlayerZabu::ReportMount(PlayableCharacter& character, const Mount& mount) {
    Report(mount.objective);
    if (mount.riderState == State::Surf) Report(ObjectiveEvent::DoLeasureActivity);
    if (character.isPet()) {
        // Starts the time after which ghosts on foot dissolve.
        timeSinceLastPetMount.Reset();
        Report(ObjectiveEvent::Ride_Pet);
        Report(ObjectiveEvent::Hit_Animal);
    }
    RaiseAction(PlayerZabuAction::Mount);
    // The name of the ride state serves as the name of the pet.
    if (character.isPet()) Analytics::Report<Analytics::PetTakenEvent>(std::string(EnumName(mount.riderState)));
}

void PlayerZabu::OnDetach(PlayableCharacter& from, DetachType detachType, bool sendEvent) {
    // Comes first, so that the listeners to the dismount and the state chosen below find him
    // already free of the mount.
    LeaveMount();
    if (sendEvent) RaiseAction(PlayerZabuAction::Dismount);
    Report(ObjectiveEvent::Ride_Dismount);

    const auto sendOff = [&] {
        // Keeps the mount's speed if that is higher: with a base of 10 he leaves at 15 at least,
        // but at 18 from a mount doing 18. The multiplier then holds the boost for a moment.
        runController->SetVelocityForward(std::max(from.velocity().x, baseMoveSpeed() * kDismountSpeedFactor));
        MoveSpeedMultiplier(kDismountSpeedFactor, kDismountBoostSeconds);
    };
    switch (detachType) {
        case DetachType::DefaultState:
            sendOff();
            ChangeState(DefaultState());
            break;
        case DetachType::Jump:
            sendOff();
            Jump(config().jumpHeight);
            break;
        case DetachType::PetDismount:
            // In an event mission losing the pet ends the run. Otherwise he goes on by foot after
            // the transition.
            if (IsEventMissionActive()) {
                Kill(CollisionFlag::Hazard, nullptr, nullptr);
            } else {
                ChangeState(State::TransitionPetDismount);
            }
            break;
        // Other kinds leave his state as it is, though he is off the mount and the dismount has
        // been reported.
        default: break;
    }
}

bool PlayerZabu::TryKill(CollisionFlag collisionFlags, LevelEntity* levelEntity) {
    // False means that a protection took the hit. True means that Kill was called, which itself
    // does nothing when he is dead or in a transition.
    if (canBeHit() && TryFreeHit(collisionFlags)) return false;
    Kill(collisionFlags, nullptr, levelEntity);
    return true;
}

void PlayerZabu::Kill(CollisionFlag collisionFlags, WorldCollider* worldCollider, LevelEntity* levelEntity) {
    if (isDead() || isTransitioning()) return;
    // Has to come before ReportDeath, which reads the position and the flags stored here.
    RememberDeath(collisionFlags);
    switch (SceneOfTheRun()) {
        case SceneId::Level_Underwater:
            PlayGameOverMusic();
            if (HasAll(collisionFlags, CollisionFlag::DeadCrocodile)) {
                ChangeState(State::DeadCrocodile);
                Report(ObjectiveEvent::Player_Kill_ByCroc);
            } else {
                ChangeState(State::DeadUnderwater);
            }
            Report(ObjectiveEvent::Player_Kill);
            break;
        case SceneId::Level_Treetops:
            // Outside an event mission a treetops death is only a fall: no game over music plays,
            // and the kill objective is not reported in this scene.
            if (IsEventMissionActive()) {
                PlayGameOverMusic();
                ChangeState(State::DeadTreetops);
            } else {
                ChangeState(State::DeadFall);
            }
            break;
        default:
            PlayGameOverMusic();
            DieOnLand(collisionFlags, worldCollider);
            Report(ObjectiveEvent::Player_Kill);
            break;
    }
    // Runs for every scene, so a fall from the treetops is reported as well.
    ReportDeath(worldCollider, levelEntity);
}

void PlayerZabu::ReportDeath(const WorldCollider* worldCollider, const LevelEntity* levelEntity) const {
    std::string obstacle;
    // A given entity names the obstacle before the owner of the collider does; both may be null,
    // as when a dismount ends an event mission.
    if (levelEntity) {
        obstacle = levelEntity->name();
    } else if (const LevelEntity* owner =
                   worldCollider ? worldCollider->GetComponentInParent<LevelEntity>() : nullptr) {
        obstacle = owner->name();
    } else {
        // What is neither an entity nor the ground is the crocodile's bite.
        obstacle = HasAll(lastDeathCollisionFlag, CollisionFlag::Ground) ? "Collision" : "Crocodile";
    }
    // The segment is looked up at the stored position of the death, not at where he is now.
    const LevelSegment* segment = Game::level ? Game::level->GetLevelSegmentAtPoint(lastDeathPosition) : nullptr;
    const std::string segmentName = segment ? segment->name() : "Unknown";
    const std::string scene(EnumName(SceneOfTheRun()));
    Analytics::Report<Analytics::GameOverEvent>("SceneID: " + scene, lastDeathPosition, lastDeathCollisionFlag,
                                                obstacle, segmentName);
    // This event needs the counts of the run, so it is left out without run info, while the other
    // two are sent regardless.
    if (Game::info) {
        Analytics::Report<Analytics::PlayerDiedEvent>(obstacle, scene, segmentName, Game::info->lifeReviveCount,
                                                      Game::info->distanceTraveledTotal(),
                                                      Game::info->distanceTraveledCurrentLevel());
    }
    Analytics::Send(Analytics::EventType::level_fail);
}

void PlayerZabu::OnFallbackDeath() {
    // Falling out of the treetops takes him down to the jungle instead of killing him, except in
    // an event mission, where the base class handles it as in other scenes.
    if (!isDead() && SceneOfTheRun() == SceneId::Level_Treetops && !IsEventMissionActive()) {
        if (!Game::canTravel()) return;  // Already on his way.
        // Set before the scene change is asked for, because Kill ignores him while he is in a
        // transition.
        ChangeState(State::TransitionDefault);
        Game::TransitionToScene(SceneId::Level_Jungle, LevelIntroType::FallFromSky);
        return;
    }
    PlayableCharacter::OnFallbackDeath();
}

void PlayerZabu::DebugResetHeight() {
    if (isRidingPet() || isDead()) return;
    PlayableCharacter::DebugResetHeight();
    // Clears the speed of the fall, which would otherwise carry on from the new height.
    runController->SetVelocityUp(0);
    ChangeState(State::Run);
}
