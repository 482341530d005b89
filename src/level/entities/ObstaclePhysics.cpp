/*
 * Handles breakable bodies that may be stacked. Contacts record which obstacle holds this one up,
 * and Update watches that support and makes this one hop once it is gone. Kill disables the
 * entity, which is the sign the obstacle above looks for, and OnReset undoes the break and forgets
 * the support. The derived types add objective reports after the shared player handling and a
 * random look after the shared reset.
 */
#include "level/entities/ObstaclePhysics.h"

#include "characters/entities/LevelEntityConfig.h"
#include "characters/ghosts/PlayerZabuGhost.h"
#include "game/effects/FXRef.h"
#include "level/entities/EntityRules.h"
#include "level/entities/RollingObstacle.h"
#include "worlds/underground/UndergroundHazards.h"

REGISTER(ObstaclePhysics);
REGISTER(ObstaclePhysics_BananaCrate);
REGISTER(ObstaclePhysics_Barrel);
REGISTER(ObstaclePhysics_Boar);
REGISTER(ObstaclePhysics_Crate);
REGISTER(ObstaclePhysics_Kangaroo);

using namespace EntityRules;

namespace {

constexpr float kHopImpulse = 15;
constexpr float kRestingHeight = 0.5f;   ///< How far above the one below its origin must be.
constexpr float kRestingOverlap = 0.9f;  ///< Of its width, that the two may be apart sideways.

void Yaw(Object* visuals, float degrees) {
    if (visuals) visuals->SetLocalRotation(Euler(0, degrees, 0));
}

}  // namespace

void ObstaclePhysics::OnCreate() {
    LevelEntity::OnCreate();
    _fxDestroy->Stop(true, ParticleStop::StopEmitting);
    // Either component may be missing, so later uses of the body and the collider test for null.
    _rBody = GetComponent<RigidBody>();
    _collider = GetComponent<Collider>();
}

ObstaclePhysics* ObstaclePhysics::ObstacleOf(Object& object) {
    return object.GetComponentInParent<ObstaclePhysics>(Search::IncludeInactive);
}

void ObstaclePhysics::OnPlayerEnter(PlayableCharacter& player) {
    if (player.isGhostPet()) return;
    if (IsGhostRunner(player)) {
        // A ghost runner only stumbles on it: it stays whole, and pays him nothing.
        auto* ghost = dynamic_cast<PlayerZabuGhost*>(&player);
        if (ghost && _config) ghost->MoveSpeedMultiplier(*_config);
        return;
    }
    // An invulnerable player leaves it whole but still goes through the payment and slowdown
    // below.
    if (!player.isInvulnerable()) Kill(nullptr);
    if (_value > 0) {
        player.AddPickup(_value, player.position(), true);
        Play3D(_value > 1 ? "Pickup_Big" : "Pickup_Small", position());
    }
    // Only the hero is slowed, and not while he rolls, so a roll through it reports no slowdown
    // either.
    if (IsHero(player) && _config && Game::player->CurrentState() != ZabuState::Roll) {
        Game::player->MoveSpeedMultiplier(*_config);
        Report(ObjectiveEvent::Hit_Slowdown);
    }
}

void ObstaclePhysics::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    // Disabling the entity is what tells an obstacle resting on this one, through its Update, that
    // its support is gone.
    SetEnabled(false);
    if (_collider) _collider->SetEnabled(false);
    if (_rBody) _rBody->SetKinematic(true);
    ToggleDisableOnPlayerHit(false);
    _fxDestroy->Play();
}

void ObstaclePhysics::ToggleDisableOnPlayerHit(bool active) {
    for (Object* part : _disableOnPlayerHit) {
        if (part) part->SetActive(active);
    }
}

void ObstaclePhysics::OnLevelEntityEnter(LevelEntity& other) {
    // A snowball leaves it standing, so this test must come before the one that kills.
    if (dynamic_cast<RollingObstacle_Snowball*>(&other)) return;
    if (dynamic_cast<RollingObstacle*>(&other) || dynamic_cast<Underground_Stalactite*>(&other)) Kill(nullptr);
}

void ObstaclePhysics::OnReset() {
    LevelEntity::OnReset();
    SetEnabled(true);
    if (_collider) _collider->SetEnabled(true);
    ToggleDisableOnPlayerHit(true);
    _fxDestroy->Stop(true, ParticleStop::StopEmittingAndClear);
    if (_rBody) {
        // Through kinematic, so that its contacts start anew.
        _rBody->SetKinematic(true);
        _rBody->SetKinematic(false);
    }
    RestoreInitialPose();
    _obstacleBelow = nullptr;
    _lostObstacleBelow = false;
}

void ObstaclePhysics::OnContactStart(Object& other) {
    // A frozen body records no support and ignores further contacts until it is released.
    if (!_rBody || _rBody->isKinematic()) return;
    if (other.GetComponent<PlayableCharacter>()) {
        // Frozen on touch, so that the character does not shove it along. OnContactEnd releases
        // it.
        _rBody->SetKinematic(true);
        return;
    }
    const Vec3 own = position();
    const Vec3 below = other.position();
    const float width = _collider ? _collider->bounds().size().x : 1;
    // The other must be more than 0.5 lower and nearly in line. For a collider 2 wide the sideways
    // offset must be under 1.8, so a neighbour standing on the same ground is not taken for a
    // support.
    if (own.y - below.y <= kRestingHeight || std::abs(own.x - below.x) >= kRestingOverlap * width) return;
    ObstaclePhysics* support = ObstacleOf(other);
    if (!support || support == this) return;
    // Of two, the one further back holds it up.
    if (!_obstacleBelow || _obstacleBelow->position().x > support->position().x) _obstacleBelow = support;
}

