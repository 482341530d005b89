/*
 * Moves the hero through the air: jumping, jumping out of a roll, diving, falling, gliding and
 * bouncing. Each Update weighs input and contacts, may ask the player for another state, and steps
 * the motor. Falling and gliding share one base, which carries the time and starting height of the
 * descent across switches between them. The controller's flag for ignoring platforms outlives a
 * single state, so the states that may hold it clear it on exit unless the descent goes on.
 */
#include "characters/hero/states/AirStates.h"

#include <cmath>

#include "characters/hero/states/CarriedStates.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "foundation/MathUtils.h"
#include "game/Game.h"

namespace {

const AnimationName swingBonusAnimHash{"SwingBonus"};
const AnimationName anticipateLandingAnimHash{"AnticipateLanding"};

/// A dive drops through platforms only where solid ground lies within this below, unless he is higher than that.
constexpr float kDropThroughFloorSearch = 10;
constexpr float kDropThroughLowHeight = 3;
/// A dive from near the height of his take-off protects him on the platform below for this long.
constexpr float kDropThroughNearTakeOff = 3;
constexpr float kDropThroughInvulnerability = 0.25f;
/// A dive longer than this, or a fall longer than that, ends in a landing roll.
constexpr float kDiveHighFallSeconds = 0.225f;
constexpr float kFallHighFallSeconds = 0.4f;
/// He braces for the ground once it is this many steps of sinking away, but no nearer than the minimum.
constexpr float kAnticipationSteps = 9;
constexpr float kAnticipationMinDistance = 2;

}  // namespace

PlayerZabuState_Jump::PlayerZabuState_Jump(ZabuState id, ZabuRunner& player) : PlayerZabuState(id, player) {
    // The jump's pose starts at once, without a fade.
    stateAnimTransitionDuration = 0;
}

void PlayerZabuState_Jump::Enter() {
    PlayerZabuState::Enter();
    lastJumpPosition = _player.position();
    _player.SetLandedSafely(true);
    ApplyImpactToGround();
    _player.RaiseAction(PlayerZabuAction::Jump);
    // The swing clears wasBonusActivated only when the next swing begins, so it can still be read
    // here after that state has ended. The bonus pose is played after the base class's Enter.
    if (_player.PreviousState() == ZabuState::Swing) {
        const auto* swing = _player.GetState<PlayerZabuState_Swing>(ZabuState::Swing);
        if (swing && swing->wasBonusActivated) TryPlayAnimation(swingBonusAnimHash, 0);
    }
}

void PlayerZabuState_Jump::Update(float deltaTime) {
    Decide();
    MotorStep(deltaTime);
}

// Order matters: death at a wall and a dash come before everything else, and a dive before
// landing. At the top of the jump a finger still held down leads to a glide, otherwise to a fall.
void PlayerZabuState_Jump::Decide() {
    if (TryDieAtWall() || TryDash()) return;
    if (input().SwipeDown() && _player.isJumpDownEnabled()) {
        // Takes away the remaining climb, so the dive does not begin by rising.
        _controller.SetVelocityUp(0);
        _player.ChangeState(ZabuState::JumpDown);
    } else if (_controller.collidingWithGround()) {
        _player.ChangeState(ZabuState::Run);
    } else if (_controller.isMovingDown()) {
        _player.ChangeState(input().Down() ? ZabuState::Glide : ZabuState::Fall);
    }
}

// Borrows the roll's animation and physics, so he stays curled up and moves as in a roll. The
// physics are held by pointer into the config, which must therefore outlive this state.
PlayerZabuState_RollJump::PlayerZabuState_RollJump(ZabuState id, ZabuRunner& player) : PlayerZabuState(id, player) {
    stateAnim = EnumName(ZabuState::Roll);
    physicsConfig = &_config.GetPhysicsConfig(ZabuState::Roll);
}

void PlayerZabuState_RollJump::Update(float deltaTime) {
    if (!TryJumpDown() && _controller.isMovingDown()) _player.ChangeState(ZabuState::Roll);
    // Notes the moment of a press, which starts no jump in this state.
    if (input().Pressed()) _player.timeSinceLastMissedJumpAttempt.Reset();
    MotorStep(deltaTime);
}

