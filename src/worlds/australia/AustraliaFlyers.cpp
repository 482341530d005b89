/*
 * Decides what happens when a kangaroo meets something in the air: it may bounce, earn a reward or
 * ride time, and set off the matching effect. Each OnPlayerEnter first narrows the player to a
 * PlayerKangaroo, then uses BounceKangaroo, whose result has three cases: no bounce, an ordinary
 * one or a high one. Each OnReset calls the shared reset first and then puts back what contact
 * changed.
 */
#include "worlds/australia/AustraliaFlyers.h"

#include "characters/pets/PlayerKangaroo.h"
#include "data/perks/PerksManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "game/GameInfo.h"
#include "game/effects/FXRef.h"
#include "level/entities/EntityRules.h"

REGISTER(Australia_KangarooFlyer);
REGISTER(Australia_Bird);
REGISTER(Australia_BounceFlying);
REGISTER(Australia_FlyingObstacle);
REGISTER(Australia_FlyingTimeClock);
REGISTER(Australia_FlyingTimeObstacle);

using namespace EntityRules;

namespace {

const AnimationName kBirdIdle{"Idle"};
const AnimationName kBirdHitAbove{"HitAbove"};
const AnimationName kBirdHitBelow{"HitBelow"};

/// A tint drawn anywhere along the gradient, for the balloon and its bits when it pops.
void TintFlyer(const Gradient& gradient, Renderer* renderer, ParticleEmitter* particles) {
    // One draw serves both, so the burst matches the balloon it comes from.
    const Color tint = gradient.Evaluate(Random::Range(0.0f, 1.0f));
    if (renderer) renderer->SetColor("_BaseTint", tint);
    if (particles) particles->color.Fill(tint);
}

void LogNoKangaroo() {
    Log::Error("No kangaroo found on obstacle hit.");
}

}  // namespace

PlayerKangaroo* Australia_KangarooFlyer::AsKangaroo(PlayableCharacter& player) {
    // The type has to match exactly; a class derived from PlayerKangaroo gives null as well.
    return typeid(player) == typeid(PlayerKangaroo) ? static_cast<PlayerKangaroo*>(&player) : nullptr;
}

bool Australia_KangarooFlyer::FallingOrFluttering(const PlayerKangaroo& kangaroo) {
    return kangaroo.isFalling() || kangaroo.CurrentState() == KangarooState::Flutter;
}

std::optional<bool> Australia_KangarooFlyer::BounceKangaroo(PlayerKangaroo& kangaroo) {
    // An empty result means the kangaroo was neither falling nor fluttering. It is then not
    // bounced, and the perk is not asked.
    if (!FallingOrFluttering(kangaroo)) return std::nullopt;
    // A drop is always high, and spends no charge of the perk.
    const bool high = kangaroo.CurrentState() == KangarooState::JumpDown || TryHighJumpPerk();
    const float height = high ? _config->JumpHeightDashDown : _config->JumpHeight;
    // The height counts from the flyer, not from the kangaroo: for a bounce of 5 with the flyer at
    // 12 and the kangaroo at 10, 7 is passed on.
    kangaroo.ExternalJumpForce(height + (position().y - kangaroo.position().y));
    return high;
}

// ---- The pelican

void Australia_Bird::OnPlayerEnter(PlayableCharacter& player) {
    PlayerKangaroo* kangaroo = AsKangaroo(player);
    if (!kangaroo || kangaroo->isTransitioning()) return;
    // Tests whether there was a bounce at all; *high then tells which kind. An ordinary bounce
    // holds false and still takes this branch.
    if (const std::optional<bool> high = BounceKangaroo(*kangaroo)) {
        Report(ObjectiveEvent::Jump_Bird);
        animator->CrossFade(kBirdHitAbove, 0.1f);
        Play3D(*high ? "Australia_Pelican_Jump_High" : "Australia_Pelican_Jump", position());
    } else {
        animator->CrossFade(kBirdHitBelow, 0.1f);
        Play3D("Australia_Pelican_Hit", position());
    }
    if (kangaroo->superPunch && kangaroo->isPunching()) kangaroo->AddPickup(rewardForSuperPunch, position(), false);
    Report(ObjectiveEvent::Hit_Animal);
    PlayFx(FX_Hit);
    if (hasAFish) {
        if (P_Fish) P_Fish->Play();
        if (fish) fish->SetActive(false);
    }
}

