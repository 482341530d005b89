/*
 * Smashes, drops and restores the ice cubes, plateaus, icicles and platforms of the snow world.
 * Kill separates a player's smash, which brings reports and effects, from a call with a null
 * player, which does less or nothing. The icicle moves from Idle through Falling to Landed: Update
 * waits for the hero, Fall looks ahead with a ray, and Land sets it at rest. Breakable parts are
 * switched off in lists, and OnReset switches them on again.
 */
#include "worlds/snow/SnowPlatforms.h"

#include <algorithm>

#include "characters/pets/PlayerPenguin.h"
#include "engine/base/Random.h"
#include "engine/core/Time.h"
#include "game/effects/FXRef.h"
#include "level/entities/EntityRules.h"
#include "level/entities/WaterController.h"

REGISTER(Snow_IceCube);
REGISTER(Snow_IcePlateau);
REGISTER(Snow_Icesticle);
REGISTER(Snow_PenguinPlatform);
REGISTER(PenguinRampRelease);
REGISTER(Snow_FloatingPlatform);

using namespace EntityRules;

namespace {

/// Bananas in a cube that holds any.
constexpr int kIceCubeBananas = 5;

/// What a falling icicle's ray meets: the water, or something that is no entity, stops it.
bool CarriesWater(const Object* object) {
    // Climbs through the parents, because the collider that was hit may sit on a child of the
    // object that holds the component.
    for (; object; object = object->parent()) {
        if (object->GetComponent<WaterController>()) return true;
    }
    return false;
}

bool CarriesLevelEntity(const Object* object) {
    for (; object; object = object->parent()) {
        if (LevelEntity::Of(*object)) return true;
    }
    return false;
}

void SetAllSnowPartsActive(const std::vector<Ref<Object>>& objects, bool active) {
    for (auto part = objects.rbegin(); part != objects.rend(); ++part) {
        if (*part) (*part)->SetActive(active);
    }
}

}  // namespace

void Snow_IceCube::Kill(PlayableCharacter* player) {
    ObstacleStatic::Kill(player);
    // The cube breaks whatever the cause, but the report and the bananas need a player to go to.
    if (!player) return;
    Report(ObjectiveEvent::Destroy_IceCube);
    if (!containsBananas) return;
    player->AddPickup(kIceCubeBananas, fxPickup ? fxPickup->position() : position(), true);
    if (fxPickup) fxPickup->Play();
}

void Snow_IcePlateau::Kill(PlayableCharacter* player) {
    // Tested before the base call, so without a player the plateau doesn't break at all.
    if (!player) return;
    SpringPlatform::Kill(player);
    SetAllSnowPartsActive(disableOnPlayerHit, false);
    if (destroyEffects) destroyEffects->Play();
    Report(ObjectiveEvent::Destroy_IcePlateau);
}

void Snow_IcePlateau::OnReset() {
    SpringPlatform::OnReset();
    for (const Ref<Object>& part : disableOnPlayerHit) {
        if (part) part->SetActive(true);
    }
}

void Snow_Icesticle::OnLoaded(const LoadContext& context) {
    LevelEntity::OnLoaded(context);
    // Land uses the same distance as the resting height above the ground, so this also keeps a
    // landed icicle at least 1 above the ground object's position.
    groundCheckDistance = std::max(groundCheckDistance, 1.0f);
}

void Snow_Icesticle::OnCreate() {
    LevelEntity::OnCreate();
    layerMask = {Layer::Ground, Layer::GroundTraversable, Layer::Water};
}

void Snow_Icesticle::Update() {
    if (!fallObject) return;
    // A paused game stands still, and so does an icicle in it.
    const float deltaTime = Time::deltaTime();
    // Velocity is the distance moved in one call, with no time factor, so Fall would still lower
    // the icicle on a step of zero.
    if (deltaTime <= 0) return;
    switch (state) {
        case State::Idle:
            if (target && position().x - target->position().x < range) {
                state = State::Falling;
                velocity = kStartVelocity;
                Play3D("Snow_Icesticle_Fall", position());
            }
            break;
        case State::Falling: Fall(deltaTime); break;
        case State::Landed: break;
    }
}