void PlayerZabuState_RollJump::Exit() {
    PlayerZabuState::Exit();
    // A tap that ends the roll early must not leave him out of reach of every hazard.
    _player.SetVulnerable(true);
}

bool PlayerZabuState_JumpDown::shouldIgnoreTraversable() const {
    // Both conditions must hold. At a height of 2 with no ground within 10 below, this is true and
    // the platform has to catch him; at a height of 5 it is false even over a gap.
    return _player.position().y <= kDropThroughLowHeight &&
           !Physics::Raycast(_player.position(), kDown, kDropThroughFloorSearch, Layer::Ground);
}

void PlayerZabuState_JumpDown::Enter() {
    PlayerZabuState::Enter();
    // Protects him only when the dive really leads through a platform from near his take-off
    // height. After a take-off at 1, a dive from 3.5 qualifies, being 2.5 higher, but one from 5
    // does not.
    if (_player.position().y - _player.lastJumpPosition.y < kDropThroughNearTakeOff && !shouldIgnoreTraversable() &&
        _controller.isAboveTraversablePlatform()) {
        SetInvulnerable(kDropThroughInvulnerability);
    }
    // Set in every dive. Where the platform must hold him, Update takes it back before its motor
    // step.
    _controller.SetIgnorePlatformCollision(true);
    startHeight = _controller.motor().position().y;
    _player.RaiseAction(PlayerZabuAction::JumpDown);
    Progress(ObjectiveEvent::Player_JumpDown);
}

void PlayerZabuState_JumpDown::Update(float deltaTime) {
    if (TimeInState() > kDiveHighFallSeconds) _player.isHighFall = true;
    // Measured once, before the motor moves, and used again below. With a start at 6 and a maximum
    // of 4, platforms are ignored until he has sunk to 2; only from then on can a press turn the
    // dive into a glide.
    const bool withinDrop = startHeight - _controller.motor().position().y < _config.maxJumpDownDistance;
    if (_controller.ignorePlatformCollision() && (!withinDrop || shouldIgnoreTraversable())) {
        _controller.SetIgnorePlatformCollision(false);
    }
    MotorStep(deltaTime);
    // Checked after the motor step, so a landing made in this step ends the dive straight away.
    if (_controller.collidingWithGround()) {
        ApplyImpactToGround();
        _player.ChangeState(_player.IsOnRollableSlope(true) ? ZabuState::Roll : ZabuState::Run);
    } else if (!withinDrop && input().Pressed()) {
        _player.ChangeState(ZabuState::Glide);
    }
}

void PlayerZabuState_JumpDown::Exit() {
    PlayerZabuState::Exit();
    // However the dive ends, platforms carry him again.
    _controller.SetIgnorePlatformCollision(false);
}

void PlayerZabuState_Descent::Enter() {
    PlayerZabuState::Enter();
    // Switching between fall and glide keeps the timer and the height. Otherwise each lift of the
    // finger would restart both the glide's course over time and the distance for dropping through
    // platforms.
    if (_player.PreviousState() == counterpart()) return;
    _player.timeFalling.Reset();
    _player.heightFallStart = _player.position().y;
}

void PlayerZabuState_Descent::Exit() {
    PlayerZabuState::Exit();
    // A switch to the counterpart leaves the drop running; EndDropThroughOnceClear finishes it
    // there.
    if (_player.NextState() != counterpart()) _controller.SetIgnorePlatformCollision(false);
    ResetDistanceToGroundSmoothed();
}

float PlayerZabuState_Descent::UpdateDistanceToGround(float blendSpeedIn, float blendSpeedOut) {
    const float distance = _controller.distanceToGround();
    SetAnimatorFloat(PlayableCharacter::distanceToGroundAnimHash,
                     TAUtils::ClampNear(SmoothDistanceToGround(distance, blendSpeedIn, blendSpeedOut), 0, 100));
    return distance;
}

void PlayerZabuState_Descent::EndDropThroughOnceClear() {
    // Counted from where the whole descent began: with a start at 8 and a drop distance of 3,
    // platforms count again from a height of 5 down.
    if (_controller.ignorePlatformCollision() &&
        _player.heightFallStart - _controller.motor().position().y >= _config.dropDownMaxDistance) {
        _controller.SetIgnorePlatformCollision(false);
    }
}

