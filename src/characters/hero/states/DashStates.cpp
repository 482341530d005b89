/*
 * Moves the runner through two forward dashes, a short one ended by the clock and a long one paced
 * by distance. Both clear the vertical speed and the controller's modifier and force the
 * not-grounded state on entry, and both step the motor last in Update, after any change of speed
 * or state. The long dash writes its own forward speed from the distance covered so far. Both
 * alter the camera's dampening and the player's invulnerability, so Exit has to run for these to
 * be set again.
 */
#include "characters/hero/states/DashStates.h"

#include "characters/hero/states/AirStates.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "game/camera/LevelCamera.h"
#include "level/generation/LevelSegmentController.h"

namespace {

/// A dash this soon after a take-off goes at the take-off's height.
constexpr float kDashAfterJumpWindow = 1 / 12.0f;
/// What is left of a rise or fall shrinks by this each step of a dash.
constexpr float kDashVerticalDecay = 1.2f;
/// The camera trails a dash less.
constexpr float kDashCameraDampening = 2;
/// An extended dash covers its distance, and this share more, in this many seconds, easing off over that share.
constexpr float kExtendedDashSlowdownShare = 0.05f;
constexpr float kExtendedDashSeconds = 3;
// The clock ends the dash, not the distance: 3 s and the 5% share more make 3.15 s.
constexpr float kExtendedDashLongest = 3.1499999f;
constexpr float kExtendedDashAfterglow = 1.5f;

}  // namespace

PlayerZabuState_Dash::PlayerZabuState_Dash(ZabuState id, ZabuRunner& player) : PlayerZabuState(id, player) {
    stateAnimTransitionDuration = 1 / 30.0f;
}

void PlayerZabuState_Dash::Enter() {
    PlayerZabuState::Enter();
    _player.SetLandedSafely(false);
    SetInvulnerable(-1);
    _controller.SetVelocityUp(0);
    _controller.SetConfigModifier(std::nullopt);
    _controller.ForceNotGroundedState();
    _player.RaiseAction(PlayerZabuAction::Dash);
    Progress(ObjectiveEvent::Player_Dash);
    if (_hero && Game::levelCamera) Game::levelCamera->SetDampeningOverride(kDashCameraDampening);

    // A jump entered 0.05 s ago is inside the window of about 0.083 s, so the dash takes the
    // height he jumped from; after 0.1 s it keeps the height he has reached.
    float height = _player.position().y;
    if (_player.PreviousState() == ZabuState::Jump) {
        const auto* jump = _player.GetState<PlayerZabuState_Jump>(ZabuState::Jump);
        if (jump && jump->TimeInState() < kDashAfterJumpWindow) height = jump->lastJumpPosition.y;
    }
    _player.CorrectHeightForDash(height);
    PlaySound("Zabu_Dash");
}

void PlayerZabuState_Dash::Update(float deltaTime) {
    if (input().SwipeDown() && TimeInState() > _config.dashMinDurationInSeconds) {
        _player.ChangeState(ZabuState::JumpDown);
    } else if (TimeInState() > _config.dashDurationInSeconds || _player.hasDashedIn()) {
        _player.ChangeState(ZabuState::Fall);
    }
    // This divides per step, not per second: a rise of 6 becomes 5, then about 4.17.
    if (const float rise = _controller.velocity().y; rise != 0) _controller.SetVelocityUp(rise / kDashVerticalDecay);
    MotorStep(deltaTime);
}

void PlayerZabuState_Dash::Exit() {
    PlayerZabuState::Exit();
    if (_hero && Game::levelCamera) Game::levelCamera->SetDampening(true);
    // The dash's speed must not carry over into the next state, so the run's speed replaces it,
    // except on the way to the initial state.
    if (_player.NextState() != _config.initialState) {
        _controller.SetVelocityForward(_config.GetPhysicsConfig(ZabuState::Run).moveSpeed);
    }
    if (currentScene() == SceneId::Level_Treetops) SetInvulnerable(defaultInvulnerableDuration());
    Progress(ObjectiveEvent::Player_Dash_End);
}

PlayerZabuState_ExtendedDash::PlayerZabuState_ExtendedDash(ZabuState id, PlayerZabu& player)
    : PlayerZabuState(id, player) {
    physicsConfig = &_config.GetPhysicsConfig(ZabuState::Dash);
}

// Without Game::info this stays 0 for the whole dash, which then keeps its full speed until the
// time runs out.
double PlayerZabuState_ExtendedDash::travelled() const {
    return (Game::info ? Game::info->distanceTraveledRealCurrentLevel : 0) - dashStartDistance;
}

void PlayerZabuState_ExtendedDash::Enter() {
    const bool underwater = Game::level ? Game::level->isUnderwater() : currentScene() == SceneId::Level_Underwater;
    // Chosen before the base Enter, which plays whatever stateAnim holds.
    stateAnim = EnumName(underwater ? ZabuState::SwimDash : ZabuState::Dash);
    PlayerZabuState::Enter();
    _player.SetInvulnerable(true, -1, true);
    _controller.SetVelocityUp(0);
    _controller.SetConfigModifier(std::nullopt);
    _controller.ForceNotGroundedState();
    if (const Vec3 at = _player.position(); at.y < 0) _controller.Teleport({at.x, 0, at.z});
    _player.RaiseAction(PlayerZabuAction::Dash);
    Progress(ObjectiveEvent::Player_Dash);
    // Zeroed first so that travelled() gives the raw counter. With an old start of 300 and a
    // counter of 1000, it would otherwise store 700.
    dashStartDistance = 0;
    dashStartDistance = travelled();
    slowdownDistanceRealFromEnd = kExtendedDashSlowdownShare * extendedDashDistanceReal;
    dashVelocity = Time::kFixedStep * (extendedDashDistanceReal + slowdownDistanceRealFromEnd) / kExtendedDashSeconds;
    if (Game::levelCamera) Game::levelCamera->SetDampening(false);
    PlaySound("Zabu_Dash_Extended");
}

void PlayerZabuState_ExtendedDash::Update(float deltaTime) {
    const float base = _player.baseMoveSpeed();
    const auto distance = static_cast<float>(travelled());
    if (distance < extendedDashDistanceReal) {
        const float slowdown = slowdownDistanceRealFromEnd;
        // For a distance of 300 the slowdown is 15: at 285 eased is 0 and the speed is
        // dashVelocity, at 292.5 it is 0.5 and three quarters of the extra speed remain, and
        // toward 300 it nears base. Past 300 the last speed stands until the time is up.
        const float eased = slowdown > 0 ? Clamp01((distance - extendedDashDistanceReal + slowdown) / slowdown) : 1;
        _controller.SetVelocity({base + Clamp01(1 - eased * eased) * (dashVelocity - base), 0, 0});
    }
    if (TimeInState() > kExtendedDashLongest) {
        _controller.SetVelocity({base, 0, 0});
        _player.ChangeState(_player.DefaultState());
    }
    MotorStep(deltaTime);
}

void PlayerZabuState_ExtendedDash::Exit() {
    PlayerZabuState::Exit();
    _player.SetInvulnerable(true, kExtendedDashAfterglow, true);
    _player.RaiseAction(PlayerZabuAction::ExtendedDashEnd);
    if (Game::levelCamera) Game::levelCamera->SetDampening(true);
}
