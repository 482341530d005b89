/*
 * Runs a crab that waits buried or standing, leaps as the hero comes near or goes by, clings to
 * him on a touch and otherwise makes its way home. OnCreate ties an update function to each state,
 * and Update runs the current one every frame. Touches, kills and the revive event come from
 * outside and request states of their own. The moving states share currentVelocity and grounded:
 * CalculateVelocity changes the speed, Grounded looks for the floor, and the state then moves the
 * crab. OnReset puts all of this back and looks up the hero again as the target.
 */
#include "worlds/beach/BeachCrab.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "foundation/events/RunEvents.h"
#include "level/entities/EntityRules.h"

REGISTER(Beach_Crab);

using namespace EntityRules;

namespace {

constexpr float kCrabShakeDistance = 20;   ///< Beyond `range`, where a buried crab begins to shake.
constexpr float kCrabPassedDistance = -2;  ///< How far the hero must be past a standing crab before it leaps.
constexpr float kCrabDrag = 0.25f;
constexpr float kCrabBackSpeed = 2;  ///< Along x, per second, as it walks home.
const Vec3 kCrabLeap{0, 10.5f, 0};
const Vec3 kCrabLeapForward{4, 0, 0};
const Vec3 kCrabKilledFlight{15, 11, -3};

}  // namespace

void Beach_Crab::OnCreate() {
    LevelEntity::OnCreate();
    _fsm.CreateState(State::Idle, [this](float dt) { UpdateIdle(dt); });
    _fsm.CreateState(State::Hidden, [this](float dt) { UpdateHidden(dt); });
    _fsm.CreateState(State::HiddenTriggered, [this](float dt) { UpdateHiddenTriggered(dt); });
    _fsm.CreateState(State::Jumping, [this](float dt) { UpdateJumping(dt); });
    _fsm.CreateState(State::CaughtPlayer, [this](float dt) { UpdateCaughtPlayer(dt); });
    _fsm.CreateState(State::BackToStart, [this](float dt) { UpdateBackToStart(dt); });
    // Only a step on the way: its first update asks for BackToStart.
    _fsm.CreateState(State::Landed, [this](float) { ChangeState(State::BackToStart); });
    _fsm.CreateState(State::Killed, [this](float dt) { UpdateKilled(dt); });
    _fsm.ForceState(hidden ? State::Hidden : State::Idle);
    revivedRegistration = PlayerMovedToSafePositionEvent::Register<&Beach_Crab::OnPlayerMovedToSafePosition>(this);
}

void Beach_Crab::Update() {
    _fsm.UpdateState(Time::deltaTime());
}

void Beach_Crab::SetHidden(bool isHidden) {
    hidden = isHidden;
    UpdateHiddenPosition();
}

void Beach_Crab::UpdateHiddenPosition() {
    animator->SetTrigger(hidden ? hiddenAnimHash : idleAnimHash);
    sand->SetActive(hidden);
    ChangeState(hidden ? State::Hidden : State::Idle);
}

// Counts its calls: the first plays the right claw, the second the left, and later ones nothing
// until OnReset sets the count to zero.
void Beach_Crab::AnimationCallback() {
    if (animationEventNr == 0) pClawRight01->Play();
    if (animationEventNr == 1) pClawLeft01->Play();
    ++animationEventNr;
}

// Positive while the crab lies ahead of the hero along +x, negative once he is past: crab at 50,
// hero at 53 gives -3. Without a target it is infinite, so no distance test succeeds and the crab
// keeps waiting.
float Beach_Crab::DistanceAhead() const {
    return target ? position().x - target->position().x : kInfinity;
}

bool Beach_Crab::IsHeroReviving() const {
    return Game::player && Game::player->CurrentState() == ZabuState::TransitionRevive;
}

void Beach_Crab::CalculateVelocity(Vec3& velocity, float gravity, float drag, float dt) {
    velocity.y += gravity * dt;
    // Clamped so that a long frame can at most stop the motion, never reverse it. Drag 0.25 over
    // 0.02 seconds keeps 0.995 of the speed, on every axis.
    velocity *= Clamp01(1 - drag * dt);
}

// More than a question: on a hit it sets the crab on the floor and clears its vertical speed. The
// ray starts 0.1 above the crab and is that much longer, so a check of -0.2 reaches 0.2 below it.
// The sign of the distance is dropped; the ray points down even for a rising crab.
bool Beach_Crab::Grounded(float checkDistance, float dt) {
    const float length = std::max(std::abs(checkDistance), dt) + 0.1f;
    const std::optional<CastHit> hit =
        Physics::Raycast(position() + Vec3(0, 0.1f, 0), kDown, length, layerMask, Triggers::Ignore);
    grounded = hit.has_value();
    if (grounded) {
        SetPosition({position().x, hit->point.y, position().z});
        currentVelocity.y = 0;
    }
    return grounded;
}

