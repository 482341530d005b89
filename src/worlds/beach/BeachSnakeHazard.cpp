/*
 * Animates a snake that aims, lunges and can be knocked away. A looping sequence picks each new
 * aim and runs a tween on targetPosAlpha, while LateUpdate turns that value and the aim into the
 * pose of head and stalk every frame. Kill stops the sequence and the tween and sets falling,
 * after which LateUpdate also moves the whole entity. OnReset undoes this and starts the loop
 * afresh.
 */
#include "worlds/beach/BeachSnakeHazard.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/physics/spline/SplineFollower.h"
#include "level/entities/EntityRules.h"

REGISTER(Beach_SnakeHazard);

using namespace EntityRules;

namespace {

constexpr float kSnakeHearingDistance = 50;  ///< In x and y, from the hero.

}  // namespace

void Beach_SnakeHazard::OnCreate() {
    LevelEntity::OnCreate();
    sandSnakeStartPos = sandSnake->localPosition();
    CalculateRandomTarget();
    falling = false;
    velocity = {};
}

// The previous aim becomes the start of the blend and the timer returns to 0, so the head turns on
// from there. The new aim lies on a circle of radius range, one unit towards -z: with range 3 and
// a draw of 0.25 it is (0, 3, -1).
void Beach_SnakeHazard::CalculateRandomTarget() {
    oldRandomDirection = randomDirection;
    rotationTimer = 0;
    const float angle = Random::Range(0.0f, 1.0f) * 2 * kPi;
    randomDirection = {range * std::cos(angle), range * std::sin(angle), -1};
}

void Beach_SnakeHazard::OnReset() {
    LevelEntity::OnReset();
    // The old loop has to end before a new one starts below, or two would fight over the aim and
    // the tween.
    StopAllSequences();
    tween.Kill();
    animator->SetTrigger(resetAnimHash);
    targetPosAlpha = 0;
    StartSequence(UpdateRandomTarget());
    FX_bite->StopAndClear();
    falling = false;
    velocity = {};
    if (splineFollower) splineFollower->SetEnabled(true);
    for (Object* part : _disableOnPlayerHit) {
        if (part) part->SetActive(true);
    }
}

// One round takes 0.5 + 0.1 seconds of aiming, 0.45 of lunge and 0.5 to 1 of rest, about 1.55 to
// 2.05 in all. The random first wait keeps snakes that were reset together from biting in step.
Sequence Beach_SnakeHazard::UpdateRandomTarget() {
    co_await WaitSeconds(Random::Range(0.0f, 1.0f));
    while (true) {
        CalculateRandomTarget();
        co_await WaitSeconds(0.5f);
        animator->SetTrigger(attackAnimHash);
        co_await WaitSeconds(0.1f);
        targetPosAlpha = 0;
        tween.Kill();
        // Out to -1 by 0.15 seconds, held until 0.3, back to 0 at 0.45.
        tween = Tweens::Group(this)
                    .Insert(0, Tweens::Value(this, targetPosAlpha, -1.0f, 0.15f).WithEase(Ease::InQuad))
                    .Insert(0.3f, Tweens::Value(this, targetPosAlpha, 0.0f, 0.15f).WithEase(Ease::OutQuad))
                    .InPhase(TweenPhase::Late);
        FX_bite->Play();
        if (Game::player) {
            const Vec3 apart = Game::player->position() - position();
            if (std::abs(apart.x) < kSnakeHearingDistance && std::abs(apart.y) < kSnakeHearingDistance &&
                !SFX_bite.isBlank()) {
                Play3D(SFX_bite, sandSnake->position());
            }
        }
        co_await tween;
        co_await WaitSeconds(Random::Range(0.5f, 1.0f));
    }
}

void Beach_SnakeHazard::LateUpdate() {
    // Only a roll about its own z survives; the authored pose carries no tilt.
    const Quat local = object().localRotation();
    object().SetLocalRotation(AngleAxis(local.z, kForward));
    // Starting from the stored position each frame keeps the lunge offset added below from piling
    // up.
    sandSnake->SetLocalPosition(sandSnakeStartPos);
    sandSnakeStalk->SetLocalScale({0.5f, 1, 1});

    const float dt = Time::deltaTime();
    // Counting at double speed completes the turn in half a second, the time the sequence waits
    // before it sets the attack trigger.
    rotationTimer += 2 * dt;
    const float t = Clamp01(rotationTimer);
    const Vec3 aim = oldRandomDirection + (randomDirection - oldRandomDirection) * t;
    const Vec3 look = aim;
    if (LengthSquared(look) > 1e-8f) {
        sandSnake->SetRotation(LookRotation(Normalized(look), kForward) * Euler(rotationOffset));
    }
    // With range 3 the full lunge is -1 * (3 - 1), two units against the head's right axis.
    sandSnake->SetPosition(sandSnake->position() + sandSnake->right() * targetPosAlpha * (range - 1));
    sandSnakeStalk->SetRotation(sandSnake->rotation());
    // Done after the stalk is turned, because turning the parent moves this child.
    if (!sandSnakeStalk->children().empty()) sandSnakeStalk->children()[0]->SetPosition(sandSnake->position());

    // Held still while the game is paused, rather than falling on by a whole frame's worth each frame.
    if (!falling || dt == 0) return;
    if (splineFollower) splineFollower->SetEnabled(false);
    velocity.y += gravity * dt;
    SetPosition(position() + velocity);
}

void Beach_SnakeHazard::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    // A second kill during the fall changes nothing and reports nothing.
    if (falling || !player) return;
    falling = true;
    velocity = player->velocity() + Vec3(0, 0.35f, Random::Range(-0.5f, 0.0f));
    // Caps the upward throw: a killer rising at 0.3 would give 0.65 and is held to 0.5, while one
    // sinking at 0.1 gives 0.25.
    velocity.y = std::min(velocity.y, 0.5f);
    tween.Kill();
    StopAllSequences();
    Report(ObjectiveEvent::Destroy_Obstacle);
    Report(ObjectiveEvent::Destroy_ObstacleLiving);
    Report(ObjectiveEvent::Destroy_ObstacleOrCrateOrBarrel);
    Report(ObjectiveEvent::Destroy_SnakeHazard);
    for (Object* part : _disableOnPlayerHit) {
        if (part) part->SetActive(false);
    }
}
