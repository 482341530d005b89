/*
 * Holds the rules shared by those who run through a level: death by falling, timed
 * invulnerability, pickups, passed entities, riding and overtaking. The fixed step handles falls,
 * distance and invulnerability before it polls for contacts, while pickups and passed entities
 * wait for a subclass to ask. Riding moves the distance count from rider to mount and back. The
 * run's totals live in Game::info, which may be absent and is tested before use.
 */
#include "characters/PlayableCharacter.h"

#include <algorithm>
#include <cmath>

#include "characters/IPickup.h"
#include "characters/entities/LevelEntity.h"
#include "characters/entities/WorldCollider.h"
#include "characters/hero/PlayerZabu.h"
#include "engine/physics/Physics.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/GameInput.h"
#include "game/SceneManager.h"
#include "level/generation/LevelSegmentController.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIPickupOverlay.h"

namespace {

/// The passing line stands this far behind the character and reaches this far above and below it.
constexpr Vec3 kRayPositionOffset{-1, 20, 0};
constexpr float kPassingLineLength = 40;
/// How far the hero must be behind, and then ahead, to have overtaken a character.
constexpr float kOvertakeMargin = 2;
bool Contains(const std::vector<Ref<LevelEntity>>& list, const LevelEntity* entity) {
    return std::ranges::any_of(list, [entity](const Ref<LevelEntity>& entry) { return entry.get() == entity; });
}

/// Seconds for which a character still counts as alive after its death.
constexpr float kJustDiedDuration = 2;
/// Steeper ground than this, in degrees, cannot be run up.
constexpr float kWalkableSlope = 60;

}  // namespace

void PlayableCharacter::OnLoaded(const LoadContext& context) {
    // config() casts to this type without a check, so a wrong one has to be stopped at load.
    if (_config && !_config->IsA(typeid(PlayableCharacterConfig*))) {
        context.node.Fail("a character needs a PlayableCharacterConfig, not a {0}", _config->typeName());
    }
}

void PlayableCharacter::OnCreate() {
    initialLocalPosition = localPosition();
}

void PlayableCharacter::OnDestroy() {
    // The registration holds a pointer to this character, so it must not outlive it.
    pickNextSegmentEventRegistration.Unregister();
}

void PlayableCharacter::Initialize() {
    InteractableCharacter::Initialize();
    // Starting out as landed means that the first landing of a run grants no invulnerability
    // unless an unsafe move came before it.
    _hasLandedSafely = true;
    // Reset ahead of the next call, which reads it to tell whether the invulnerability changed.
    _hitAccept = HitType::All;
    SetInvulnerable(false, -1, true);
    if (collider) {
        collider->SetRadius(config().colliderRadius);
        collider->SetCenter(config().colliderOffset);
        collider->SetTrigger(true);
    }

    controller().Reset();
    controller().SetClampHeightTopBottom(config().clampHeightTopBottom);
    SetLocalPosition(initialLocalPosition);
    // MoveTo is given a world position, so the local start goes through the parent first.
    if (const Object* parent = object().parent()) controller().MoveTo(parent->TransformPoint(initialLocalPosition));

    attachedPlayer = nullptr;
    isTrackingDistance = false;
    isDashingEnabled = true;
    wasPlayerBehind = false;
    hasPlayerPassed = false;
    pickNextSegmentEventRegistration.Unregister();
    pickNextSegmentEventRegistration = {};
}

bool PlayableCharacter::canDash() const {
    return isDashingEnabled && Game::info && Game::info->canDash();
}

bool PlayableCharacter::isNotDeadOrJustDied() const {
    return !isDead() || timeSinceLastKilled < kJustDiedDuration;
}

void PlayableCharacter::FixedUpdate() {
    // Comes first, so that a character which dies of the fall adds no distance in this step.
    if (!isTransitioning() && position().y < fallbackDeathHeight) OnFallbackDeath();
    if (!isDead() && isTrackingDistance && velocity().x > 0 && Game::info) {
        // The velocity is already per step, so it is added without a time factor: 50 steps at 0.2
        // add 10. Moving backwards takes nothing off.
        Game::info->AddDistanceTraveled(velocity().x);
    }
    TimeOutInvulnerability();
    // Follows the timeout, so a contact found in this step meets a character whose invulnerability
    // has already run out.
    CheckCollisions();
}

void PlayableCharacter::OnFallbackDeath() {
    // Without this test, a dead character below the limit would be killed again in each step.
    if (!isDead()) Kill(CollisionFlag::Hazard | CollisionFlag::Liquid, nullptr, nullptr);
}

bool PlayableCharacter::TryKill(CollisionFlag collisionFlags, LevelEntity* levelEntity) {
    Kill(collisionFlags, nullptr, levelEntity);
    return true;
}

