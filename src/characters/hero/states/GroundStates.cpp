/*
 * Decides what the runner does on the ground and close to it, from waiting and running to rolling,
 * climbing a ledge and being frozen. An Update reads the input and the controller's contacts, may
 * ask for another state, and still steps the motor. Running is the hub to which rolling, the ledge
 * and the thaw return. Running and rolling remember the ground contact of the step before, to
 * notice the moment it is lost. Changes to the motor's layers and to vulnerability made on entry
 * are taken back in Exit.
 */
#include "characters/hero/states/GroundStates.h"

#include "characters/entities/WorldCollider.h"
#include "characters/hero/PlayerZabuVisuals.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "foundation/MathUtils.h"
#include "game/Game.h"
#include "game/camera/LevelCamera.h"

namespace {

const AnimationName runHeightBlendAnimHash{"RunHeightBlend"};
const AnimationName lookBackBlendAnimHash{"LookBack"};
const AnimationName landRollAnimHash{"LandRoll"};

/// He ducks when something overhead lies within this, this far ahead of him.
constexpr Vec3 kHeadRoomProbeOffset{1.5f, 0, 0};
constexpr float kHeadRoomProbeLength = 5;
constexpr float kHeadRoomBlendSpeed = 10;
/// A look back lasts at least this long, and the chaser is looked for this often.
constexpr float kLookBackMinInterval = 2;
constexpr float kLookBackCheckInterval = 0.2f;

void FollowWithCamera() {
    if (Game::levelCamera) Game::levelCamera->SetShouldFollowTarget(true);
}

}  // namespace

void PlayerZabuState_Idle::Enter() {
    PlayerZabuState::Enter();
    if (_hero) FollowWithCamera();
}

void PlayerZabuState_Run::Enter() {
    PlayerZabuState::Enter();
    if (_hero) FollowWithCamera();
    _player.SetLandedSafely(true);
    // The high fall picks the action here and the clip below, so the flag may be cleared only
    // after both.
    _player.RaiseAction(_player.isHighFall ? PlayerZabuAction::LandRoll : PlayerZabuAction::Land);
    Progress(ObjectiveEvent::Player_Land);
    // With no level entity underfoot, the landing counts for a second objective as well.
    if (!_controller.collidingGroundLevelEntity()) Progress(ObjectiveEvent::Player_Land_Ground);
    // A tap made shortly before landing jumps at once and takes precedence over the landing roll's
    // clip.
    if (hasEarlyJump()) {
        TapJump();
    } else if (_player.isHighFall) {
        TryPlayAnimation(landRollAnimHash);
    }
    _player.isHighFall = false;
    PlaySound("Zabu_Land");
}

void PlayerZabuState_Run::Update(float deltaTime) {
    Decide();
    // Stored after Decide, which needs the previous value, and before the motor changes the
    // contact.
    collidingWithGroundPrevFrame = _controller.collidingWithGround();
    MotorStep(deltaTime);
    UpdateHeadRoom(deltaTime);
    UpdateLookBack();
}

void PlayerZabuState_Run::Decide() {
    const bool grounded = _controller.collidingWithGround();
    // Each of these has already acted when it returns true, so nothing further may be decided in
    // this step.
    if (TryLedgeGrab() || TryDieAtWall(CollisionFlag::Ground | CollisionFlag::Hazard | CollisionFlag::Solid) ||
        TryDash()) {
        return;
    }
    if (input().SwipeDown() && _player.isJumpDownEnabled() && _controller.collidingWithRunPlatform() &&
        !_player.IsOnRollableSlope(false)) {
        // A tap in the very step in which the ground is lost still jumps. Without a tap, that same
        // step sends him into a glide or a fall.
        _player.ChangeState(ZabuState::JumpDown);
    } else if (input().Pressed() && (grounded || collidingWithGroundPrevFrame)) {
        TapJump();
    } else if (!grounded) {
        if (input().Down()) {
            _player.ChangeState(ZabuState::Glide);
        } else {
            _player.ForceState(ZabuState::Fall);
        }
    } else if (_player.IsOnRollableSlope(false)) {
        _player.ChangeState(ZabuState::Roll);
    }
}

