/*
 * Joins plain ledges to their left neighbours and decorates them, and runs the crumbling of brick
 * ledges. A plain ledge does its work on reset, then places its props from a sequence. A breakable
 * one, once started, widens `boundsDestroy` each fixed step; bricks inside it begin to fall,
 * collision boxes inside it are switched off, and a zone that passes an edge starts the ledge on
 * that side. A brick's kinematic flag doubles as the mark that it has not fallen yet, so creation
 * and reset both set it.
 */
#include "level/entities/LevelPlatform.h"

#include "characters/entities/WorldCollider.h"
#include "engine/physics/RigidBody.h"
#include "foundation/ListExtensions.h"
#include "game/effects/FXRef.h"
#include "level/entities/EntityRules.h"
#include "level/pools/ObjectPooler.h"

REGISTER(LevelPlatform);
REGISTER(LevelPlatformBreakable);

using namespace EntityRules;

namespace {

constexpr int kNeighbourHits = 32;
constexpr float kNeighbourReach = 0.2f;
constexpr float kPropSpacing = 5;
constexpr float kZoneStartWidth = 4;

}  // namespace

// The start piece is the ledge's open left end, so closing the start hides it.
void LevelPlatform::SetStartClosed(bool closed) {
    if (startPiece) startPiece->SetActive(!closed);
}

// A closed end shows the end piece; an open one shows the centre piece instead, to run on into the
// next ledge.
void LevelPlatform::SetEndClosed(bool closed) {
    if (centerPiece) centerPiece->SetActive(!closed);
    if (endPiece) endPiece->SetActive(closed);
}

// Casts from 0.1 inside the ledge's origin to 0.1 left of it, on its own layer only. A ledge found
// there has its end opened as a side effect. Since a ledge's own reset closes its end, the left
// one has to be reset before the right one for the join to last.
bool LevelPlatform::CheckForNeighbour() {
    std::array<CastHit, kNeighbourHits> hits;
    const Vec3 origin = position() + Vec3(0.1f, 0, 0);
    for (const CastHit& hit :
         Physics::RaycastAll(origin, -kRight, kNeighbourReach, hits, LayerMask(object().layer()))) {
        if (!hit.collider) continue;
        Object& other = hit.collider->object();
        if (!other.parent()) continue;
        auto* neighbour = other.GetComponentInParent<LevelPlatform>(Search::IncludeInactive);
        if (!neighbour || neighbour == this) continue;
        neighbour->SetEndClosed(false);
        return true;
    }
    return false;
}

void LevelPlatform::OnReset() {
    LevelObject::OnReset();
    SetEndClosed(true);
    // A ledge used again where nothing touches it shows its start, whatever it joined before.
    SetStartClosed(CheckForNeighbour());
    // An inactive ledge still settles its ends but grows nothing.
    if (object().activeInHierarchy()) StartSequence(SpawnProps());
}

void LevelPlatform::ReadProps() const {
    // The result is dropped on purpose: asking for the prototype is what reads it.
    for (const Prop& choice : props) choice.prop.prototype();
}

Sequence LevelPlatform::SpawnProps() {
    // Scale and position are read a frame after the reset, not as they stood during it.
    co_await NextFrame();
    // The props are only looks: they draw on the looks' stream, so that a ledge's plants never change how a run goes.
    const int slots = static_cast<int>(localScale().x * 2);
    // A ledge with an x scale of 3 has 6 slots, at 2.5, 7.5 and so on up to 27.5 from its origin.
    // Each slot is drawn for separately, so gaps fall at random.
    for (int i = 0; i < slots; ++i) {
        if (Random::looks.Range(0, 100) >= spawningPercentage) continue;
        const int pick = Tavrin::ListExtensions::GetRandomWeightedIndex(props, Random::looks);
        const Object* prop = pick < 0 ? nullptr : props[pick].prop.prototype();
        // A negative pick, an empty prototype or an absent pooler leaves the slot bare.
        ObjectPooler* pooler = prop ? Game::objectPooler.find() : nullptr;
        if (pooler) pooler->InstanceDeco(*prop, position() + Vec3(2.5f + kPropSpacing * i, 0, 0), Quat(1, 0, 0, 0));
    }
}

void LevelPlatformBreakable::OnCreate() {
    LevelEntity::OnCreate();
    triggerBox = GetComponent<BoxCollider>();
    layerMask = LayerMask(object().layer());
    startPoses.clear();
    for (RigidBody* brick : brickBodies) {
        // An empty brick gets a placeholder pose, so that `startPoses` and `brickBodies` keep the
        // same indices for the reset.
        startPoses.push_back(brick ? Pose{brick->localPosition(), brick->localRotation(), brick->localScale()}
                                   : Pose{Vec3(0), Quat(1, 0, 0, 0), Vec3(1)});
        if (brick) brick->SetKinematic(true);
    }
    // A divisor of the hero's speed in `CalculateGrowSpeed`: the smaller it is, the faster the
    // zone grows.
    destructionSpeed = triggeredByWalking ? 0.9f : 3;
}

