/*
 * Supplies what the runner's states share: entry and exit, effects, and the moves that several of
 * them can make. The derived Enter and Exit call the ones here, which set the physics and the clip
 * and send the change events. The Try methods return true once they have acted, so that a caller
 * can skip its other choices. Sounds, objectives and impacts depend on _hero, so a ghost moves
 * without causing them.
 */
#include "characters/hero/states/PlayerZabuState.h"

#include "data/objectives/ObjectivesManager.h"
#include "engine/animation/Animator.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/SceneManager.h"
#include "game/audio/AudioHelper.h"

// The cast gives null for a runner that is not a PlayerZabu. The run controller must exist by now,
// as it is dereferenced here.
PlayerZabuState::PlayerZabuState(ZabuState id, ZabuRunner& player)
    : State(id),
      _player(player),
      _hero(dynamic_cast<PlayerZabu*>(&player)),
      _controller(*player.runController),
      _config(player.config()),
      physicsConfig(&_config.GetPhysicsConfig(id)),
      stateAnim(EnumName(id)) {}

void PlayerZabuState::Enter() {
    TimeEnterState = Time::fixedTime();
    // Read at entry, so a derived constructor can still swap the config or the clip.
    _controller.config = physicsConfig;
    TryPlayAnimation(stateAnim, stateAnimTransitionDuration);
    PlayerZabuStateChangeEvent{.player = &_player, .state = StateID, .status = StateStatus::Enter}.CallEvent();
}

void PlayerZabuState::Exit() {
    PlayerZabuStateChangeEvent{.player = &_player, .state = StateID, .status = StateStatus::Exit}.CallEvent();
}

void PlayerZabuState::Progress(ObjectiveEvent objectiveEvent) const {
    if (_hero && Game::objectives) Game::objectives->Progress(objectiveEvent);
}

void PlayerZabuState::PlaySound(std::string_view sound) const {
    if (_hero && Game::audio) Game::audio->Play_2D(sound);
}

SceneId PlayerZabuState::currentScene() {
    return Game::scene ? Game::scene->currentSceneId : SceneId::None;
}

float PlayerZabuState::defaultInvulnerableDuration() {
    return Game::config ? Game::config->defaultInvulnerableDurationInSeconds
                        : GameConfig{}.defaultInvulnerableDurationInSeconds;
}

void PlayerZabuState::TryPlayAnimation(AnimationName animation, float fadeSeconds) {
    if (!animation.empty() && _player.animator) _player.animator->CrossFade(animation, fadeSeconds);
}

void PlayerZabuState::SetAnimatorFloat(AnimationName parameter, float value) const {
    if (_player.animator) _player.animator->SetFloat(parameter, value);
}

float PlayerZabuState::SmoothDistanceToGround(float target, float blendSpeedIn, float blendSpeedOut) {
    // The first call has nothing to blend from and takes the target as it is.
    if (!distanceToGroundSmoothed) return *(distanceToGroundSmoothed = target);
    // A smoothed 4, a target of 2, a blendSpeedIn of 10 and a step of 0.02 give a rate of 0.2 and
    // a result of 3.6. The rate assumes one call per fixed step.
    const float rate = Clamp01(Time::kFixedStep * (*distanceToGroundSmoothed < target ? blendSpeedOut : blendSpeedIn));
    *distanceToGroundSmoothed += (target - *distanceToGroundSmoothed) * rate;
    return *distanceToGroundSmoothed;
}

bool PlayerZabuState::TryLedgeGrab() {
    if (!_player.TryLedgeGrab()) return false;
    _player.ChangeState(ZabuState::LedgeGrab);
    return true;
}

bool PlayerZabuState::TryDieAtWall(CollisionFlag cause) {
    // While he is invulnerable a wall does not kill him, and the caller carries on.
    if (_player.isInvulnerable() || !_player.IsBlockedByWall()) return false;
    _player.Kill(cause, nullptr, nullptr);
    return true;
}

bool PlayerZabuState::TryDash() {
    if (!input().SwipeRight() || !_player.canDash()) return false;
    _player.Dash();
    return true;
}

bool PlayerZabuState::TryJumpDown() {
    if (!input().SwipeDown() || !_player.isJumpDownEnabled()) return false;
    _player.ChangeState(ZabuState::JumpDown);
    return true;
}

void PlayerZabuState::TapJump(std::string_view sound) {
    Progress(ObjectiveEvent::Player_Jump);
    _player.Jump(_config.jumpHeight);
    PlaySound(sound);
}

void PlayerZabuState::ApplyImpactToGround() {
    if (!_hero) return;
    if (LevelEntity* ground = _controller.collidingGroundLevelEntity()) {
        ground->ApplyImpact(_controller.velocity().y, *_hero);
    }
}

void PlayerZabuState::Land() {
    // Comes before the state change, while the velocity is still that of the landing.
    ApplyImpactToGround();
    if (_player.IsOnRollableSlope(true)) {
        _player.ChangeState(ZabuState::Roll);
    } else {
        _player.ForceState(ZabuState::Run);
    }
}