void Beach_Crab::UpdateIdle(float dt) {
    CalculateVelocity(currentVelocity, gravity, 0, dt);
    // Looks at least one unit down, however slow the fall, so a crab placed a little above the
    // floor is set onto it.
    Grounded(std::min(currentVelocity.y * dt, -1.0f), dt);
    if (!IsHeroReviving() && DistanceAhead() < kCrabPassedDistance) Jump();
    animator->SetFloat(triggeredBlendAnimHash, -1);
}

void Beach_Crab::UpdateHidden(float dt) {
    CalculateVelocity(currentVelocity, gravity, 0, dt);
    Grounded(std::min(currentVelocity.y * dt, -1.0f), dt);
    const float ahead = DistanceAhead();
    // If he is already within range, both calls run in the same update. Jump must come second: it
    // asks for the later state and stops the particles that Triggered has just started.
    if (ahead < range + kCrabShakeDistance) Triggered();
    if (ahead < range) Jump();
    animator->SetFloat(triggeredBlendAnimHash, -1);
}

void Beach_Crab::UpdateHiddenTriggered(float dt) {
    CalculateVelocity(currentVelocity, gravity, 0, dt);
    Grounded(std::min(currentVelocity.y * dt, -1.0f), dt);
    const float ahead = DistanceAhead();
    if (ahead < range) Jump();
    const float shake = range + kCrabShakeDistance;
    // Grows from 0 where the shaking begins to 1 at the leap. With range 10 the shaking starts at
    // 30, so 20 ahead gives (20 - 30) / (10 - 30) = 0.5.
    animator->SetFloat(triggeredBlendAnimHash, Clamp01((ahead - shake) / (range - shake)));
}

void Beach_Crab::UpdateJumping(float dt) {
    animator->SetFloat(triggeredBlendAnimHash, -1);
    CalculateVelocity(currentVelocity, gravity, kCrabDrag, dt);
    // The floor is looked for only on the way down; at take-off the ray would find it at once and
    // end the leap.
    if (currentVelocity.y < 0 && Grounded(currentVelocity.y * dt, dt)) {
        Land();
    } else {
        SetPosition(position() + currentVelocity * dt);
    }
}

void Beach_Crab::UpdateCaughtPlayer(float dt) {
    if (!target) return;
    const Vec3 before = position();
    const Vec3 goal = target->position() + posOffset;
    // Closes nine tenths of the gap each update, whatever the frame time: a gap of 1 becomes 0.1,
    // then 0.01.
    SetPosition(before + (goal - before) * 0.9f);
    Vec3 dir = goal - position();
    // Once the crab has all but caught up, the remaining gap is too small to give a direction, so
    // it faces back along the offset, toward the hero.
    if (LengthSquared(before - position()) < 0.0005f) dir = -posOffset;
    const Quat turn = FromToRotation(object().right(), dir);
    object().SetRotation(Slerp(object().rotation(), object().rotation() * turn, dt));

    // A vertical speed of exactly zero is taken to mean that he is on the ground, where the crab
    // trails particles.
    const bool dragged = Game::player && Game::player->velocity().y == 0;
    if (dragged && !pCaughtPlayerDrag->isEmitting()) pCaughtPlayerDrag->Play();
    if (!dragged) pCaughtPlayerDrag->Stop();
    if (IsHeroReviving()) LetGo();
}

void Beach_Crab::LetGo() {
    ChangeState(State::BackToStart);
    animator->SetTrigger(idleAnimHash);
    pCaughtPlayerDrag->Stop();
}

void Beach_Crab::OnPlayerMovedToSafePosition(PlayerMovedToSafePositionEvent&) {
    // A revive that sets him straight down on safe ground passes through no revive transition for it to see.
    if (currentState() == State::CaughtPlayer) LetGo();
}

// Nothing here asks for another state: the crab stays in this one until it is touched, killed,
// reset or given a new hidden setting.
void Beach_Crab::UpdateBackToStart(float dt) {
    animator->SetFloat(triggeredBlendAnimHash, -1);
    Vec3 local = localPosition();
    local.x = MoveTowards(local.x, initialLocalPosition.x, kCrabBackSpeed * dt);
    SetLocalPosition(local);

    if (grounded) currentVelocity.y = 5;
    const float d = 3 * dt;
    CalculateVelocity(currentVelocity, gravity, kCrabDrag, d);
    if (!Grounded(d * currentVelocity.y, d)) SetPosition(position() + currentVelocity * d);
    object().SetLocalRotation(Lerp(object().localRotation(), Quat(1, 0, 0, 0), 4 * dt));
}