void LevelPlatformBreakable::Start() {
    FindNeighbours();
}

// Runs its search once and keeps the result across resets. Each ray starts 0.1 inside an edge and
// reaches 0.2, so it finds a ledge no more than 0.1 away; starting inside is why hits on this
// ledge itself are skipped.
void LevelPlatformBreakable::FindNeighbours() {
    if (neighboursFound || !triggerBox) return;
    neighboursFound = true;
    const Bounds box = triggerBox->bounds();
    std::array<CastHit, kNeighbourHits> hits;
    auto look = [&](Vec3 from, Vec3 direction) {
        LevelPlatformBreakable* found = nullptr;
        for (const CastHit& hit : Physics::RaycastAll(from, direction, kNeighbourReach, hits, layerMask)) {
            if (!hit.collider) continue;
            auto* other = hit.collider->object().GetComponent<LevelPlatformBreakable>();
            if (other && other != this) found = other;
        }
        return found;
    };
    leftNeighbour = look({box.min().x + 0.1f, box.center.y, box.center.z}, -kRight);
    rightNeighbour = look({box.max().x - 0.1f, box.center.y, box.center.z}, kRight);
}

// Only x counts, edges included; height and depth play no part in what crumbles.
bool LevelPlatformBreakable::InZone(float x) const {
    return x >= boundsDestroy.min().x && x <= boundsDestroy.max().x;
}

void LevelPlatformBreakable::OnPlayerEnter(PlayableCharacter& player) {
    LevelEntity::OnPlayerEnter(player);
    if (!IsHero(player) || state != State::Idle) return;
    // Entering breaks the ledge only when he comes down on it with a jump down; walking is handled
    // in `OnPlayerUpdate`.
    if (Game::player->isJumpingDown()) StartDestroyOverTime(player.position().x, 5);
}

void LevelPlatformBreakable::OnPlayerUpdate(PlayableCharacter& player) {
    LevelEntity::OnPlayerUpdate(player);
    if (!IsHero(player) || state != State::Idle) return;
    if (triggeredByWalking) StartDestroyOverTime(player.position().x, 5);
}

void LevelPlatformBreakable::StartDestroyOverTime(float centerX, float impactForce) {
    // Only an idle ledge starts, so two neighbours cannot keep setting each other off.
    if (state != State::Idle || !triggerBox) return;
    state = State::DestroyOverTime;
    const Bounds box = triggerBox->bounds();
    // Bounds hold half sizes, so a start at x = 10 gives a zone from 8 to 12.
    boundsDestroy = {{centerX, box.center.y, box.center.z}, Vec3(kZoneStartWidth, box.size().y, box.size().z) * 0.5f};
    for (RigidBody* brick : brickBodies) {
        if (!brick || !brick->isKinematic() || !InZone(brick->position().x)) continue;
        // The upward throw scales with the impact; an impact of 0 leaves just the random push, and
        // no impact sound below.
        const Vec3 force =
            Random::OnUnitSphere() + kUp * std::abs(impactForce) * static_cast<float>(Random::Range(2, 4));
        const Vec3 torque = Random::InsideUnitSphere() * static_cast<float>(Random::Range(-5, 5));
        brickSequences.push_back(StartSequence(FallingBrick(*brick, force, torque)));
    }
    if (impactForce > 0 && !SFX_Impact.isBlank()) Play3D(SFX_Impact, boundsDestroy.center, impactForce / 10);
}

void LevelPlatformBreakable::CalculateGrowSpeed() {
    const float heroSpeed = Game::player ? Game::player->velocity().x : 0;
    // Growth is per step. The floor of 2 units a second keeps the zone growing when the hero
    // stands still, runs back or is absent. At 0.18 per step a walked-on ledge grows 0.18 / 0.9 =
    // 0.2, and any other 0.18 / 3 * 5 = 0.3.
    growSpeed = std::max(heroSpeed / destructionSpeed, 2 * Time::kFixedStep);
    if (!triggeredByWalking) growSpeed *= 5;
}

