/*
 * Drives the underground hazards: a bat swarm and a skeleton that slow the hero, a thrown ball of
 * lava, a falling stalactite, and the strip of lava along the track. The track runs toward larger
 * x, so the hazards compare x positions to tell how near the hero is. OnReset returns each hazard
 * to rest and, where it tracks the hero, looks him up again; the update methods then move it on,
 * and contact reports objectives. The lava strip works apart from them, sinking its pieces
 * wherever a remembered boat segment lies.
 */
#include "worlds/underground/UndergroundHazards.h"

#include <array>

#include "characters/ghosts/PlayerZabuGhost.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "game/GameInfo.h"
#include "game/effects/FXRef.h"
#include "level/entities/EntityRules.h"
#include "level/entities/Teleport.h"
#include "level/entities/WaterController.h"
#include "level/generation/LevelSegment.h"

REGISTER(Underground_Bats);
REGISTER(Underground_Fireball);
REGISTER(Underground_Skeleton);
REGISTER(Underground_Stalactite);
REGISTER(Underground_LavaRepeating);

using namespace EntityRules;

namespace {

// Both names must match the bool parameters of the skeleton's animator.
const AnimationName kActivated{"Activated"};
const AnimationName kPlayerInRange{"PlayerInRange"};

constexpr float kBatSpeed = 10;    ///< How fast a bat flies after its smoothed goal, per second.
constexpr float kBatSteering = 5;  ///< How quickly its heading turns toward the goal.
// Within this many units of its goal a bat picks a new one.
constexpr float kBatCloseEnough = 0.5f;
constexpr float kSwarmFleeSpeed = 10;  ///< Units a second that a fleeing swarm drifts back along the track.

constexpr float kStalactiteStartSpeed = 0.15f;  ///< Units per step as it lets go.
constexpr float kStalactiteGravity = 0.7f;      ///< Added to the speed each second.
constexpr float kLavaBoneSunk = -25;            ///< A lowered piece of lava lies this far down.

// Null while there is no player, so whoever keeps the result tests it before use.
Object* HeroObject() {
    return Game::player ? &Game::player->object() : nullptr;
}

bool IsHeroReviving() {
    return Game::player && Game::player->CurrentState() == ZabuState::TransitionRevive;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------------

void Underground_Bats::OnCreate() {
    // The three lists run parallel to the bats by index. They must be sized before
    // SetStartPosition, because SetNewRandomTarget ignores an index beyond them.
    LevelEntity::OnCreate();
    targetPositions.assign(bats.size(), Vec3(0));
    directions.assign(bats.size(), Vec3(0));
    timers.assign(bats.size(), 0.0f);
    SetStartPosition();
}

// Bats and goals are scattered in a ball whose centre lies one radius above the swarm's origin.
// With a radius of 1 the heights run from 0 to 2, so no goal lies below the origin.
void Underground_Bats::SetStartPosition() {
    for (int i = 0; i < static_cast<int>(bats.size()); ++i) {
        if (bats[i]) bats[i]->SetLocalPosition(Random::InsideUnitSphere() * radius + Vec3(0, radius, 0));
        SetNewRandomTarget(i);
    }
}

void Underground_Bats::SetNewRandomTarget(int index) {
    if (index < 0 || index >= static_cast<int>(targetPositions.size())) return;
    targetPositions[index] = Random::InsideUnitSphere() * radius + Vec3(0, radius, 0);
    // The timer counts up from below zero and the goal expires at zero, so a goal lasts 0.2 to 0.4
    // seconds at most.
    timers[index] = Random::Range(-0.4f, -0.2f);
}

void Underground_Bats::Update() {
    // A paused game has no frame time, and a fleeing swarm must hang in the air with it.
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    for (int i = 0; i < static_cast<int>(bats.size()); ++i) {
        Object* bat = bats[i].get();
        if (!bat) continue;
        timers[i] += dt;
        // The heading eases toward the whole offset to the goal, not a unit vector, so a bat slows
        // as it closes in. At dt 0.02 it takes up 5 * 0.02 = a tenth of the difference; the clamp
        // keeps a long frame from overshooting.
        directions[i] += (targetPositions[i] - bat->localPosition() - directions[i]) * Clamp01(kBatSteering * dt);
        bat->SetLocalPosition(bat->localPosition() + directions[i] * kBatSpeed * dt);
        // Timeout or arrival, whichever comes first, brings a new goal, so a bat that cannot reach
        // its goal does not chase it for long.
        if (timers[i] >= 0) SetNewRandomTarget(i);
        if (Distance(bat->localPosition(), targetPositions[i]) < kBatCloseEnough) SetNewRandomTarget(i);
    }
    if (state == State::Flee) {
        SetLocalPosition(localPosition() + Vec3(-kSwarmFleeSpeed * Time::kFixedStep, 0, 0));
    } else if (state == State::CaughtPlayer) {
        // Counts how long the swarm has clung to the hero. Past followTime it flees, which also
        // ends the following in LateUpdate.
        timer += dt;
        if (timer > followTime) state = State::Flee;
    }
}

void Underground_Bats::LateUpdate() {
    if (state == State::CaughtPlayer && target) {
        // The catch timer doubles as the blend weight. At 0.25 seconds the swarm closes a quarter
        // of the remaining gap in a frame; from one second on it sits exactly on the hero until it
        // flees.
        SetPosition(Lerp(position(), target->position(), Clamp01(timer)));
    }
    for (const Ref<Object>& bat : bats) {
        if (!bat) continue;
        Vec3 local = bat->localPosition();
        // Keeps the bats off the floor, whatever their steering did. The radius must be at least
        // 0.325, or the lower bound would exceed the upper one.
        local.y = Clamp(local.y, 0.65f, 2 * radius);
        bat->SetLocalPosition(local);
    }
}

void Underground_Bats::OnPlayerEnter(PlayableCharacter& player) {
    LevelEntity::OnPlayerEnter(player);
    // Only an idle swarm reacts, so it slows the hero once until the next reset. An invulnerable
    // hero runs through and leaves it idle.
    if (state != State::Idle || player.isInvulnerable()) return;
    if (IsHero(player)) {
        Report(ObjectiveEvent::Hit_Bat);
        Report(ObjectiveEvent::Hit_Animal);
        Game::player->MoveSpeedMultiplier(*_config);
        Report(ObjectiveEvent::Hit_Slowdown);
        CaughtPlayer();
    } else if (IsGhostRunner(player)) {
        // A ghost is slowed without any report or change of state, so it does not use up the swarm
        // for the hero.
        if (auto* ghost = dynamic_cast<PlayerZabuGhost*>(&player)) ghost->MoveSpeedMultiplier(*_config);
    }
}

// Zeroing the timer starts both the clinging time and the blend toward the hero.
void Underground_Bats::CaughtPlayer() {
    state = State::CaughtPlayer;
    timer = 0;
    Play3D("Underground_Bat_Hit", position());
}

void Underground_Bats::OnReset() {
    LevelEntity::OnReset();
    timer = 0;
    state = State::Idle;
    target = HeroObject();
    // Undoes the drift from following and fleeing. The bats are placed in local space, so the
    // swarm itself has to be back at its spot.
    RestoreInitialPose();
    SetStartPosition();
}

// ---------------------------------------------------------------------------------------------------------------------

void Underground_Fireball::FixedUpdate() {
    const float dt = Time::kFixedStep;
    // Only x counts: with a range of 20, a ball at x 100 is thrown once the hero is past 80, at
    // whatever height he runs.
    if (state == State::Idle && target && position().x - target->position().x < range) {
        // No throw at a hero who is just being revived. The ball counts as spent, though with
        // `loop` it still comes after timeOut.
        if (IsHeroReviving()) {
            state = State::Done;
            return;
        }
        Triggered();
    }
    if (state == State::Triggered) {
        timer += dt;
        // The share of speed kept in this step. A drag of 0 keeps all of it, and the clamp stops a
        // very large drag from reversing the flight.
        const float k = Clamp01(1 - dt * drag);
        currentVelocity.x *= k;
        // Velocity changes before the position does. With the default throw of 16 upward, gravity
        // of -9.81 and no drag, the ball peaks after about 1.6 seconds, so the 2 second limit
        // falls on its way down.
        currentVelocity.y = (currentVelocity.y + dt * gravity * gravityMultiplier) * k;
        throwObject->SetLocalPosition(throwObject->localPosition() +
                                      Vec3(dt * currentVelocity.x, dt * currentVelocity.y, 0));
        if (timer >= timeAlive) {
            Explode();
        } else {
            CollisionCheck();
        }
    } else if (state == State::Done && loop) {
        // Explode and Done both leave the timer at zero, so the wait is counted from the end of
        // the last throw.
        timer += dt;
        if (timer >= timeOut) Triggered();
    }
}

void Underground_Fireball::CalculateVelocity(Vec2& velocity, float dt) const {
    const float k = Clamp01(1 - dt * drag);
    velocity.x *= k;
    velocity.y = (velocity.y + dt * gravity * gravityMultiplier) * k;
}

// Starts a throw from any state. It sets back everything the last one changed, including the
// visuals and collider that Explode turned off; a looping ball depends on that.
void Underground_Fireball::Triggered() {
    timer = 0;
    state = State::Triggered;
    currentVelocity = throwForce;
    throwObject->SetLocalPose(Vec3(0), Quat(1, 0, 0, 0), throwObject->localScale());
    PlayFx(FX_LavaOut);
    PlayFx(FX_Triggered);
    PlayFx(FX_TriggeredFire);
    if (visuals) visuals->SetActive(true);
    collider->SetEnabled(true);
}

// Returns true if this call ended the flight, by a burst or by sinking back into the lava. At most
// 16 overlapping colliders are looked at.
bool Underground_Fireball::CollisionCheck() {
    std::array<Collider*, 16> buffer{};
    const Vec3 scale = glm::abs(collider->object().worldScale());
    // The collider's radius is local, so it is scaled by the largest axis: 0.5 under a scale of
    // (1, 2, 1) tests a radius of 1. The absolute value allows for mirrored parents.
    const float radius = collider->radius() * std::max({scale.x, scale.y, scale.z});
    for (Collider* other :
         Physics::OverlapSphere(collider->object().TransformPoint(collider->center()), radius, buffer, collisionLM)) {
        if (state != State::Triggered) break;
        // Without this the ball would burst on its own collider or another part of this entity.
        if (other == collider.get() || other->object().IsWithin(object())) continue;
        if (other->layer() != Layer::Water) {
            Explode();
            return true;
        }
        // Rising out of the lava it passes through; falling back in, the throw is over.
        if (currentVelocity.y < 0) {
            Done();
            return true;
        }
    }
    return false;
}

// Runs the whole blast in one call: Exploded holds only while the victims are dealt with, then the
// state becomes Done.
void Underground_Fireball::Explode() {
    state = State::Exploded;
    timer = 0;
    PlayFx(FX_Explode);
    // The trail only stops emitting, so its last particles live out their time, while the fire
    // vanishes at once.
    if (FX_Triggered) FX_Triggered->Stop(true, ParticleStop::StopEmitting);
    StopFx(FX_TriggeredFire, ParticleStop::StopEmittingAndClear);
    if (visuals) visuals->SetActive(false);
    collider->SetEnabled(false);

    std::array<Collider*, 32> buffer{};
    // The blast is centred on the flying part, not on the entity's origin, which stays where the
    // throw began.
    const std::span<Collider*> found = Physics::OverlapSphere(throwObject->position(), explodeRadius, buffer);
    // The blast may kill what it reaches, so it decides on all of them first.
    std::vector<Ref<PlayableCharacter>> characters;
    std::vector<Ref<LevelEntity>> entities;
    for (Collider* other : found) {
        if (&other->object() == &object()) continue;
        if (auto* character = other->object().GetComponent<PlayableCharacter>()) {
            // A character with several colliders in reach is listed once, so it is hit once.
            if (std::ranges::find(characters, character, &Ref<PlayableCharacter>::get) == characters.end())
                characters.emplace_back(character);
        }
        // The collider may sit on a child of its entity, hence the search through the parents.
        // That search can also lead from the ball back to this entity, which is left out below.
        auto* entity = LevelEntity::Of(other->object());
        if (!entity) entity = other->object().GetComponentInParent<LevelEntity>();
        if (entity && entity != this && std::ranges::find(entities, entity, &Ref<LevelEntity>::get) == entities.end()) {
            entities.emplace_back(entity);
        }
    }
    for (const Ref<PlayableCharacter>& character : characters) {
        if (character && !character->isInvulnerable()) {
            character->TryKill(CollisionFlag::Hazard, this);
        }
    }
    // An earlier kill may have removed a later entry, so each reference is tested again. Passing
    // null credits no player: a stalactite caught in the blast reports no objectives.
    for (const Ref<LevelEntity>& entity : entities) {
        if (entity) entity->Kill(nullptr);
    }
    state = State::Done;
}

// Ends a throw without a blast, so nobody is hurt.
void Underground_Fireball::Done() {
    state = State::Done;
    timer = 0;
    PlayFx(FX_LavaIn);
    if (FX_Triggered) FX_Triggered->Stop(true, ParticleStop::StopEmitting);
    StopFx(FX_TriggeredFire, ParticleStop::StopEmittingAndClear);
    collider->SetEnabled(false);
}

void Underground_Fireball::OnPlayerEnter(PlayableCharacter& player) {
    LevelEntity::OnPlayerEnter(player);
    if (!IsHero(player)) return;
    // No state is checked, so the hero's touch bursts the ball whether or not it has been thrown.
    // The blast then decides whether he dies.
    Explode();
    Report(ObjectiveEvent::Destroy_Fireball);
}

void Underground_Fireball::OnReset() {
    LevelEntity::OnReset();
    state = State::Idle;
    timer = 0;
    target = HeroObject();
    currentVelocity = Vec2(0);
    throwObject->SetLocalPose(Vec3(0), Quat(1, 0, 0, 0), throwObject->localScale());
    for (FXRef* fx :
         {FX_LavaOut.get(), FX_LavaIn.get(), FX_Triggered.get(), FX_TriggeredFire.get(), FX_Explode.get()}) {
        StopFx(fx, ParticleStop::StopEmittingAndClear);
    }
    if (visuals) visuals->SetActive(true);
    collider->SetEnabled(true);
    // Has to stay last: the lines above clear the velocity, state and effects that Triggered sets.
    if (enterType == EnterType::AlwaysOn) Triggered();
}

void Underground_Fireball::DebugTest() {
    OnReset();
    Triggered();
}

// ---------------------------------------------------------------------------------------------------------------------

void Underground_Skeleton::Update() {
    const PlayerZabu* hero = Game::player;
    // Once set, the flag holds until OnReset, so the skeleton stirs once.
    if (!hero || _playerInRange) return;
    const Vec3 me = position();
    const Vec3 him = hero->position();
    // The reach grows with the run speed, so a faster hero is noticed from farther off.
    const float reach = reachRange * RunSpeed();
    // The hero must be level with the skeleton or above it, and not yet past. With the defaults
    // and a run speed of 1, a skeleton at x 50, y 0 stirs for a hero past x 40 whose height is
    // between 0 and 6.
    if (me.y <= him.y && me.x >= him.x && him.x > me.x - reach && him.y - 1 <= me.y + reachWidth) {
        _playerInRange = true;
        if (animator) animator->SetBool(kPlayerInRange, true);
    }
}

void Underground_Skeleton::OnPlayerEnter(PlayableCharacter& player) {
    LevelEntity::OnPlayerEnter(player);
    PlayFx(_fxHit);
    if (IsHero(player)) {
        // Set before the invulnerability test: an invulnerable hero still topples it and earns no
        // pass report, but is not slowed.
        interactedWithPlayer = true;
        if (animator) animator->SetBool(kActivated, true);
        Report(ObjectiveEvent::Hit_Skeleton);
        if (player.isInvulnerable()) return;
        Report(ObjectiveEvent::Hit_Slowdown);
        Game::player->MoveSpeedMultiplier(*_config);
    } else if (IsGhostRunner(player) && !player.isInvulnerable()) {
        if (auto* ghost = dynamic_cast<PlayerZabuGhost*>(&player)) ghost->MoveSpeedMultiplier(*_config);
    }
}

void Underground_Skeleton::OnPlayerPassed(PlayableCharacter& player) {
    LevelEntity::OnPlayerPassed(player);
    if (!interactedWithPlayer) Report(ObjectiveEvent::Pass_Skeleton);
}

void Underground_Skeleton::OnReset() {
    LevelEntity::OnReset();
    _playerInRange = false;
    if (animator) {
        // Both flags must be cleared, or the animator would keep its reaction from the last run.
        animator->SetBool(kActivated, false);
        animator->SetBool(kPlayerInRange, false);
    }
    if (_fxHit) _fxHit->Stop(true, ParticleStop::StopEmitting);
}

// ---------------------------------------------------------------------------------------------------------------------

void Underground_Stalactite::OnCreate() {
    LevelEntity::OnCreate();
    // The ray sees only these layers, so an entity on another layer does not slow the fall.
    layerMask = {Layer::Ground, Layer::GroundTraversable, Layer::Water};
}

void Underground_Stalactite::FixedUpdate() {
    if (state == State::Idle) {
        if (target && position().x - target->position().x < range) FallDown();
        return;
    }
    if (state != State::Falling) return;
    // The speed is in units per step, though gravity is given per second: with a step of 0.02
    // seconds each step adds 0.014 to it.
    velocity += Time::kFixedStep * kStalactiteGravity;
    std::array<CastHit, 8> hits;
    // The ray covers the resting height plus this step's fall, so a fast stalactite cannot skip a
    // thin floor. At a height of 1 and a speed of 0.3 it looks 1.3 down.
    for (const CastHit& hit :
         Physics::RaycastAll(fallObject->position(), Vec3(0, -1, 0), groundCheckDistance + velocity, hits, layerMask)) {
        if (!hit.collider) continue;
        Object& struck = hit.collider->object();
        if (struck.IsWithin(object())) continue;
        // Only ground, platforms and lava stop it; an entity in the way only slows it.
        if (struck.GetComponentInParent<WaterController>() || !struck.GetComponentInParent<LevelEntity>()) {
            // Returns before the move below, because HitGround has already put the part in its
            // final place.
            HitGround(struck);
            return;
        }
        // Cuts the speed by a quarter before this step's move, from 0.4 to 0.3 for instance, and
        // at most once a step.
        HitObject();
        break;
    }
    fallObject->SetLocalPosition(fallObject->localPosition() - Vec3(0, velocity, 0));
}

void Underground_Stalactite::FallDown() {
    state = State::Falling;
    velocity = kStalactiteStartSpeed;
    Play3D("Underground_Stalactite_Fall", position());
}

void Underground_Stalactite::HitGround(Object& hit) {
    state = State::Landed;
    Vec3 at = fallObject->position();
    // Rests on the struck object's origin, not the point the ray hit: an origin at y 3 and a
    // distance of 1 leave it at 4. Floors therefore need their origin at surface height.
    at.y = hit.position().y + groundCheckDistance;
    fallObject->SetPosition(at);
    PlayFx(FX_Landed);
    if (!SFX_Landed.isBlank()) Play3D(SFX_Landed, fallObject->position());
    SetActiveImpact(false);
}

void Underground_Stalactite::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    // Only a kill by a player reports objectives, hides the parts and plays the effect.
    if (!player) return;
    Report(ObjectiveEvent::Destroy_Obstacle);
    Report(ObjectiveEvent::Destroy_ObstacleOrCrateOrBarrel);
    Report(ObjectiveEvent::Destroy_Stalactite);
    SetActiveDestructables(false);
    PlayFx(FX_Destroyed);
}

void Underground_Stalactite::SetActiveDestructables(bool active) {
    for (const Ref<Object>& part : disableOnPlayerHit) {
        if (part) part->SetActive(active);
    }
}

void Underground_Stalactite::SetActiveImpact(bool active) {
    for (const Ref<Object>& part : disableOnImpact) {
        if (part) part->SetActive(active);
    }
}

void Underground_Stalactite::OnReset() {
    LevelEntity::OnReset();
    state = State::Idle;
    velocity = 0;
    target = HeroObject();
    fallObject->SetLocalPosition(Vec3(0));
    StopFx(FX_Landed, ParticleStop::StopEmittingAndClear);
    StopFx(FX_Destroyed, ParticleStop::StopEmittingAndClear);
    SetActiveDestructables(true);
    SetActiveImpact(true);
    // Only the random look follows, so anything that must be reset without visuals belongs above
    // this line.
    if (!visuals) return;
    visuals->SetLocalRotation(Euler(0, static_cast<float>(Random::Range(0, 360)), 0));
    Vec3 scale = visuals->localScale();
    // Mirrors the model at random for variety. Taking the absolute value first drops the sign left
    // by the previous reset, so the size stays the same.
    scale.x = Random::Range(0, 100) <= 50 ? -std::abs(scale.x) : std::abs(scale.x);
    visuals->SetLocalScale(scale);
}

// ---------------------------------------------------------------------------------------------------------------------

void Underground_LavaRepeating::OnCreate() {
    eventRegistration = ::LevelPlacedSegmentEvent::Register<&Underground_LavaRepeating::LevelPlacedSegmentEvent>(this);
}

void Underground_LavaRepeating::OnDestroy() {
    // Ends the subscription, so that no event calls into a destroyed component.
    eventRegistration.Unregister();
}

void Underground_LavaRepeating::LevelPlacedSegmentEvent(::LevelPlacedSegmentEvent& event) {
    LevelSegment* segment = event.levelSegment;
    // The flags must equal Teleport exactly; a segment with further flags set is passed over.
    if (!segment || segment->conditions.flags != LevelSegmentCondition::Flag::Teleport) return;
    // The boat is looked for among inactive objects too, since it may not be switched on yet when
    // its segment is placed.
    const auto* boat = segment->object().GetComponentInChildren<TeleportAnimation>(Search::IncludeInactive);
    if (!boat || boat->teleportToScene != SceneId::Level_Australia) return;
    // The last two boat segments are remembered, so the lava stays lowered under the earlier one
    // when the next is placed. Any before that are forgotten.
    levelSegmentPrev = levelSegmentCurrent;
    levelSegmentCurrent = segment;
}

void Underground_LavaRepeating::LateUpdate() {
    // A missing or inactive segment covers nothing. Both ends are exclusive, so a piece exactly on
    // a border stays up.
    const auto covers = [](const LevelSegment* segment, float x) {
        if (!segment || !segment->object().activeInHierarchy()) return false;
        return x > segment->position().x && x < segment->GetEndPos().x;
    };
    for (const Ref<Object>& bone : bones) {
        if (!bone) continue;
        const float x = bone->position().x;
        const bool lowered = covers(levelSegmentCurrent, x) || covers(levelSegmentPrev, x);
        // Decided afresh each frame, so a piece rises by itself once no segment covers it. With a
        // segment from x 120 to 160, the piece at 130 drops to -25 and the one at 170 stays at 0.
        bone->SetLocalPosition({0, lowered ? kLavaBoneSunk : 0, bone->localPosition().z});
    }
}