void PlayableCharacter::SetInvulnerable(bool invulnerable, float duration, bool sendEvent) {
    const bool wasInvulnerable = isInvulnerable();
    // All also covers drowning, whereas SetVulnerable(false) still lets the character drown.
    _hitIgnore = invulnerable ? HitType::All : HitType::None;
    _invulnerableDuration = duration;
    _invulnerableTimeStart = Time::fixedTime();
    if (sendEvent) {
        PlayerInvulnerabilityChangeEvent{.player = this,
                                         .isInvulnerable = invulnerable,
                                         .duration = duration,
                                         .changed = invulnerable != wasInvulnerable}
            .CallEvent();
    }
}

void PlayableCharacter::TimeOutInvulnerability() {
    if (_invulnerableDuration < 0) return;
    const bool isWithinDuration = Time::fixedTime() < _invulnerableTimeStart + _invulnerableDuration;
    // Acts when time and state disagree. A grace of 0.25 seconds begun at 10 ends in the first
    // step at or after 10.25. The duration of -1 then switches this check off, so the event is not
    // repeated even if SetVulnerable still keeps hits away.
    if (isWithinDuration != isInvulnerable()) SetInvulnerable(false, -1, true);
}

const GameInput& PlayableCharacter::playerInput() {
    // Static, because the reference that is returned must outlive the call.
    static const GameInput none;
    return Game::input ? *Game::input : none;
}

float PlayableCharacter::graceInvulnerability() {
    return Game::config ? Game::config->defaultInvulnerableDurationInSeconds : 0.25f;
}

void PlayableCharacter::SetLandedSafely(bool landedSafely) {
    if (landedSafely && !_hasLandedSafely) {
        SetInvulnerable(true, graceInvulnerability(), true);
    }
    _hasLandedSafely = landedSafely;
}

void PlayableCharacter::OnLevelEntityEnter(LevelEntity& levelEntity, Collider& /*collider*/) {
    levelEntity.OnPlayerEnter(*this);
}

void PlayableCharacter::OnLevelEntityUpdate(LevelEntity& levelEntity) {
    levelEntity.OnPlayerUpdate(*this);
}

void PlayableCharacter::OnLevelEntityExit(LevelEntity& levelEntity) {
    levelEntity.OnPlayerExit(*this);
}

void PlayableCharacter::UpdatePickupCollisions() {
    if (isDead() || isTransitioning()) return;
    const auto found = Physics::OverlapSphere(object().TransformPoint(config().pickupColliderOffset),
                                              config().pickupColliderRadius, _tempColliders, Layer::Pickup);
    for (size_t i = 0; i < found.size(); ++i) {
        if (!found[i]) continue;
        if (IPickup* pickup = found[i]->object().GetComponent<IPickup>()) pickup->OnPickup(*this);
    }
}

void PlayableCharacter::AddPickup(int amount, Vec3 position, bool addToDash) {
    if (isDead() || isTransitioning() || !Game::info) return;
    GameInfo& info = *Game::info;
    if (info.bananaMultiplierTemporary.isActive()) amount *= info.bananaMultiplierTemporary.multiplier;
    // An active temporary multiplier comes on top of the total: 5 bananas times 3, with a total of
    // 2, count as 30.
    const int total = amount * info.bananaMultiplierTotal();
    info.AddBananaPickups(total, addToDash, isPet() && isControlling());
    if (UI::pickupOverlay) UI::pickupOverlay->AddPickup(position, total);
}

void PlayableCharacter::UpdatePassedLevelEntities() {
    // The list stays empty if the character is dead, transitioning or not in control, so
    // everything that the line last met is then reported as passed.
    detectedLevelEntities.clear();
    if (!isTransitioning() && !isDead() && isControlling()) {
        // For a character at x 50 and y 3, the line stands at x 49 and runs from y 23 down to -17.
        const auto hits = Physics::RaycastAll(position() + kRayPositionOffset, kDown, kPassingLineLength,
                                              _tempHitResults, kRaycastLayers, Triggers::Hit);
        for (const CastHit& hit : hits) {
            if (!hit.collider) continue;
            LevelEntity* entity = LevelEntity::Of(hit.collider->object());
            // An entity with several colliders on the line is listed once, so it is told only once
            // that it was passed.
            if (entity && !Contains(detectedLevelEntities, entity)) {
                detectedLevelEntities.emplace_back(entity);
            }
        }
    }
    for (size_t i = 0; i < passedLevelEntities.size(); ++i) {
        LevelEntity* entity = passedLevelEntities[i];
        if (entity && !Contains(detectedLevelEntities, entity)) {
            entity->OnPlayerPassed(*this);
        }
    }
    passedLevelEntities = detectedLevelEntities;
}