void PlayerZabuState_Run::UpdateHeadRoom(float deltaTime) {
    const bool hasCeiling =
        Physics::Raycast(_player.position() + kHeadRoomProbeOffset, kUp, kHeadRoomProbeLength, kGroundLayers)
            .has_value();
    // Closes a share of the gap each step: with a deltaTime of 0.02 the share is 0.2, so under a
    // ceiling 1 becomes 0.8, then 0.64. The clamp keeps a long step from overshooting.
    runHeightBlend += ((hasCeiling ? 0.0f : 1.0f) - runHeightBlend) * Clamp01(kHeadRoomBlendSpeed * deltaTime);
    SetAnimatorFloat(runHeightBlendAnimHash, TAUtils::ClampNear(runHeightBlend, 0, 5));
}

void PlayerZabuState_Run::UpdateLookBack() {
    if (lookBackTimer >= kLookBackMinInterval && lookBackCheck > kLookBackCheckInterval) {
        lookBackCheck.Reset();
        // Without a chaser the distance is as large as it can be, so he has nothing to look back
        // at.
        const float distance = Game::movingHazard ? Distance(_player.position(), Game::movingHazard->position())
                                                  : std::numeric_limits<float>::max();
        if (distance < _config.lookBackDistanceHazard.y) {
            const Vec2 delay = _config.lookBackRandomDelayInSeconds;
            // The wait is drawn anew at each check, so a look grows likelier with time: for delays
            // from 3 to 8 s and a timer at 5 s, two draws in five start one. The reset starts the
            // look, because the timer is also the position on the blend curve below.
            if (lookBackTimer > Random::looks.Range(delay.x, delay.y)) lookBackTimer.Reset();
        }
    }
    SetAnimatorFloat(lookBackBlendAnimHash,
                     TAUtils::ClampNear(_config.lookBackAnimBlendCurve.Evaluate(lookBackTimer), 0, 1));
}

void PlayerZabuState_Run::Exit() {
    PlayerZabuState::Exit();
    _player.isHighFall = false;
    _player.timeSinceGrounded.Reset();
}

void PlayerZabuState_Roll::Enter() {
    PlayerZabuState::Enter();
    if (_controller.collidingWithGround() && hasEarlyJump()) {
        TapJump();
        _player.SetVulnerable(false);
        return;
    }
    // After a roll jump the old roll goes on: with a duration of 1 s and 0.8 s gone by, jump
    // included, 0.2 s are left on flat ground.
    if (_player.PreviousState() != ZabuState::RollJump) {
        duration = _config.minRollDuration;
        timeRolling.Reset();
    }
    _player.SetVulnerable(false);
}

void PlayerZabuState_Roll::Update(float deltaTime) {
    const bool grounded = _controller.collidingWithGround();
    // The branch is empty on purpose of order: a dash that succeeds uses up the step, and no jump
    // or roll logic may follow it.
    if (TryDash()) {
    } else if (input().Pressed() && (grounded || canJumpLate())) {
        TapJump("Zabu_JumpRoll");
    } else if (grounded) {
        RollOnGround(deltaTime);
    } else {
        RollInAir();
    }
    // Starts the count of time off the ground in the step where contact is lost, so the old
    // contact must still be stored here.
    if (!grounded && collidingWithGroundPrevFrame) _player.timeSinceGrounded.Reset();
    collidingWithGroundPrevFrame = grounded;
    MotorStep(deltaTime);
}

void PlayerZabuState_Roll::RollOnGround(float deltaTime) {
    if (_controller.slopeAngle() > 0) {
        // The slope adds to the duration while the timer runs on: a minimum of 1 s and 2 s of
        // slope at a multiplier of 0.5 give 2 s in all. He cannot stop rolling until the slope
        // ends.
        duration += _config.rollDurationDownSlopeMultiplier * deltaTime;
        return;
    }
    // Faster runs roll for less time: a speed modifier of 1.4 and a distance modifier of 0.5 give
    // 1.2, so a duration of 1.2 s ends after 1 s.
    const float speedUp = (_player.globalSpeedModifier() - 1) * Clamp01(_config.rollDistanceModifier) + 1;
    if (timeRolling >= duration / speedUp) _player.ChangeState(ZabuState::Run);
}