bool PlayerZabuState_Descent::TryLeave() {
    // The first attempt that succeeds ends the chain, so no two of them act in one step. True
    // tells the caller that it must decide nothing more; a tap counts only while a late jump is
    // still allowed.
    if (TryLedgeGrab() || TryDieAtWall() || TryDash() || TryJumpDown()) return true;
    if (!input().Pressed() || !canJumpLate()) return false;
    TapJump();
    return true;
}

void PlayerZabuState_Fall::Update(float deltaTime) {
    const float distance = UpdateDistanceToGround(20, 20);
    // Uses the speed after the next step's gravity. Sinking at 0.5 with a gravity of -0.05 gives
    // 0.55 * 9 = 4.95, so he braces while the ground is at least 2 but less than 4.95 away.
    const float sink = std::abs((_controller.velocity().y + _controller.config->gravity) * kAnticipationSteps);
    const bool anticipate = distance >= kAnticipationMinDistance && distance < sink;
    if (_player.animator) _player.animator->SetBool(anticipateLandingAnimHash, anticipate);
    if (TimeInState() > kFallHighFallSeconds) _player.isHighFall = true;
    EndDropThroughOnceClear();
    Decide();
    MotorStep(deltaTime);
    if (input().Pressed()) _player.timeSinceLastMissedJumpAttempt.Reset();
}

void PlayerZabuState_Fall::Decide() {
    if (TryLeave()) return;
    if (_controller.collidingWithGround()) {
        Land();
    } else if (input().Down()) {
        _player.ChangeState(ZabuState::Glide);
    }
}

void PlayerZabuState_Fall::Exit() {
    PlayerZabuState_Descent::Exit();
    // Update is the only place here that refreshes this flag, so without the reset he would stay
    // braced in the next state.
    if (_player.animator) _player.animator->SetBool(anticipateLandingAnimHash, false);
}

void PlayerZabuState_Glide::Enter() {
    PlayerZabuState_Descent::Enter();
    // Read once per entry, so a change of upgrade counts from the next glide. Only a view is kept,
    // and the text behind it must last as long as the glide.
    highestUpgrade = _player.glideUpgrade();
    _player.RaiseAction(PlayerZabuAction::Glide);
    Progress(ObjectiveEvent::Player_Glide);
}

void PlayerZabuState_Glide::Update(float deltaTime) {
    UpdateDistanceToGround(10, 1);
    EndDropThroughOnceClear();
    Decide();
    MotorStep(deltaTime);
    // A press that has just become a late jump in Decide was not missed, so it is left out.
    if (input().Pressed() && !_player.isJumping()) _player.timeSinceLastMissedJumpAttempt.Reset();
}

void PlayerZabuState_Glide::Decide() {
    if (TryLeave()) return;
    if (_controller.collidingWithGround()) {
        ApplyImpactToGround();
        // A glide ends in a run whatever the slope, unlike a dive, which may go over into a roll.
        _player.ForceState(ZabuState::Run);
    } else if (input().Up()) {
        _player.ChangeState(ZabuState::Fall);
    } else {
        const float glide = _config.GetGlideVelocityForUpgrade(highestUpgrade, _player.timeFalling);
        const float fallGravity = _config.GetPhysicsConfig(ZabuState::Fall).gravity;
        // Limits the sinking without cutting off a climb. With a glide velocity of -0.1 and a fall
        // gravity of -0.05, a speed of 0.3 becomes 0.25, while -0.08 would become -0.13 and is
        // held at -0.1.
        _controller.SetVelocityUp(std::max(glide, _controller.velocity().y + fallGravity));
    }
}

void PlayerZabuState_Glide::Exit() {
    PlayerZabuState_Descent::Exit();
    Progress(ObjectiveEvent::Player_Glide_End);
}

// Reads no input, so only contact with the ground ends the bounce from here.
void PlayerZabuState_Bounce::Update(float deltaTime) {
    if (_controller.collidingWithGround()) Land();
    MotorStep(deltaTime);
}

void PlayerZabuState_Bounce::Exit() {
    PlayerZabuState::Exit();
    // A glide that follows may go on dropping through platforms. It takes its starting height
    // afresh on entry and ends the drop itself.
    if (_player.NextState() != ZabuState::Glide) _controller.SetIgnorePlatformCollision(false);
    ResetDistanceToGroundSmoothed();
}