bool PlayableCharacter::CheckPlayerPassed() {
    const PlayerZabu* hero = Game::player;
    if (!hero) return false;
    const float heroX = hero->position().x;
    // With this character at x 100, the hero must first be seen below 98 and later above 102. Both
    // flags then hold until Initialize, so the answer is true in one call only.
    if (!wasPlayerBehind) {
        if (heroX >= position().x - kOvertakeMargin) return false;
        wasPlayerBehind = true;
    }
    if (hasPlayerPassed) return false;
    if (heroX - position().x <= kOvertakeMargin) return false;
    hasPlayerPassed = true;
    return true;
}

void PlayableCharacter::AttachPlayer(PlayableCharacter& playableCharacter) {
    attachedPlayer = &playableCharacter;
    isTrackingDistance = true;
    // Rider and mount move together, so if both kept counting, the run's distance would grow twice
    // as fast.
    playableCharacter.isTrackingDistance = false;
    timeSinceLastAttachedPlayer.Reset();

    pickNextSegmentEventRegistration.Unregister();
    pickNextSegmentEventRegistration = LevelPickNextSegmentEvent::Register<&PlayableCharacter::OnPickNextLevelSegment>(
        this, Tavrin::EventPriority::Medium);

    if (isPet() && Game::info && Game::info->CanUseUpgradePowerBar("Upgrade_PowerBar_2")) {
        if (Game::scene) Game::info->levels.SetUsedPowerBarLvl2(Game::scene->currentSceneId);
        Game::info->bananaMultiplierPetRide = 2;
    }
    // Raised last, so that listeners find the rider and the ride's multiplier in place.
    onPlayerAttached();
}

void PlayableCharacter::DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) {
    isTrackingDistance = false;
    // Needs the rider, so it has to come before the reference is cleared.
    if (attachedPlayer) attachedPlayer->isTrackingDistance = true;
    pickNextSegmentEventRegistration.Unregister();
    pickNextSegmentEventRegistration = {};
    if (Game::info) Game::info->bananaMultiplierPetRide = 1;
    attachedPlayer = nullptr;
    // Comes last, so that whatever the rider does in response is not undone by the clearing above.
    playableCharacter.OnDetach(*this, detachType, sendEvent);
}

bool PlayableCharacter::shouldPlacePetFinish() const {
    // Without a level, the finish counts as not yet placed.
    return isControlling() && Game::info && timeSinceLastAttachedPlayer > Game::info->petRideDuration() &&
           !(Game::level && Game::level->isPetFinishPlaced());
}

void PlayableCharacter::DebugResetHeight() {
    // The top is at most 20: a clamp of 16 gives 16, one of 30 gives 20.
    const Vec3 top{position().x, std::min(config().clampHeightTopBottom.x, 20.0f), position().z};
    controller().SetVelocityUp(0);
    controller().MoveTo(top);
}

// Takes the launch speed for the height under constant gravity and adds one step of gravity, which
// lowers it. A height of 4 at a gravity of -0.02 gives the root of 0.16, which is 0.4, and so
// 0.38.
float PlayableCharacter::CalculateJumpVelocityForHeight(float height, float gravity) {
    // A pad below its character would ask for the root of a negative number.
    return std::sqrt(-2 * gravity * std::max(0.0f, height)) + gravity;
}

std::optional<CastHit> PlayableCharacter::PredictGroundCollision(Vec3 distance) {
    const Vec3 c = positionCenter();
    const float r = config().colliderRadius;
    // Ground that crosses the front edge of the character's square.
    if (auto hit = Physics::Raycast({c.x + r, c.y - r, c.z}, kUp, 2 * r, kGroundLayers)) return hit;
    // A ray that starts inside ground does not see it, so ground that buries the lower end of the
    // edge is looked for from the upper end.
    if (auto hit = Physics::Raycast({c.x + r, c.y + r, c.z}, kDown, 2 * r, kGroundLayers)) return hit;

    const float length = Length(distance);
    const Vec3 direction = length > 0.00001f ? distance / length : Vec3();
    const auto hits = Physics::SphereCastAll(c, r, direction, length, _tempHitResults, kGroundLayers);
    const CastHit* nearest = nullptr;
    for (const CastHit& hit : hits) {
        const WorldCollider* worldCollider = WorldCollider::Of(hit.collider);
        // Skipped before the nearest is chosen, so that something destructible in front does not
        // hide the solid ground behind it.
        if (!worldCollider || worldCollider->HasFlag(CollisionFlag::Destructable)) continue;
        if (!nearest || hit.distance < nearest->distance) nearest = &hit;
    }
    if (!nearest) return std::nullopt;
    // A slope of 45 degrees can be run up and is no obstacle; one of 70 or an upright wall is. A
    // normal that points down belongs to an underside and does not count.
    const bool isTooSteep = Angle(nearest->normal, kUp) > kWalkableSlope && nearest->normal.y >= 0;
    if (!isTooSteep) return std::nullopt;
    return *nearest;
}
