/*
 * Moves, bounces and resets the rollers that the hero sends forward. Each fixed step runs the base
 * part, then the idle, rolling and falling stages in that order, steered by the shared `state`,
 * `moveSpeed` and `fallVelocity`. The ball and the armadillo decide when they wake, what his touch
 * does and what they report. Signs matter throughout: a negative `moveSpeed` goes forward toward
 * +x, and a negative `fallVelocity` goes up. A kick overwrites `moveSpeed`, so the value saved at
 * creation is put back on reset.
 */
#include "level/entities/KickedRollers.h"

#include "engine/animation/Animator.h"
#include "game/effects/FXRef.h"
#include "level/entities/EntityRules.h"
#include "level/entities/ObstacleStatic.h"
#include "level/entities/WaterController.h"
#include "level/generation/LevelSegment.h"
#include "worlds/beach/BeachCrab.h"

REGISTER(RollingObstacle_Beachball);
REGISTER(RollingObstacle_Armadillo);

using namespace EntityRules;

namespace {

constexpr float kRollerKickThrow = -0.425f;      ///< Upward, per step, as the kick sends it off.
constexpr float kRollerKickSpeedFactor = -1.5f;  ///< Of the hero's base speed: forward, and faster than he runs.
constexpr float kRollerOffTrackHop = -0.175f;    ///< A little hop once it has drifted off the track.
constexpr float kRollerDriftPerSecond = 2;       ///< Along +z, past its segment's end.

}  // namespace

void KickedRoller::OnCreate() {
    RollingObstacle::OnCreate();
    startMoveSpeed = moveSpeed;
}

bool KickedRoller::IsBeyondSegment() const {
    // A roller with no segment above it counts as not beyond, so it never drifts.
    const LevelSegment* segment = object().GetComponentInParent<LevelSegment>();
    return segment && position().x > segment->position().x + segment->endPos;
}

void KickedRoller::FixedUpdate() {
    RollingObstacle::FixedUpdate();
    // The state is tested again below, so a change to rolling made here takes effect in this same
    // step.
    if (state == State::Idle) IdleStep();
    CastHit hit;
    if (state == State::Rolling) {
        if (GroundDetect(hit)) {
            Move(hit);
            Rotate(1);
        } else {
            FX_Rolling->Stop(true, ParticleStop::StopEmitting);
            Fall();
            if (localPosition().z > 1) fallVelocity = kRollerOffTrackHop;
        }
    }
    FallingStep();
    if ((state == State::Rolling || state == State::Falling) && IsBeyondSegment()) {
        ZSpeed = kRollerDriftPerSecond * Time::kFixedStep;
    }
}

void KickedRoller::Land() {
    RollingObstacle::Land();
    // Upward and very slow landings get no squash, no effect and no added rebound.
    if (fallVelocity < 0.1f) return;
    FX_Land->Play();
    scalingObject->SetLocalScale(Vec3(1));
    const float v = fallVelocity;
    // The next roll step turns this into a rebound of three quarters of the landing speed.
    fallVelocity = v * 1.5f;

    bounce.Kill();
    // A landing at 0.5 stretches it to 1.35 wide and 1 / 1.35, about 0.74, high; from 1 upward the
    // squash stays at 1.5.
    const float squash = 1.2f + 0.3f * std::min(v, 1.0f);
    auto apply = [this](float s) { scalingObject->SetLocalScale(Vec3(s, 1 / s, 1)); };
    bounce = Tweens::Group(this)
                 .Append(Tweens::Between(this, 1.0f, squash, 0.1f, apply).WithEase(Ease::OutQuad))
                 .Append(Tweens::Between(this, squash, 1.0f, 0.5f, apply).WithEase(Ease::OutElastic, 2, 0.5f));
}

void KickedRoller::Triggered() {
    RollingObstacle::Triggered();
    FX_Rolling->Play();
}

void KickedRoller::Destroy() {
    RollingObstacle::Destroy();
    state = State::Destroyed;
    FX_Destroy->Play();
    FX_Rolling->Stop(true, ParticleStop::StopEmitting);
    rotatingObject->SetActive(false);
}

void KickedRoller::OnReset() {
    RollingObstacle::OnReset();
    state = State::Idle;
    // Killed before the scale is set below, or the tween would go on writing its own.
    bounce.Kill();
    for (FXRef* fx : {FX_Rolling.get(), FX_Destroy.get(), FX_Land.get()}) {
        fx->Stop(true, ParticleStop::StopEmittingAndClear);
    }
    ZSpeed = 0;
    moveSpeed = startMoveSpeed;
    scalingObject->SetLocalScale(Vec3(1));
}

