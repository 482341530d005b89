/*
 * Breaks and restores obstacles that do not move. The base Kill hides the breakable parts, turns
 * off the solid colliders and plays the effect, and OnReset reverses this through the same helper.
 * The derived types call the base first and then add their reports, animation or parts. A null
 * player means that no character broke it, and the reports in Kill are then left out.
 */
#include "level/entities/ObstacleStatic.h"

#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "game/effects/FXRef.h"
#include "level/entities/EntityRules.h"
#include "level/entities/RollingObstacle.h"

REGISTER(ObstacleStatic);
REGISTER(ObstacleStatic_Animated);
REGISTER(ObstacleStatic_BeachStatue);
REGISTER(ObstacleStatic_Mine);
REGISTER(ObstacleStatic_Rock);
REGISTER(ObstacleStatic_Skull);
REGISTER(ObstacleStatic_Stalactite);
REGISTER(ObstacleBoarBlock);

using namespace EntityRules;

void ObstacleStatic::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    // Objectives count only a break that has a player behind it.
    if (isHazard() && player) {
        Report(ObjectiveEvent::Destroy_Obstacle);
        Report(ObjectiveEvent::Destroy_ObstacleOrCrateOrBarrel);
    }
    SetActiveDestructables(false);
    if (destroyEffects) destroyEffects->Play();
}

void ObstacleStatic::SetActiveDestructables(bool active) {
    for (auto part = disableOnPlayerHit.rbegin(); part != disableOnPlayerHit.rend(); ++part) {
        if (*part) (*part)->SetActive(active);
    }
    // Once smashed it stands in no one's way: the hero dashes on through where it was.
    for (Collider* collider : object().GetComponents<Collider>()) {
        // Triggers are left as they are, so whatever relies on them still works after the break.
        if (!collider->isTrigger()) collider->SetEnabled(active);
    }
}

void ObstacleStatic::OnLevelEntityEnter(LevelEntity& other) {
    // In a meeting with a rolling obstacle it is the roller that breaks, and this one stands.
    if (auto* roller = dynamic_cast<RollingObstacle*>(&other)) roller->Kill(nullptr);
}

void ObstacleStatic::OnReset() {
    LevelEntity::OnReset();
    SetActiveDestructables(true);
    // A squared length under 1e-10 counts as zero and keeps the model's present rotation. A range
    // of (0, 360) would give it a fresh yaw at each reset.
    if (visuals && Dot(randomRotationVisuals, randomRotationVisuals) >= 1e-10f) {
        const float yaw = Random::Range(randomRotationVisuals.x, randomRotationVisuals.y);
        visuals->SetLocalRotation(Euler(0, yaw, 0));
    }
    if (destroyEffects) destroyEffects->Stop(true, ParticleStop::StopEmittingAndClear);
}

void ObstacleStatic_Animated::Kill(PlayableCharacter* player) {
    ObstacleStatic::Kill(player);
    animationController->SetBool(AnimationName(triggered), true);
}

void ObstacleStatic_Animated::OnReset() {
    ObstacleStatic::OnReset();
    // Cleared again so that the next Kill finds the flag down and can raise it anew.
    animationController->SetBool(AnimationName(triggered), false);
}

void ObstacleStatic_BeachStatue::Kill(PlayableCharacter* player) {
    ObstacleStatic::Kill(player);
    if (player) Report(ObjectiveEvent::Destroy_BeachStatue);
}

void ObstacleStatic_BeachStatue::OnPlayerPassed(PlayableCharacter&) {
    // The character is not looked at, so a pass by anyone is reported.
    Report(ObjectiveEvent::Pass_BeachStatue);
}

void ObstacleStatic_Mine::Kill(PlayableCharacter* player) {
    ObstacleStatic::Kill(player);
    if (!player) return;
    Report(ObjectiveEvent::Destroy_Obstacle);
    Report(ObjectiveEvent::Destroy_Mine);
}