void ObstaclePhysics::OnContactEnd(Object& other) {
    // Released only if the body is nearly still when the character leaves. Otherwise it stays
    // kinematic until a reset or a lost support.
    if (_rBody && _rBody->isKinematic() && other.GetComponent<PlayableCharacter>() && Length(_rBody->velocity()) < 1) {
        _rBody->SetKinematic(false);
    }
    if (_obstacleBelow && ObstacleOf(other) == _obstacleBelow.get()) _obstacleBelow = nullptr;
}

void ObstaclePhysics::Update() {
    // The flag lets it hop once per reset, even if the support stays gone.
    if (_lostObstacleBelow || !_obstacleBelow) return;
    // The last test carries the loss up a stack. When the lowest of three breaks, the middle one
    // hops and sets its flag, and the top one sees that flag and hops as well.
    if (!_obstacleBelow->enabled() || !_obstacleBelow->object().activeInHierarchy() ||
        _obstacleBelow->lostObstacleBelow()) {
        LostObstacleBelow();
    }
}

void ObstaclePhysics::LostObstacleBelow() {
    // Set before the body is tested, so that an obstacle without one still passes the loss on to
    // whatever rests on it.
    _lostObstacleBelow = true;
    if (!_rBody) return;
    // A kinematic body does not react to impulses, so it must be made dynamic before the push.
    _rBody->SetKinematic(false);
    _rBody->AddImpulse({0, kHopImpulse, 0});
}

void ObstaclePhysics_BananaCrate::OnPlayerEnter(PlayableCharacter& player) {
    ObstaclePhysics::OnPlayerEnter(player);
    if (!player.isGhost()) Report(ObjectiveEvent::Hit_BananaCrate);
}

void ObstaclePhysics_Barrel::OnPlayerEnter(PlayableCharacter& player) {
    ObstaclePhysics::OnPlayerEnter(player);
    if (!IsHero(player)) return;
    Report(ObjectiveEvent::Hit_Barrel);
    Report(ObjectiveEvent::Hit_CrateOrBarrel);
    Report(ObjectiveEvent::Destroy_ObstacleOrCrateOrBarrel);
}

void ObstaclePhysics_Barrel::OnReset() {
    ObstaclePhysics::OnReset();
    Yaw(_visuals, Random::Value() * 360);
}

void ObstaclePhysics_Barrel::OnPlayerPassed(PlayableCharacter&) {
    const Vec3 moved = localPosition() - initialLocalPosition;
    // The squared length is compared, so it counts as touched once it lies more than 0.1 from its
    // initial local position.
    if (Dot(moved, moved) > 0.01f) Report(ObjectiveEvent::Touched_Barrel);
}

void ObstaclePhysics_Boar::OnPlayerEnter(PlayableCharacter& player) {
    ObstaclePhysics::OnPlayerEnter(player);
    if (!player.isGhost()) Report(ObjectiveEvent::Destroy_BoarBlock);
}

void ObstaclePhysics_Boar::OnReset() {
    ObstaclePhysics::OnReset();
    RandomRotation();
}

void ObstaclePhysics_Boar::SetRandomStartRotation(bool random) {
    randomStartRotation = random;
    // Switching it on draws a new look at once. Switching it off keeps the present one, as
    // RandomRotation then returns early.
    RandomRotation();
}

void ObstaclePhysics_Boar::RandomRotation() {
    if (!randomStartRotation || !_visuals) return;
    Yaw(_visuals, 90.0f * Random::Range(0, 4));
    // Mirrors the model along x about half the time, which doubles the looks the quarter turns
    // give.
    _visuals->SetLocalScale({Random::Range(0, 100) <= 50 ? 1.0f : -1.0f, 1, 1});
}

void ObstaclePhysics_Crate::OnPlayerEnter(PlayableCharacter& player) {
    ObstaclePhysics::OnPlayerEnter(player);
    if (player.isGhost()) return;
    Report(ObjectiveEvent::Hit_Crate);
    Report(ObjectiveEvent::Hit_CrateOrBarrel);
    Report(ObjectiveEvent::Destroy_ObstacleOrCrateOrBarrel);
}

void ObstaclePhysics_Crate::OnReset() {
    ObstaclePhysics::OnReset();
    // A factor of 4 gives 360 degrees, which looks the same as 0.
    Yaw(_visuals, 90.0f * Random::Range(0, 5));
}

void ObstaclePhysics_Kangaroo::OnReset() {
    ObstaclePhysics::OnReset();
    if (!randomStartRotation || !_visuals) return;
    Yaw(_visuals, 90.0f * Random::Range(0, 4));
    _visuals->SetLocalScale({Random::Range(0, 100) <= 50 ? 1.0f : -1.0f, 1, 1});
}
