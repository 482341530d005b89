/*
 * Handles the moments where a ghost runner departs from the hero's states: being thrown off a pet,
 * letting go of a vine, and two ways of lying dead. Most of these states let their base state act
 * first and then override its result.
 */
#include "characters/ghosts/GhostStates.h"

#include "engine/base/Random.h"
#include "foundation/MathUtils.h"
#include "game/Game.h"
#include "game/GameInfo.h"

namespace {

/// Thrown off a pet, it flies this far ahead, at this many units a second at the run's speed.
constexpr float kGhostDismountDistance = 110;
constexpr float kGhostDismountSpeed = 65;
constexpr float kGhostDismountViaShare = 0.65f;

}  // namespace

void PlayerZabuGhostState_PetDismount::Enter() {
    PlayerZabuGhostState::Enter();
    // The one state whose own shield is announced.
    _player.SetInvulnerable(true, -1, true);
    const Vec3 at = _player.position();
    splinePoints[0] = at;
    splinePoints[2] = {at.x + kGhostDismountDistance, 0, 0};
    // The middle point lies 0.65 * 110 = 71.5 units ahead, with z already 65% of the way to 0. The
    // clamp bounds the arc: a throw from y = 2 still passes y = 8, one from y = 30 comes down to
    // 16.
    splinePoints[1] = {at.x + kGhostDismountViaShare * kGhostDismountDistance, Clamp(at.y, 8.0f, 16.0f),
                       at.z + kGhostDismountViaShare * (0 - at.z)};
    const float modifier = Game::info ? Game::info->globalSpeedModifier() : 1;
    duration = kGhostDismountDistance / kGhostDismountSpeed * modifier;
}

void PlayerZabuGhostState_PetDismount::Update(float /*deltaTime*/) {
    const float t = duration > 0 ? TimeInState() / duration : 1;
    // Only the curve sees the clamped t, so a step that overshoots still lands on the end point
    // before the runner dies.
    _controller.MoveTo(CatmullRom::GetPoint(splinePoints[0], splinePoints[1], splinePoints[2], std::min(t, 1.0f)));
    if (t >= 1) _player.Kill(CollisionFlag::None, nullptr, nullptr);
}

void PlayerZabuGhostState_Swing::Enter() {
    PlayerZabuState_Swing::Enter();
    normalizedSwingRelease = Random::Range(0.5f, 1.0f);
}

void PlayerZabuGhostState_DeadTreeTops::Update(float deltaTime) {
    PlayerZabuState_Dead::Update(deltaTime);
    // Drops whatever velocity the base update left, before the motor can move the body by it.
    _controller.ResetVelocity();
    MotorStep(deltaTime);
}

PlayerZabuGhostState_DeadDissolveGhost::PlayerZabuGhostState_DeadDissolveGhost(ZabuState id, PlayerZabuGhost& player)
    : PlayerZabuState_Dead(id, player), _ghost(player) {
    stateAnim = {};
}

void PlayerZabuGhostState_DeadDissolveGhost::Enter() {
    PlayerZabuState_Dead::Enter();
    _controller.ResetVelocity();
    if (_ghost.visuals) _ghost.visuals->SetActive(false);
}

void PlayerZabuGhostState_DeadDissolveGhost::Exit() {
    PlayerZabuState_Dead::Exit();
    // The same ghost is used again from its pool, so leaving this state must undo the hiding.
    if (_ghost.visuals) _ghost.visuals->SetActive(true);
}