void ObstacleStatic_Mine::OnReset() {
    ObstacleStatic::OnReset();
    // A phase of its own for each mine, so that a group of them does not blink in unison.
    randomTimerOffset = Random::Range(0.0f, kPi);
}

void ObstacleStatic_Mine::Update() {
    static constexpr float kBlinkRate = 8;  // Radians per second.
    // The negative half of the sine is clamped to 0, so the mine is dark for half of each cycle.
    // At 8 radians per second a cycle lasts about 0.79 seconds, and the glow peaks at 1.5.
    const float glow = 1.5f * Clamp01(std::sin(Time::time() * kBlinkRate + randomTimerOffset));
    renderer->SetColor("_EmissionColor", Color(glow, 0, 0, glow));
}

void ObstacleStatic_Rock::Kill(PlayableCharacter* player) {
    ObstacleStatic::Kill(player);
    if (player) Report(ObjectiveEvent::Destroy_Rock);
}

void ObstacleStatic_Skull::Kill(PlayableCharacter* player) {
    ObstacleStatic::Kill(player);
    if (player) Report(ObjectiveEvent::Destroy_DinoSkull);
}

void ObstacleStatic_Skull::OnPlayerPassed(PlayableCharacter&) {
    Report(ObjectiveEvent::Pass_DinoSkull);
}

void ObstacleStatic_Stalactite::OnPlayerEnter(PlayableCharacter& player) {
    if (!IsHero(player)) return;
    for (int i = 0; i < static_cast<int>(colliders.size()); ++i) {
        if (!colliders[i] || !player.GetHitInfo(colliders[i], player.velocity())) continue;
        // Must be stored before Kill, which uses it to choose where the break begins. The first
        // collider in list order that reports a hit decides, and the rest are not tested.
        collisionHitIndex = i;
        Kill(&player);
        return;
    }
}

void ObstacleStatic_Stalactite::Kill(PlayableCharacter* player) {
    ObstacleStatic::Kill(player);
    if (player) Report(ObjectiveEvent::Destroy_StalactiteStatic);
    // Broken by anything but the hero, it goes as a whole, from part 0.
    if (!player || !IsHero(*player)) collisionHitIndex = 0;
    // Before any contact test the index is still -1, and every part goes.
    for (int i = std::max(collisionHitIndex, 0); i < static_cast<int>(colliders.size()); ++i) {
        // With five colliders and a hit on index 2, parts 2, 3 and 4 go while 0 and 1 stay. The
        // part and effect lists may be shorter than the collider list, hence the size checks
        // below.
        if (colliders[i]) colliders[i]->object().SetActive(false);
        if (i < static_cast<int>(parts.size()) && parts[i]) parts[i]->SetActive(false);
        if (i < static_cast<int>(destroyFX.size()) && destroyFX[i]) destroyFX[i]->Play();
    }
}

void ObstacleStatic_Stalactite::OnReset() {
    ObstacleStatic::OnReset();
    // Forgets the last hit, or a later Kill without a contact test could start halfway along.
    collisionHitIndex = -1;
    if (visuals) visuals->SetLocalScale({Random::Range(0, 100) <= 50 ? 1.0f : -1.0f, 1, 1});
    for (Collider* collider : colliders) {
        if (collider) collider->object().SetActive(true);
    }
    for (Object* part : parts) {
        if (part) part->SetActive(true);
    }
    for (FXRef* fx : destroyFX) {
        if (fx) fx->Stop(true, ParticleStop::StopEmittingAndClear);
    }
}

void ObstacleBoarBlock::Kill(PlayableCharacter* player) {
    ObstacleStatic::Kill(player);
    // The mount is tested for null before its state is read, and a ghost on a boar does not count.
    if (player && player->mount() && player->mount()->riderState == ZabuState::RideBoar && !player->isGhost()) {
        Report(ObjectiveEvent::Destroy_BoarBlock);
    }
}