void Australia_Bird::OnReset() {
    Australia_KangarooFlyer::OnReset();
    StopFx(FX_Hit, ParticleStop::StopEmittingAndClear);
    if (P_Fish) P_Fish->StopAndClear();
    animator->CrossFade(kBirdIdle, 0);
    // Drawn anew on each reset. The fish's visibility and the weight of animation layer 1 have to
    // follow the same flag.
    hasAFish = Random::Range(0, 100) > 50;
    if (fish) fish->SetActive(hasAFish);
    animator->SetLayerWeight(1, hasAFish ? 1 : 0);
}

// ---- The balloon

void Australia_BounceFlying::OnPlayerEnter(PlayableCharacter& player) {
    PlayerKangaroo* kangaroo = AsKangaroo(player);
    if (!kangaroo || kangaroo->isTransitioning()) return;
    if (const std::optional<bool> high = BounceKangaroo(*kangaroo)) {
        PlayFx(FX_Pop);
        visuals->SetActive(false);
        Report(ObjectiveEvent::Jump_BalloonKangaroo);
        if (*high) Report(ObjectiveEvent::Jump_BalloonKangaroo_High);
        Report(ObjectiveEvent::Destroy_BalloonAny);
    } else {
        shake.Kill();
        shake = Tweens::ShakeScale(visuals, 1, 0.8f, 8, 90);
        PlayFx(FX_Hit);
        Report(ObjectiveEvent::Hit_BalloonKangaroo);
    }
    // Kept apart from the bounce: a punch can pay even when the balloon was only shaken.
    if (kangaroo->isPunching()) {
        if (kangaroo->superPunch) kangaroo->AddPickup(rewardForSuperPunch, position(), false);
        if (kangaroo->getBoostFromObstacles && Game::info) Game::info->AddDash(0.1f);
    }
}

void Australia_BounceFlying::OnReset() {
    Australia_KangarooFlyer::OnReset();
    shake.Kill();
    visuals->SetActive(true);
    StopFx(FX_Hit, ParticleStop::StopEmittingAndClear);
    StopFx(FX_Pop, ParticleStop::StopEmittingAndClear);
    TintFlyer(color, meshRenderer.get(), pSystem.get());
}

// ---- The flying crate

void Australia_FlyingObstacle::OnPlayerEnter(PlayableCharacter& player) {
    PlayerKangaroo* kangaroo = AsKangaroo(player);
    if (!kangaroo) return LogNoKangaroo();
    const bool punching = kangaroo->isPunching();
    // Reward and effect are chosen in steps: plain contact, then a punch or a drop, then a super
    // punch. The super punch is tested first because it would also pass the second test.
    int reward = rewardForDefault;
    FXRef* effect = FX_Hit.get();
    if (kangaroo->superPunch && punching) {
        reward = rewardForSuperPunch, effect = FX_Destroy.get();
    } else if (punching || kangaroo->CurrentState() == KangarooState::JumpDown) {
        reward = rewardForAction, effect = FX_Destroy.get();
    }
    kangaroo->AddPickup(reward, position(), true);
    PlayFx(effect);
    // A kangaroo in transition still breaks the crate and is paid; it just gets no bounce.
    if (!kangaroo->isTransitioning()) BounceKangaroo(*kangaroo);
    visuals->SetActive(false);
    if (SFX_Propeller) SFX_Propeller->SetEnabled(false);
    Report(ObjectiveEvent::Hit_BananaCrate);
}

void Australia_FlyingObstacle::OnReset() {
    Australia_KangarooFlyer::OnReset();
    RestoreInitialPose();
    visuals->SetActive(true);
    if (SFX_Propeller) SFX_Propeller->SetEnabled(true);
}

// ---- The clock