void PlayerZabuState_Roll::RollInAir() {
    const bool belowTakeOff = _player.position().y < _player.lastJumpPosition.y;
    // On the way down a fresh tap is enough, but a held one counts only in an updraft or below the
    // take-off height. Either leads to a glide only after a roll jump; otherwise it just uses up
    // the step.
    if (_controller.isMovingDown() &&
        (input().Pressed() || (input().Down() && (_player.isInsideUpdraft() || belowTakeOff)))) {
        if (_player.PreviousState() == ZabuState::RollJump) _player.ChangeState(ZabuState::Glide);
    } else if (input().SwipeDown() && _player.isJumpDownEnabled() && _controller.collidingWithRunPlatform() &&
               !_player.IsOnRollableSlope(false)) {
        _controller.SetIgnorePlatformCollision(true);
        _controller.ForceNotGroundedState();
        _controller.SetConfigModifier(RunControllerConfigModifier{.gravityOverride = _config.dropDownGravityOverride,
                                                                  .duration = _config.dropDownDurationInSeconds});
        _player.ChangeState(ZabuState::Fall);
    } else {
        TryJumpDown();
    }
}

void PlayerZabuState_Roll::Exit() {
    PlayerZabuState::Exit();
    _player.SetVulnerable(true);
    // Leaves him one second of cover, as the line above has just made him vulnerable again.
    SetInvulnerable(1);
}

void PlayerZabuState_LedgeGrab::Enter() {
    PlayerZabuState::Enter();
    _player.isHighFall = false;
    startHeight = _player.position().y;
    CharacterMotor& motor = _controller.motor();
    ignoredHorizontallyBefore = motor.ignoredHorizontally;
    // The wall under the ledge would otherwise stop him from moving onto it. The former mask is
    // kept, so that Exit restores exactly what was ignored before.
    motor.ignoredHorizontally = motor.ignoredHorizontally | motor.obstacleLayers;
    PlaySound("Zabu_Ledgegrab");
}

void PlayerZabuState_LedgeGrab::Update(float deltaTime) {
    // Slipping below the height of the grab gives the climb up; the run then turns to a fall or
    // glide if there is no ground.
    if (_player.position().y < startHeight) _player.ChangeState(ZabuState::Run);
    if (_controller.collidingWithGround()) {
        _player.ChangeState(ZabuState::Run);
    } else if (input().Pressed()) {
        TapJump();
    }
    MotorStep(deltaTime);
}

void PlayerZabuState_LedgeGrab::Exit() {
    PlayerZabuState::Exit();
    _controller.motor().ignoredHorizontally = ignoredHorizontallyBefore;
}

void PlayerZabuState_Frozen::Enter() {
    PlayerZabuState::Enter();
    _player.SetVulnerable(false);
    tapCount = 0;
    if (_hero) _hero->visuals->SetFrozen(true);
    Progress(ObjectiveEvent::Player_Frozen);
}

void PlayerZabuState_Frozen::Update(float deltaTime) {
    if (TimeInState() > _config.freezeDuration) {
        _player.ChangeState(ZabuState::Run);
        Progress(ObjectiveEvent::Player_Frozen_Timeout);
    } else if (!TryDash() && input().Pressed()) {
        Crack();
    }
    MotorStep(deltaTime);
}

void PlayerZabuState_Frozen::Crack() {
    if (_hero) _hero->visuals->BreakFrozen(tapCount);
    // The visuals get the count before this tap, starting at 0. With a release count of 3, the
    // third tap passes 2 and then jumps; comparing for equality keeps further taps from jumping
    // again.
    if (++tapCount != _config.freezeReleaseTapCount) return;
    _player.Jump(_config.jumpHeight);
    Progress(ObjectiveEvent::Player_Frozen_EarlyEscape);
}

// Thaws him by whichever way he leaves, be it time, taps or a dash.
void PlayerZabuState_Frozen::Exit() {
    PlayerZabuState::Exit();
    _player.SetVulnerable(true);
    if (_hero) _hero->visuals->SetFrozen(false);
}