void LevelPlatformBreakable::RefreshCollisionBoxes() {
    if (collisionBoxes.size() < worldColliders.size()) collisionBoxes.resize(worldColliders.size());
    for (size_t i = 0; i < collisionBoxes.size(); ++i) {
        // Only empty slots are filled, from the world collider of the same index, so a box set by
        // content stays.
        if (!collisionBoxes[i] && i < worldColliders.size() && worldColliders[i]) {
            collisionBoxes[i] = worldColliders[i]->GetComponent<BoxCollider>();
        }
    }
}

void LevelPlatformBreakable::FixedUpdate() {
    // The zone opens around the hero, who may still be short of the ledge, and has to grow until
    // it reaches the bricks.
    if (state == State::Idle && triggeredByRange && Game::player && position().x - Game::player->position().x < range) {
        StartDestroyOverTime(Game::player->position().x, 0);
    }
    if (state != State::DestroyOverTime || !triggerBox) return;

    CalculateGrowSpeed();
    // Half goes to each side, so the width grows by `growSpeed`.
    boundsDestroy.extents.x += growSpeed * 0.5f;
    for (RigidBody* brick : brickBodies) {
        if (!brick || !brick->isKinematic() || !InZone(brick->position().x)) continue;
        const Vec3 force = Random::OnUnitSphere() + kUp * Random::Range(-2.0f, 1.0f);
        const Vec3 torque = Random::InsideUnitSphere() * static_cast<float>(Random::Range(-5, 5));
        brickSequences.push_back(StartSequence(FallingBrick(*brick, force, torque)));
    }
    RefreshCollisionBoxes();
    for (BoxCollider* box : collisionBoxes) {
        if (box && box->object().activeSelf() && InZone(box->position().x)) box->object().SetActive(false);
    }

    const Bounds box = triggerBox->bounds();
    const bool pastRight = boundsDestroy.max().x > box.max().x;
    const bool pastLeft = boundsDestroy.min().x < box.min().x;
    // Repeated each step until both edges are passed, which does nothing to a neighbour already
    // crumbling. For a ledge from 0 to 10, the right one starts at 10, with a zone from 8 to 12.
    if (pastRight && rightNeighbour) rightNeighbour->StartDestroyOverTime(box.max().x, 0);
    if (pastLeft && leftNeighbour) leftNeighbour->StartDestroyOverTime(box.min().x, 0);
    if (pastRight && pastLeft) state = State::Destroyed;
}

Sequence LevelPlatformBreakable::FallingBrick(RigidBody& brick, Vec3 force, Vec3 torque) {
    // Held by a `Ref` because the sequence outlives the call; it is tested again after each wait,
    // in case the brick has gone.
    Ref<RigidBody> body = &brick;
    // Freed first, since a kinematic body does not respond to impulses.
    body->SetKinematic(false);
    body->AddImpulse(force);
    body->AddTorqueImpulse(torque);
    if (!SFX_Collapse.isBlank()) Play3D(SFX_Collapse, body->position());
    if (FX_Collapse) {
        // The bricks share one effect, which is moved to whichever began to fall last.
        FX_Collapse->SetPosition(body->position());
        FX_Collapse->Play();
    }
    co_await WaitSeconds(Random::Range(0.3f, 0.4f));
    // As a rate, this makes the shrinking last between a quarter and half a second.
    const float speed = Random::Range(2.0f, 4.0f);
    const Vec3 from = body ? body->localScale() : Vec3(0);
    for (float t = 0; body && t < 1;) {
        t += Time::deltaTime() * speed;
        body->SetLocalScale(Lerp(from, Vec3(0), Clamp01(t)));
        co_await NextFrame();
    }
    if (body) body->SetLocalScale(Vec3(0));
}

void LevelPlatformBreakable::OnReset() {
    LevelEntity::OnReset();
    // Stopped before the bricks are put back, or a running sequence would go on shrinking a
    // restored brick.
    for (SequenceHandle& running : brickSequences) running.Stop();
    brickSequences.clear();
    state = State::Idle;
    target = Game::player ? &Game::player->object() : nullptr;
    if (FX_Collapse) FX_Collapse->Stop(true, ParticleStop::StopEmittingAndClear);
    RefreshCollisionBoxes();
    for (BoxCollider* box : collisionBoxes) {
        if (box) box->object().SetActive(true);
    }
    for (size_t i = 0; i < brickBodies.size() && i < startPoses.size(); ++i) {
        RigidBody* brick = brickBodies[i];
        if (!brick) continue;
        brick->SetKinematic(true);
        // Up to a twentieth of the way to a random rotation, so the bricks lie a little
        // differently after each reset; place and scale are exact.
        const Quat tilted = Slerp(startPoses[i].rotation, Random::Rotation(), Random::Range(0.0f, 0.05f));
        brick->object().SetLocalPose(startPoses[i].position, tilted, startPoses[i].scale);
    }
}
