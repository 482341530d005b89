/*
 * Drives the underwater states, with Swim as the hub that the others return to. From Swim a
 * downward swipe starts a dive and a rightward one a dash, while a tap gives a stroke; a tap that
 * comes late enough in a dive or dash also leads back to Swim with a stroke. Each Update first
 * chooses the velocity and any change of state, then runs MotorStep, so the step in which a state
 * ends still moves the runner.
 */
#include "characters/hero/states/SwimStates.h"

#include <cmath>

#include "characters/hero/PlayerZabuVisuals.h"
#include "engine/animation/Animator.h"
#include "game/Game.h"
#include "game/GameConfig.h"

namespace {

const AnimationName actionAnimHash{"SwimAction"};

/// Within this of the sea floor he skims along it.
constexpr float kCloseToGround = 1;
/// A dive ends this near its depth, or after this long.
constexpr float kDiveArrival = 0.05f;
constexpr float kDiveLongest = 1.5f;
/// The share of the way to its height that a boost closes in a step.
constexpr float kBoostHeightEasing = 0.1f;

}  // namespace

// The y of the height band is its bottom. With the floor at 2, a runner at 2.8 is close and one at
// exactly 3 is not.
bool PlayerZabuState_Underwater::isCloseToGround() const {
    return _player.position().y - _controller.clampHeightTopBottom().y < kCloseToGround;
}

void PlayerZabuState_Underwater::SwimUpAction() {
    const float gravity = _controller.GetModifiedConfig().gravity;
    // Adds the present vertical speed to the stroke, so quick taps build on each other up to the
    // maximum and sinking weakens a stroke down to the minimum. For a stroke worth 10, a sink of
    // -4 and a minimum of 7, the sum of 6 is raised to 7.
    const float stroke =
        PlayableCharacter::CalculateJumpVelocityForHeight(_config.swimUpHeight, gravity) + _controller.velocity().y;
    _controller.SetVelocityUp(Clamp(stroke, _config.swimUpVelocityMin, _config.swimUpVelocityMax));
    _controller.ForceNotGroundedState();
    // Taps in quick succession leave a running stroke animation alone instead of restarting it.
    if (!_player.animator || !_player.animator->IsIn(actionAnimHash)) TryPlayAnimation(actionAnimHash);
    PlaySound("Zabu_Swim");
}

bool PlayerZabuState_Underwater::TryStrokeAfter(float seconds) {
    if (!input().Pressed() || TimeInState() <= seconds) return false;
    // The state changes before the stroke is given, because leaving SwimDown sets the vertical
    // velocity to 0 and would wipe out a stroke made earlier.
    _player.ForceState(ZabuState::Swim);
    SwimUpAction();
    return true;
}

void PlayerZabuState_Swim::Enter() {
    PlayerZabuState::Enter();
    // Nothing else clears this flag, so a stay in Swim reports at most one landing, however often
    // he touches down.
    wasOnGroundFloor = false;
}

void PlayerZabuState_Swim::Update(float deltaTime) {
    // Measured before the motor step and used again after it, so the skimming test below pairs the
    // old height with the new ground contact.
    const bool closeToGround = isCloseToGround();
    if (input().SwipeDown() && !closeToGround) {
        _controller.SetVelocityUp(_config.swimDownVelocityCurve.Evaluate(0));
        _player.ChangeState(ZabuState::SwimDown);
    } else if (input().SwipeRight() && _player.canDash()) {
        // Levels him out, so the dash doesn't inherit the rise or sink of the last stroke.
        _controller.SetVelocityUp(0);
        _player.Dash(ZabuState::SwimDash);
    } else if (input().Pressed()) {
        SwimUpAction();
    }
    MotorStep(deltaTime);
    const bool skimming = closeToGround && !_controller.collidingWithGround();
    if (skimming) {
        // Gliding just above the floor costs forward speed by the friction value in each step:
        // from 12 with a friction of 0.5 he goes to 11.5.
        _controller.SetVelocityForward(_controller.velocity().x - _controller.GetModifiedConfig().friction);
        if (!wasOnGroundFloor) Progress(ObjectiveEvent::Player_Land);
        wasOnGroundFloor = true;
    }
    // Called in every step, also with false, so the dust stops as soon as he rises or touches the
    // floor.
    if (_hero) _hero->visuals->GroundDust(skimming);
}