void RollingObstacle_Beachball::IdleStep() {
    // The distance is signed, so a ball that is already behind him also counts as in range.
    if (!triggerByZabu && target && position().x - target->position().x < range) Triggered();
}

void RollingObstacle_Beachball::OnPlayerEnter(PlayableCharacter& player) {
    if (!IsHero(player) || hitByPlayer) return;
    const Vec3 velocity = player.velocity();
    // A hero who hardly moves gives no direction to cast along; leaving before `hitByPlayer` is
    // set lets a later touch still count.
    if (LengthSquared(velocity) < 1e-10f) return;
    hitByPlayer = true;
    state = State::Rolling;
    raycastHit = player.GetHitInfo(sphereCollider.get(), velocity);
    // A kick from the side or from above lets it roll at him at its own speed.
    if (raycastHit) {
        // The hero's speed is per step and is turned into one per second: at a step of 0.02 s, 0.2
        // becomes 10, and the factor makes it -15.
        moveSpeed = player.baseMoveSpeed() / Time::kFixedStep * kRollerKickSpeedFactor;
        fallVelocity = kRollerKickThrow;
        FX_Land->Play();
    }
    Report(ObjectiveEvent::Hit_Beachball);
    Report(ObjectiveEvent::DoLeasureActivity);
}

void RollingObstacle_Beachball::OnLevelEntityEnter(LevelEntity& other) {
    auto* crab = other.object().GetComponent<Beach_Crab>();
    if (!crab) return;
    crab->Kill(nullptr);
    Report(ObjectiveEvent::Destroy_Crab);
    Report(ObjectiveEvent::Destroy_CrabWithBeachball);
}

void RollingObstacle_Beachball::OnPlayerPassed(PlayableCharacter&) {
    // Counts only a ball he left alone; one that is rolling or falling is no longer idle.
    if (state == State::Idle) Report(ObjectiveEvent::Pass_Beachball);
}

void RollingObstacle_Beachball::OnReset() {
    KickedRoller::OnReset();
    hitByPlayer = false;
}

void RollingObstacle_Armadillo::IdleStep() {
    if (!target || position().x - target->position().x >= range) return;
    animationController->Play(rollUpAnimHash, 0);
    if (isRolledUp) return;
    isRolledUp = true;
    Play3D("Australia_Armadillo_RollUp", position());
}

void RollingObstacle_Armadillo::OnPlayerEnter(PlayableCharacter& player) {
    if (!IsHero(player) || interactedWithPlayer) return;
    interactedWithPlayer = true;
    if (player.GetHitInfo(sphereCollider.get(), player.velocity())) StartRolling(-player.baseMoveSpeed());
    Report(ObjectiveEvent::Hit_Armadillo);
    Report(ObjectiveEvent::Hit_Animal);
}

void RollingObstacle_Armadillo::StartRolling(float speed) {
    state = State::Rolling;
    moveSpeed = speed / Time::kFixedStep * 1.5f;
    fallVelocity = kRollerKickThrow;
    FX_Start->Play();
}

void RollingObstacle_Armadillo::Jump(float height) {
    // Up is negative, so the speed is minus the root of 2 * 1.1 * step * height, less one more
    // step's worth: for a height of 2 at a step of 0.02 s, -0.022 - 0.297 = -0.319.
    const float g = -1.1f * Time::kFixedStep;
    // A hop asked of it from below where it stands is no hop at all, rather than a root of a negative number.
    fallVelocity = g - std::sqrt(-2 * g * std::max(height, 0.0f));
    FX_Land->Play();
}

void RollingObstacle_Armadillo::OnLevelEntityEnter(LevelEntity& other) {
    other.Kill(nullptr);
    // These tests do not exclude one another: a rock that is a hazard counts for both objectives.
    if (other.isHazard()) Report(ObjectiveEvent::Destroy_ObstacleWithArmadillo);
    if (dynamic_cast<ObstacleStatic_Rock*>(&other)) Report(ObjectiveEvent::Destroy_RockWithArmadillo);
    if (dynamic_cast<WaterSplashEffects*>(&other)) Play3D("Australia_Armadillo_Hit_Water", position());
}

void RollingObstacle_Armadillo::OnPlayerPassed(PlayableCharacter&) {
    if (state == State::Idle) Report(ObjectiveEvent::Pass_Armadillo);
}

void RollingObstacle_Armadillo::OnReset() {
    KickedRoller::OnReset();
    animationController->Play(idleAnimHash, 0);
    isRolledUp = false;
}