void Snow_Icesticle::Fall(float deltaTime) {
    velocity += deltaTime * velocityIncrease;
    const Vec3 from = fallObject->position();
    // The ray reaches past this frame's move. With a check distance of 1 and a velocity of 0.4 it
    // is 1.4 long, so ground 1.3 below is caught now, before the step would bring it within 0.9.
    if (const auto hit = Physics::Raycast(from, kDown, groundCheckDistance + velocity, layerMask)) {
        const Object* ground = hit->collider ? &hit->collider->object() : nullptr;
        // Water stops the icicle even where it belongs to a level entity. Any other level entity
        // is passed to HitObject, and the fall goes on through it.
        if (ground && (CarriesWater(ground) || !CarriesLevelEntity(ground))) return Land(*ground);
        if (ground) HitObject();
    }
    fallObject->SetPosition(from + kDown * velocity);
}

void Snow_Icesticle::Land(const Object& ground) {
    state = State::Landed;
    const Vec3 at = fallObject->position();
    // Measured from the position of the ground object, not from the point the ray hit: for ground
    // at y 2 and a distance of 1, the icicle rests at 3.
    fallObject->SetPosition({at.x, ground.position().y + groundCheckDistance, at.z});
    if (FX_Landed) FX_Landed->Play();
    if (!SFX_Landed.empty()) Play3D(SFX_Landed, fallObject->position());
    SetAllSnowPartsActive(disableOnImpact, false);
}

void Snow_Icesticle::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    if (!player || !fallObject) return;
    Report(ObjectiveEvent::Destroy_Obstacle);
    Report(ObjectiveEvent::Destroy_ObstacleOrCrateOrBarrel);
    Report(ObjectiveEvent::Destroy_Stalactite);
    SetAllSnowPartsActive(disableOnPlayerHit, false);
    if (FX_Destroyed) FX_Destroyed->Play();
}

void Snow_Icesticle::OnReset() {
    LevelEntity::OnReset();
    state = State::Idle;
    velocity = 0;
    // Update needs this target to start a fall, so an icicle stays Idle until a reset has found
    // the hero.
    target = Game::player ? &Game::player->object() : nullptr;
    if (fallObject) {
        // Only fallObject moves in a fall, so zeroing its local position hangs it back where it
        // started.
        fallObject->SetLocalPosition({});
        if (FX_Landed) FX_Landed->Stop(true, ParticleStop::StopEmittingAndClear);
    }
    if (FX_Destroyed) FX_Destroyed->Stop(true, ParticleStop::StopEmittingAndClear);
    SetAllSnowPartsActive(disableOnPlayerHit, true);
    // Both lists are switched on, since a landing and a smash hide different ones and either may
    // have happened.
    SetAllSnowPartsActive(disableOnImpact, true);
    if (visuals) {
        visuals->SetLocalRotation(Euler(0, static_cast<float>(Random::Range(0, 360)), 0));
        Vec3 scale = visuals->localScale();
        scale.x = Random::Value() < 0.5f ? -std::abs(scale.x) : std::abs(scale.x);
        visuals->SetLocalScale(scale);
    }
}

void Snow_PenguinPlatform::Kill(PlayableCharacter* player) {
    // A call without a player is dropped before the base sees it, so only a player can break the
    // platform.
    if (player) ObstacleStatic::Kill(player);
}

void PenguinRampRelease::OnPlayerEnter(PlayableCharacter& player) {
    LevelEntity::OnPlayerEnter(player);
    if (auto* penguin = dynamic_cast<PlayerPenguin*>(&player)) penguin->ReleaseRamp();
}

void Snow_FloatingPlatform::OnPlayerEnter(PlayableCharacter& player) {
    Beach_FloatingPlatform::OnPlayerEnter(player);
    // The flag keeps Hit_IcePlatform to one report while the hero steps on and off, and it also
    // holds back Pass_IcePlatform later.
    if (interactedWithPlayer) return;
    interactedWithPlayer = true;
    Report(ObjectiveEvent::Hit_IcePlatform);
}

void Snow_FloatingPlatform::OnPlayerPassed(PlayableCharacter& player) {
    Beach_FloatingPlatform::OnPlayerPassed(player);
    if (!interactedWithPlayer) Report(ObjectiveEvent::Pass_IcePlatform);
}