void PlayerZabuState_Swim::Exit() {
    PlayerZabuState::Exit();
    if (_hero) _hero->visuals->GroundDust(false);
}

void PlayerZabuState_SwimBoost::Enter() {
    boostConfig = &_player.sharedConfig().PhysicsConfigEntry(ZabuState::SwimBoost);
    // Set before the base Enter, which loads the tuning of the state. The same entry stays
    // writable through boostConfig, so Update can change its speed.
    physicsConfig = boostConfig;
    PlayerZabuState::Enter();
    _controller.SetConfigModifier(std::nullopt);
    PlaySound("Zabu_SwimBoost");
    PlaySound("Zabu_Voice_Swimboost");
}

void PlayerZabuState_SwimBoost::Update(float deltaTime) {
    // An empty curve or a duration of 0 gives the full boost and avoids dividing by zero.
    const float boost = curve.empty() || duration <= 0 ? 1 : curve.Evaluate(TimeInState() / duration);
    // Worked out afresh from Swim's own speed, so the boost doesn't compound from step to step. A
    // Swim speed of 10, a multiplier of 2.5 and half the boost give 10 * (0.5 * 1.5 + 1) = 17.5.
    boostConfig->moveSpeed =
        _config.GetPhysicsConfig(ZabuState::Swim).moveSpeed * (Clamp01(boost) * (moveSpeedMultipier - 1) + 1);
    _controller.SetVelocityUp((targetHeight - _controller.motor().position().y) * kBoostHeightEasing);
    if (TimeInState() > duration) _player.ChangeState(ZabuState::Swim);
    MotorStep(deltaTime);
}

void PlayerZabuState_SwimDown::Enter() {
    PlayerZabuState::Enter();
    const Vec2 band = _config.clampHeightTopBottom;
    // The x of the band is its top and the y its bottom. A dive of 8 from height 6 would end at
    // -2; with the floor at 1 it ends at 1.
    targetHeight = Clamp(_player.position().y - _config.swimDownDistance, band.y, band.x);
    Progress(ObjectiveEvent::Player_JumpDown);
    PlaySound("Zabu_SwimDown");
}

void PlayerZabuState_SwimDown::Update(float deltaTime) {
    const float height = _player.position().y;
    // Runs from 0 to 1 over a full dive. When the floor has cut the dive short, it starts further
    // along the curve: 5 left of a distance of 8 gives 0.375.
    const float progress = 1 - std::abs(targetHeight - height) / _config.swimDownDistance;
    _controller.SetVelocityUp(_config.swimDownVelocityCurve.Evaluate(progress));
    // Passing below the target also counts as arrival, since the difference is then negative. The
    // time limit ends a dive that can reach neither its depth nor the ground.
    if (height - targetHeight < kDiveArrival || _controller.collidingWithGround() || TimeInState() > kDiveLongest) {
        _controller.SetVelocityUp(0);
        _player.ChangeState(ZabuState::Swim);
    } else {
        TryStrokeAfter(_config.swimDownMinDurationInSeconds);
    }
    MotorStep(deltaTime);
}

void PlayerZabuState_SwimDown::Exit() {
    PlayerZabuState::Exit();
    _controller.SetVelocityUp(0);
}

void PlayerZabuState_SwimDash::Enter() {
    PlayerZabuState::Enter();
    // Exit replaces this with an invulnerability of the default length, so the protection outlasts
    // the dash a little.
    SetInvulnerable(-1);
    _controller.SetConfigModifier(std::nullopt);
    _player.RaiseAction(PlayerZabuAction::Dash);
    Progress(ObjectiveEvent::Player_Dash);
    PlaySound("Zabu_SwimDash");
}

void PlayerZabuState_SwimDash::Update(float deltaTime) {
    const float shortest = _config.dashMinDurationInSeconds;
    // The branch is empty because the call has already changed the state. A tap wins over a swipe
    // down, and both win over the dash running out.
    if (TryStrokeAfter(shortest)) {
    } else if (input().SwipeDown() && TimeInState() > shortest) {
        _player.ChangeState(ZabuState::SwimDown);
    } else if (TimeInState() > _config.dashDurationInSeconds) {
        _player.ChangeState(ZabuState::Swim);
    }
    MotorStep(deltaTime);
}

void PlayerZabuState_SwimDash::Exit() {
    PlayerZabuState::Exit();
    SetInvulnerable(defaultInvulnerableDuration());
    Progress(ObjectiveEvent::Player_Dash_End);
}