void Australia_FlyingTimeClock::OnCreate() {
    Australia_KangarooFlyer::OnCreate();
    // Read on creation, after the shared set-up; with normal clocks turned off, the whole object
    // is deactivated.
    if (!PlayerKangaroo::spawnNormalClocks) object().SetActive(false);
}

void Australia_FlyingTimeClock::OnPlayerEnter(PlayableCharacter& player) {
    PlayerKangaroo* kangaroo = AsKangaroo(player);
    if (!kangaroo) return LogNoKangaroo();
    if (kangaroo->isTransitioning()) return;
    if (Game::info) ++Game::info->petRideTimeIncreaseCount;
    if (Game::audio) Game::audio->Play_2D("Pickup_KangarooClock");
    PlayFx(FX_Pop);
    // True for an ordinary bounce alone. An empty result does not equal false, so a kangaroo that
    // was not falling or fluttering causes no wobble, and neither does a high bounce.
    if (BounceKangaroo(*kangaroo) == false) {
        PlayFx(FX_Hit);
        wobble.Kill();
        wobble = Tweens::PunchRotation(obstacleRoot, {-60, 0, 0}, 2, 3, 1);
    }
}

void Australia_FlyingTimeClock::OnReset() {
    Australia_KangarooFlyer::OnReset();
    // Ended before the pose is restored, or the wobble would turn the root again.
    wobble.Kill();
    RestoreInitialPose();
}

// ---- The clock in the ice

void Australia_FlyingTimeObstacle::OnCreate() {
    Australia_KangarooFlyer::OnCreate();
    // Kept because a high bounce lets this body fall away under physics, and OnReset has to put it
    // back.
    initialLocalPositionObstaclePunch = obstaclePunch->object().localPosition();
    initialLocalRotationObstaclePunch = obstaclePunch->object().localRotation();
}

void Australia_FlyingTimeObstacle::OnPlayerEnter(PlayableCharacter& player) {
    PlayerKangaroo* kangaroo = AsKangaroo(player);
    if (!kangaroo) return LogNoKangaroo();
    if (kangaroo->isTransitioning()) return;
    // A punch is what earns the ride time. The bounce below is tested separately, so one contact
    // can give both.
    if (kangaroo->isPunching()) {
        if (Game::info) Game::info->petRideTimeIncreaseCount += kangaroo->config().timePickupMultiplier;
        visualsBalloon->SetActive(false);
        visualsPunch->SetActive(false);
        if (Game::audio) Game::audio->Play_2D("Pickup_KangarooClockIcecube");
        PlayFx(FX_Pop);
        PlayFx(FX_Destroy);
    }
    if (const std::optional<bool> high = BounceKangaroo(*kangaroo)) {
        if (!*high) {
            PlayFx(FX_Hit);
            shake.Kill();
            shake = Tweens::ShakeScale(visualsBalloon, 1, 0.8f, 8, 90);
            wobble.Kill();
            wobble = Tweens::PunchRotation(obstacleRoot, {-60, 0, 0}, 2, 3, 1);
        } else {
            // A high bounce pops the balloon and lets the body below drop. It stops being
            // kinematic first, so that the downward speed of 20 can move it.
            visualsBalloon->SetActive(false);
            obstaclePunch->SetKinematic(false);
            obstaclePunch->SetVelocity({0, -20, 0});
            PlayFx(FX_Pop);
        }
    }
    Report(ObjectiveEvent::Destroy_BalloonAny);
}

void Australia_FlyingTimeObstacle::OnReset() {
    Australia_KangarooFlyer::OnReset();
    wobble.Kill();
    shake.Kill();
    RestoreInitialPose();
    visualsBalloon->SetActive(true);
    visualsPunch->SetActive(true);
    // Made kinematic again before its pose is set, so that physics does not carry it on from
    // there.
    obstaclePunch->SetKinematic(true);
    obstaclePunch->object().SetLocalPosition(initialLocalPositionObstaclePunch);
    obstaclePunch->object().SetLocalRotation(initialLocalRotationObstaclePunch);
    TintFlyer(color, meshRenderer.get(), pSystem.get());
}