void Beach_Crab::UpdateKilled(float dt) {
    animator->SetFloat(triggeredBlendAnimHash, -1);
    // The flight runs at three times normal speed, so the spin of 270 degrees comes to 810 a
    // second. There is no floor test, and the crab falls through the ground.
    const float d = 3 * dt;
    // It spins about a point a little above its middle as it flies.
    const Vec3 pivot = position() + 0.75f * object().up();
    const Quat spin = AngleAxis(270 * d, kForward);
    // Position and rotation take the same spin, which is what keeps the pivot still during the
    // turn.
    object().SetPosition(pivot + spin * (position() - pivot));
    object().SetRotation(spin * object().rotation());
    CalculateVelocity(currentVelocity, gravity, kCrabDrag, d);
    SetPosition(position() + currentVelocity * d);
}

void Beach_Crab::Triggered() {
    ChangeState(State::HiddenTriggered);
    pTriggered->Play();
    Play3D("Beach_Crab_Shake", position());
}

void Beach_Crab::Jump() {
    ChangeState(State::Jumping);
    animator->SetTrigger(jumpAnimHash);
    pTriggered->Stop();
    sand->SetActive(false);
    if (hidden) pJump->Play();
    Play3D("Beach_Crab_Jump", position());
    // A buried crab leaps straight up; one on the sand leaps after the hero.
    currentVelocity = hidden ? kCrabLeap : kCrabLeap + kCrabLeapForward;
}

void Beach_Crab::Land() {
    ChangeState(State::Landed);
    animator->SetTrigger(idleAnimHash);
    pLand->Play();
    Vec3 p = position();
    // Rounds the height to half units: 1.3 becomes 2.6, then 3, then 1.5. The tie 1.25 becomes
    // 2.5, then 2, then 1.
    p.y = std::nearbyint(2 * p.y) / 2;  // Ties go to the even half.
    SetPosition(p);
}

void Beach_Crab::Killed() {
    // A second kill must not restart the flight.
    if (currentState() == State::Killed) return;
    ChangeState(State::Killed);
    animator->SetTrigger(killedAnimHash);
    currentVelocity = kCrabKilledFlight;
    Play3D("Beach_Crab_Destroy", position());
}

void Beach_Crab::OnPlayerEnter(PlayableCharacter& player) {
    LevelEntity::OnPlayerEnter(player);
    if (!IsHero(player)) return;
    // Reported before the test below, so a dashing or invulnerable hero counts as having hit the
    // crab although it does not catch him.
    if (!interactedWithPlayer) Report(ObjectiveEvent::Hit_Animal);
    if (player.isInvulnerable() || player.isDashing()) return;
    // A crab already on its way off, spinning, catches no one.
    if (currentState() == State::Killed || _fsm.NextStateID() == State::Killed) return;
    interactedWithPlayer = true;
    ChangeState(State::CaughtPlayer);
    animator->SetTrigger(caughtPlayerAnimHash);
    pCaughtPlayer->Play();
    Play3D("Beach_Crab_Grabs_Zabu", position());
}

void Beach_Crab::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    for (auto it = disableOnPlayerHit.rbegin(); it != disableOnPlayerHit.rend(); ++it) {
        if (*it) (*it)->SetActive(false);
    }
    if (player) {
        Report(ObjectiveEvent::Destroy_Obstacle);
        Report(ObjectiveEvent::Destroy_ObstacleLiving);
        Report(ObjectiveEvent::Destroy_ObstacleOrCrateOrBarrel);
        Report(ObjectiveEvent::Destroy_Crab);
        // Tells how the crab was set up, not where it is now: the flag stays true after it has
        // leapt out of the sand.
        if (hidden) Report(ObjectiveEvent::Destroy_CrabHidden);
    }
    Killed();
}

void Beach_Crab::OnPlayerPassed(PlayableCharacter& player) {
    LevelEntity::OnPlayerPassed(player);
    if (!interactedWithPlayer) Report(ObjectiveEvent::Pass_Crab);
}

void Beach_Crab::OnReset() {
    LevelEntity::OnReset();
    // Forced, so the crab leaves whatever state it was in, Killed included, before the rest is
    // restored.
    _fsm.ForceState(hidden ? State::Hidden : State::Idle);
    animationEventNr = 0;
    target = Game::player ? &Game::player->object() : nullptr;
    RestoreInitialPose();
    currentVelocity = {};
    grounded = false;
    for (ParticleEmitter* fx : {pTriggered.get(), pJump.get(), pLand.get(), pClawLeft01.get(), pClawRight01.get(),
                                pCaughtPlayer.get(), pCaughtPlayerDrag.get()}) {
        fx->StopAndClear();
    }
    // Brings back the sand that Jump switched off and the waiting animation.
    UpdateHiddenPosition();
    for (auto it = disableOnPlayerHit.rbegin(); it != disableOnPlayerHit.rend(); ++it) {
        if (*it) (*it)->SetActive(true);
    }
}
