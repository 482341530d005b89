#include "characters/ghosts/GhostStates.h"

#include <cmath>

#include "characters/entities/WorldCollider.h"
#include "characters/ghosts/GhostPlayerManager.h"
#include "characters/hero/PlayerZabu.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "foundation/MathUtils.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "level/entities/WaterController.h"

namespace {

using S = ZabuState;

const AnimationName ghostRunHeightBlendAnimHash{"RunHeightBlend"};
const AnimationName ghostLandRollAnimHash{"LandRoll"};
const AnimationName ghostAnticipateLandingAnimHash{"AnticipateLanding"};
const AnimationName ghostSwingBonusAnimHash{"SwingBonus"};
const AnimationName ghostFullStopSlideAnimHash{"DeadFullStopSlide"};

/// Its glide is the same whatever the player has bought.
constexpr std::string_view kGhostGlideUpgrade = "Upgrade_Glide_2";
/// A runner that dashes in from behind the view stops once it is this near behind the hero, in its first seconds.
constexpr float kGhostDashInCatchUp = -8;
constexpr float kGhostDashInSeconds = 2;
constexpr float kGhostDashAfterJumpWindow = 1 / 12.0f;
constexpr float kGhostDashVerticalDecay = 1.2f;
constexpr float kGhostDropThroughFloorSearch = 10;
constexpr float kGhostDropThroughLowHeight = 3;
constexpr float kGhostDropThroughNearTakeOff = 3;
constexpr float kGhostDropThroughInvulnerability = 0.25f;
constexpr float kGhostDiveHighFallSeconds = 0.225f;
constexpr float kGhostFallHighFallSeconds = 0.4f;
constexpr float kGhostAnticipationSteps = 9;
constexpr float kGhostAnticipationMinDistance = 2;
/// Thrown off a pet, it flies this far ahead, at this many units a second at the run's speed.
constexpr float kGhostDismountDistance = 110;
constexpr float kGhostDismountSpeed = 65;
constexpr float kGhostDismountViaShare = 0.65f;
constexpr int kGhostDrownVariants = 3;

}  // namespace

PlayerZabuGhostState::PlayerZabuGhostState(ZabuState id, PlayerZabuGhost& player)
    : State(id),
      _player(player),
      _controller(*player.runController),
      _config(player.config()),
      physicsConfig(&_config.GetPhysicsConfig(id)),
      stateAnim(EnumName(id)) {}

void PlayerZabuGhostState::Enter() {
    TimeEnterState = Time::fixedTime();
    _controller.config = physicsConfig;
    TryPlayAnimation(stateAnim, stateAnimTransitionDuration);
    PlayerZabuStateChangeEvent{.player = &_player, .state = StateID, .status = StateStatus::Enter}.CallEvent();
}

void PlayerZabuGhostState::Exit() {
    PlayerZabuStateChangeEvent{.player = &_player, .state = StateID, .status = StateStatus::Exit}.CallEvent();
}

void PlayerZabuGhostState::FillInput() {
    using Type = GhostPlayerManager::InputType;
    const Type type = Game::ghostPlayerManager ? Game::ghostPlayerManager->inputType : Type::AutoPlay;
    switch (type) {
        case Type::GameInput: _player.input.flags = Game::input ? Game::input->flags : GameInput::Flag::None; break;
        case Type::AutoPlay: _player.autoInput.Fill(_player, _player.input); break;
        default: _player.input.flags = GameInput::Flag::None; break;
    }
}

void PlayerZabuGhostState::TryPlayAnimation(AnimationName animation, float fadeSeconds) {
    if (!animation.empty() && _player.animator) _player.animator->CrossFade(animation, fadeSeconds);
}

void PlayerZabuGhostState::SetAnimatorFloat(AnimationName parameter, float value) const {
    if (_player.animator) _player.animator->SetFloat(parameter, value);
}

float PlayerZabuGhostState::SmoothDistanceToGround(float target, float blendSpeedIn, float blendSpeedOut) {
    if (!distanceToGroundSmoothed) return *(distanceToGroundSmoothed = target);
    const float rate = Clamp01(Time::kFixedStep * (*distanceToGroundSmoothed < target ? blendSpeedOut : blendSpeedIn));
    *distanceToGroundSmoothed += (target - *distanceToGroundSmoothed) * rate;
    return *distanceToGroundSmoothed;
}

float PlayerZabuGhostState::defaultInvulnerableDuration() {
    return Game::config ? Game::config->defaultInvulnerableDurationInSeconds
                        : GameConfig{}.defaultInvulnerableDurationInSeconds;
}

SceneId PlayerZabuGhostState::currentScene() {
    return Game::scene ? Game::scene->currentSceneId : SceneId::None;
}

bool PlayerZabuGhostState::TryLedgeGrab() {
    if (!_player.TryLedgeGrab()) return false;
    _player.ChangeState(S::LedgeGrab);
    return true;
}

bool PlayerZabuGhostState::TryDieAtWall(CollisionFlag cause) {
    if (_player.isInvulnerable() || !_player.IsBlockedByWall()) return false;
    _player.Kill(cause, nullptr, nullptr);
    return true;
}

bool PlayerZabuGhostState::TryDash() {
    if (!input().SwipeRight() || !_player.canDash()) return false;
    _player.Dash();
    return true;
}

bool PlayerZabuGhostState::TryJumpDown() {
    if (!input().SwipeDown() || !_player.isJumpDownEnabled()) return false;
    _player.ChangeState(S::JumpDown);
    return true;
}

void PlayerZabuGhostState::Land() {
    if (_player.IsOnRollableSlope(true)) {
        _player.ChangeState(S::Roll);
    } else {
        _player.ForceState(S::Run);
    }
}

void PlayerZabuGhostState_Idle::Update(float deltaTime) {
    FillInput();
    MotorStep(deltaTime);
}

void PlayerZabuGhostState_Run::Enter() {
    PlayerZabuGhostState::Enter();
    _player.SetLandedSafely(true);
    if (hasEarlyJump()) {
        Jump();
    } else if (_player.isHighFall) {
        TryPlayAnimation(ghostLandRollAnimHash, stateAnimTransitionDuration);
    }
    _player.isHighFall = false;
}

void PlayerZabuGhostState_Run::Update(float deltaTime) {
    FillInput();
    Decide();
    collidingWithGroundPrevFrame = _controller.collidingWithGround();
    MotorStep(deltaTime);
    const bool hasCeiling = Physics::Raycast(_player.position() + Vec3(1.5f, 0, 0), kUp, 5, kGroundLayers).has_value();
    runHeightBlend += ((hasCeiling ? 0.0f : 1.0f) - runHeightBlend) * Clamp01(Time::kFixedStep * 10);
    SetAnimatorFloat(ghostRunHeightBlendAnimHash, runHeightBlend < 0.001f ? 0 : runHeightBlend);
}

void PlayerZabuGhostState_Run::Decide() {
    const bool grounded = _controller.collidingWithGround();
    if (TryLedgeGrab() || TryDieAtWall(CollisionFlag::Ground | CollisionFlag::Hazard | CollisionFlag::Solid) ||
        TryDash()) {
        return;
    }
    if (input().SwipeDown() && _player.isJumpDownEnabled() && _controller.collidingWithRunPlatform() &&
        !_player.IsOnRollableSlope(false)) {
        _player.ChangeState(S::JumpDown);
    } else if (input().Pressed() && (grounded || collidingWithGroundPrevFrame)) {
        Jump();
    } else if (!grounded) {
        if (input().Down()) {
            _player.ChangeState(S::Glide);
        } else {
            _player.ForceState(S::Fall);
        }
    } else if (_player.IsOnRollableSlope(false)) {
        _player.ChangeState(S::Roll);
    }
}

void PlayerZabuGhostState_Run::Exit() {
    PlayerZabuGhostState::Exit();
    _player.isHighFall = false;
    _player.timeSinceGrounded.Reset();
}

PlayerZabuGhostState_Dash::PlayerZabuGhostState_Dash(ZabuState id, PlayerZabuGhost& player)
    : PlayerZabuGhostState(id, player) {
    stateAnimTransitionDuration = 1 / 30.0f;
}

void PlayerZabuGhostState_Dash::Enter() {
    PlayerZabuGhostState::Enter();
    _player.SetLandedSafely(false);
    _player.SetInvulnerable(true, -1, false);
    _controller.SetVelocityUp(0);
    _controller.SetConfigModifier(std::nullopt);
    _controller.ForceNotGroundedState();
    float height = _player.position().y;
    if (_player.PreviousState() == S::Jump) {
        const auto* jump = _player.GetState<PlayerZabuGhostState_Jump>(S::Jump);
        if (jump && jump->TimeInState() < kGhostDashAfterJumpWindow) height = jump->lastJumpPosition.y;
    }
    _player.CorrectHeightForDash(height);
}

void PlayerZabuGhostState_Dash::Update(float deltaTime) {
    FillInput();
    const bool caughtUp = _player.timeSinceSpawn < kGhostDashInSeconds && Game::player &&
                          _player.position().x - Game::player->position().x > kGhostDashInCatchUp;
    if (input().SwipeDown() && TimeInState() > _config.dashMinDurationInSeconds) {
        _player.ChangeState(S::JumpDown);
    } else if (TimeInState() > _config.dashDurationInSeconds || caughtUp) {
        _player.ChangeState(S::Fall);
    }
    if (const float rise = _controller.velocity().y; rise != 0)
        _controller.SetVelocityUp(rise / kGhostDashVerticalDecay);
    MotorStep(deltaTime);
}

void PlayerZabuGhostState_Dash::Exit() {
    PlayerZabuGhostState::Exit();
    if (_player.NextState() != _config.initialState) {
        _controller.SetVelocityForward(_config.GetPhysicsConfig(S::Run).moveSpeed);
    }
    if (currentScene() == SceneId::Level_Treetops) _player.SetInvulnerable(true, defaultInvulnerableDuration(), false);
}

PlayerZabuGhostState_Jump::PlayerZabuGhostState_Jump(ZabuState id, PlayerZabuGhost& player)
    : PlayerZabuGhostState(id, player) {
    stateAnimTransitionDuration = 0;
}

void PlayerZabuGhostState_Jump::Enter() {
    PlayerZabuGhostState::Enter();
    lastJumpPosition = _player.position();
    _player.SetLandedSafely(true);
}

void PlayerZabuGhostState_Jump::Update(float deltaTime) {
    FillInput();
    if (TryDieAtWall() || TryDash()) {
    } else if (input().SwipeDown() && _player.isJumpDownEnabled()) {
        _controller.SetVelocityUp(0);
        _player.ChangeState(S::JumpDown);
    } else if (_controller.collidingWithGround()) {
        _player.ChangeState(S::Run);
    } else if (_controller.isMovingDown()) {
        _player.ChangeState(input().Down() ? S::Glide : S::Fall);
    }
    MotorStep(deltaTime);
}

bool PlayerZabuGhostState_JumpDown::shouldIgnoreTraversable() const {
    return _player.position().y <= kGhostDropThroughLowHeight &&
           !Physics::Raycast(_player.position(), kDown, kGhostDropThroughFloorSearch, Layer::Ground);
}

void PlayerZabuGhostState_JumpDown::Enter() {
    PlayerZabuGhostState::Enter();
    if (_player.position().y - _player.lastJumpPosition.y < kGhostDropThroughNearTakeOff &&
        !shouldIgnoreTraversable() && _controller.isAboveTraversablePlatform()) {
        _player.SetInvulnerable(true, kGhostDropThroughInvulnerability, false);
    }
    _controller.SetIgnorePlatformCollision(true);
    startHeight = _controller.motor().position().y;
}

void PlayerZabuGhostState_JumpDown::Update(float deltaTime) {
    FillInput();
    if (TimeInState() > kGhostDiveHighFallSeconds) _player.isHighFall = true;
    const bool withinDrop = startHeight - _controller.motor().position().y < _config.maxJumpDownDistance;
    if (_controller.ignorePlatformCollision() && (!withinDrop || shouldIgnoreTraversable())) {
        _controller.SetIgnorePlatformCollision(false);
    }
    MotorStep(deltaTime);
    if (_controller.collidingWithGround()) {
        _player.ChangeState(_player.IsOnRollableSlope(true) ? S::Roll : S::Run);
    } else if (!withinDrop && input().Pressed()) {
        _player.ChangeState(S::Glide);
    }
}

void PlayerZabuGhostState_JumpDown::Exit() {
    PlayerZabuGhostState::Exit();
    _controller.SetIgnorePlatformCollision(false);
}

void PlayerZabuGhostState_Descent::Enter() {
    PlayerZabuGhostState::Enter();
    if (_player.PreviousState() == counterpart()) return;
    _player.timeFalling.Reset();
    _player.heightFallStart = _player.position().y;
}

void PlayerZabuGhostState_Descent::Exit() {
    PlayerZabuGhostState::Exit();
    if (_player.NextState() != counterpart()) _controller.SetIgnorePlatformCollision(false);
    ResetDistanceToGroundSmoothed();
}

float PlayerZabuGhostState_Descent::UpdateDistanceToGround(float blendSpeedIn, float blendSpeedOut) {
    const float distance = _controller.distanceToGround();
    SetAnimatorFloat(PlayableCharacter::distanceToGroundAnimHash,
                     TAUtils::ClampNear(SmoothDistanceToGround(distance, blendSpeedIn, blendSpeedOut), 0, 100));
    return distance;
}

void PlayerZabuGhostState_Descent::EndDropThroughOnceClear() {
    if (_controller.ignorePlatformCollision() &&
        _player.heightFallStart - _controller.motor().position().y >= _config.dropDownMaxDistance) {
        _controller.SetIgnorePlatformCollision(false);
    }
}

bool PlayerZabuGhostState_Descent::TryLeave() {
    if (TryLedgeGrab() || TryDieAtWall() || TryDash() || TryJumpDown()) return true;
    if (!input().Pressed() || !canJumpLate()) return false;
    Jump();
    return true;
}

void PlayerZabuGhostState_Fall::Update(float deltaTime) {
    FillInput();
    const float distance = UpdateDistanceToGround(20, 20);
    const float sink = std::abs((_controller.velocity().y + _controller.config->gravity) * kGhostAnticipationSteps);
    if (_player.animator) {
        _player.animator->SetBool(ghostAnticipateLandingAnimHash,
                                  distance >= kGhostAnticipationMinDistance && distance < sink);
    }
    if (TimeInState() > kGhostFallHighFallSeconds) _player.isHighFall = true;
    EndDropThroughOnceClear();
    if (TryLeave()) {
    } else if (_controller.collidingWithGround()) {
        Land();
    } else if (input().Down()) {
        _player.ChangeState(S::Glide);
    }
    MotorStep(deltaTime);
    if (input().Pressed()) _player.timeSinceLastMissedJumpAttempt.Reset();
}

void PlayerZabuGhostState_Fall::Exit() {
    PlayerZabuGhostState_Descent::Exit();
    if (_player.animator) _player.animator->SetBool(ghostAnticipateLandingAnimHash, false);
}

void PlayerZabuGhostState_Glide::Update(float deltaTime) {
    FillInput();
    UpdateDistanceToGround(10, 1);
    EndDropThroughOnceClear();
    if (TryLeave()) {
    } else if (_controller.collidingWithGround()) {
        _player.ForceState(S::Run);
    } else if (input().Up()) {
        _player.ChangeState(S::Fall);
    } else {
        const float glide = _config.GetGlideVelocityForUpgrade(kGhostGlideUpgrade, _player.timeFalling);
        const float fallGravity = _config.GetPhysicsConfig(S::Fall).gravity;
        _controller.SetVelocityUp(std::max(glide, _controller.velocity().y + fallGravity));
    }
    MotorStep(deltaTime);
    if (input().Pressed() && !_player.isJumping()) _player.timeSinceLastMissedJumpAttempt.Reset();
}

void PlayerZabuGhostState_Roll::Enter() {
    PlayerZabuGhostState::Enter();
    if (_controller.collidingWithGround() && hasEarlyJump()) {
        Jump();
        _player.SetVulnerable(false);
        return;
    }
    if (_player.PreviousState() != S::RollJump) {
        duration = _config.minRollDuration;
        timeRolling.Reset();
    }
    _player.SetVulnerable(false);
}

void PlayerZabuGhostState_Roll::Update(float deltaTime) {
    FillInput();
    const bool grounded = _controller.collidingWithGround();
    if (TryDash()) {
    } else if (input().Pressed() && (grounded || canJumpLate())) {
        Jump();
    } else if (grounded) {
        if (_controller.slopeAngle() > 0) {
            duration += _config.rollDurationDownSlopeMultiplier * deltaTime;
        } else {
            const float speedUp = (_player.globalSpeedModifier() - 1) * Clamp01(_config.rollDistanceModifier) + 1;
            if (timeRolling >= duration / speedUp) _player.ChangeState(S::Run);
        }
    } else if (_controller.isMovingDown() &&
               (input().Pressed() ||
                (input().Down() && (_player.isInsideUpdraft() || _player.position().y < _player.lastJumpPosition.y)))) {
        if (_player.PreviousState() == S::RollJump) _player.ChangeState(S::Glide);
    } else if (input().SwipeDown() && _player.isJumpDownEnabled() && _controller.collidingWithRunPlatform() &&
               !_player.IsOnRollableSlope(false)) {
        _controller.SetIgnorePlatformCollision(true);
        _controller.ForceNotGroundedState();
        _controller.SetConfigModifier(RunControllerConfigModifier{.gravityOverride = _config.dropDownGravityOverride,
                                                                  .duration = _config.dropDownDurationInSeconds});
        _player.ChangeState(S::Fall);
    } else {
        TryJumpDown();
    }
    if (!grounded && collidingWithGroundPrevFrame) _player.timeSinceGrounded.Reset();
    collidingWithGroundPrevFrame = grounded;
    MotorStep(deltaTime);
}

void PlayerZabuGhostState_Roll::Exit() {
    PlayerZabuGhostState::Exit();
    _player.SetVulnerable(true);
    _player.SetInvulnerable(true, 1, false);
}

PlayerZabuGhostState_RollJump::PlayerZabuGhostState_RollJump(ZabuState id, PlayerZabuGhost& player)
    : PlayerZabuGhostState(id, player) {
    stateAnim = EnumName(S::Roll);
    physicsConfig = &_config.GetPhysicsConfig(S::Roll);
}

void PlayerZabuGhostState_RollJump::Update(float deltaTime) {
    FillInput();
    if (!TryJumpDown() && _controller.isMovingDown()) _player.ChangeState(S::Roll);
    if (input().Pressed()) _player.timeSinceLastMissedJumpAttempt.Reset();
    MotorStep(deltaTime);
}

void PlayerZabuGhostState_RollJump::Exit() {
    PlayerZabuGhostState::Exit();
    // A tap that ends the roll early must not leave it out of reach of every hazard.
    _player.SetVulnerable(true);
}

void PlayerZabuGhostState_Surf::Enter() {
    PlayerZabuGhostState::Enter();
    _player.SetLandedSafely(true);
    _controller.ResetVelocity();
}

void PlayerZabuGhostState_Surf::Update(float deltaTime) {
    FillInput();
    if (_player.attachedToTarget) _controller.MoveTo(_player.attachedToTarget->position());
    MotorStep(deltaTime);
}

void PlayerZabuGhostState_LedgeGrab::Enter() {
    PlayerZabuGhostState::Enter();
    _player.isHighFall = false;
    startHeight = _player.position().y;
    CharacterMotor& motor = _controller.motor();
    ignoredHorizontallyBefore = motor.ignoredHorizontally;
    motor.ignoredHorizontally = motor.ignoredHorizontally | motor.obstacleLayers;
}

void PlayerZabuGhostState_LedgeGrab::Update(float deltaTime) {
    FillInput();
    if (_player.position().y < startHeight) _player.ChangeState(S::Run);
    if (_controller.collidingWithGround()) {
        _player.ChangeState(S::Run);
    } else if (input().Pressed()) {
        Jump();
    }
    MotorStep(deltaTime);
}

void PlayerZabuGhostState_LedgeGrab::Exit() {
    PlayerZabuGhostState::Exit();
    _controller.motor().ignoredHorizontally = ignoredHorizontallyBefore;
}

void PlayerZabuGhostState_Frozen::Enter() {
    PlayerZabuGhostState::Enter();
    _player.SetVulnerable(false);
    tapCount = 0;
}

void PlayerZabuGhostState_Frozen::Update(float deltaTime) {
    FillInput();
    if (TimeInState() > _config.freezeDuration) {
        _player.ChangeState(S::Run);
    } else if (!TryDash() && input().Pressed() && ++tapCount >= _config.freezeReleaseTapCount) {
        Jump();
    }
    MotorStep(deltaTime);
}

void PlayerZabuGhostState_Frozen::Exit() {
    PlayerZabuGhostState::Exit();
    _player.SetVulnerable(true);
}

void PlayerZabuGhostState_Bounce::Update(float deltaTime) {
    FillInput();
    if (_controller.collidingWithGround()) Land();
    MotorStep(deltaTime);
}

void PlayerZabuGhostState_Bounce::Exit() {
    PlayerZabuGhostState::Exit();
    if (_player.NextState() != S::Glide) _controller.SetIgnorePlatformCollision(false);
    ResetDistanceToGroundSmoothed();
}

void PlayerZabuGhostState_PetDismount::Enter() {
    PlayerZabuGhostState::Enter();
    // The one state whose own shield is announced.
    _player.SetInvulnerable(true, -1, true);
    const Vec3 at = _player.position();
    splinePoints[0] = at;
    splinePoints[2] = {at.x + kGhostDismountDistance, 0, 0};
    splinePoints[1] = {at.x + kGhostDismountViaShare * kGhostDismountDistance, Clamp(at.y, 8.0f, 16.0f),
                       at.z + kGhostDismountViaShare * (0 - at.z)};
    const float modifier = Game::info ? Game::info->globalSpeedModifier() : 1;
    duration = kGhostDismountDistance / kGhostDismountSpeed * modifier;
}

void PlayerZabuGhostState_PetDismount::Update(float /*deltaTime*/) {
    FillInput();
    const float t = duration > 0 ? TimeInState() / duration : 1;
    _controller.MoveTo(CatmullRom::GetPoint(splinePoints[0], splinePoints[1], splinePoints[2], std::min(t, 1.0f)));
    if (t >= 1) _player.Kill(CollisionFlag::None, nullptr, nullptr);
}

void PlayerZabuGhostState_Dead::Update(float deltaTime) {
    FillInput();
    MotorStep(deltaTime);
}

void PlayerZabuGhostState_DeadSlide::Update(float deltaTime) {
    PlayerZabuGhostState_Dead::Update(deltaTime);
    if (!_controller.collidingWithGround()) return;
    const Vec3 ahead = _controller.motor().bottomRight() + kRight * _config.deathSlideDetectDistance + kUp;
    if (Physics::Raycast(ahead, kDown, 2, kGroundLayers)) return;
    const float speed = _controller.velocity().x;
    if (speed >= _config.deathSlideMinimumVelocity) {
        _controller.SetVelocityForward(std::max(speed, _config.deathSlideMinimumVelocity + 0.01f));
    }
}

void PlayerZabuGhostState_DeadFullStop::Enter() {
    PlayerZabuGhostState_Dead::Enter();
    if (hitWorldCollider) {
        const Collider* wall = hitWorldCollider->GetComponent<Collider>();
        const std::optional<CastHit> hit = _player.GetHitInfo(wall, _controller.velocity());
        // A failed sweep, or one that began inside the wall, says nothing of where the wall is.
        if (hit && hit->point != Vec3()) {
            const Vec3 at = _player.position();
            _player.SetPosition({hit->point.x, at.y, at.z});
            _player.SetRotation(LookRotation(hit->normal) * Euler(0, 90, 0));
        }
    }
    sliding = false;
    _controller.ResetVelocity();
}

void PlayerZabuGhostState_DeadFullStop::Update(float deltaTime) {
    PlayerZabuGhostState_Dead::Update(deltaTime);
    if (sliding || !_player.animator || !_controller.collidingWithGround()) return;
    const AnimationState playing = _player.animator->currentState();
    if (playing.name != stateAnim || playing.normalizedTime < 1) return;
    _player.animator->CrossFade(ghostFullStopSlideAnimHash, 0.1f * playing.length);
    sliding = true;
}

PlayerZabuGhostState_DeadDrown::PlayerZabuGhostState_DeadDrown(ZabuState id, PlayerZabuGhost& player)
    : PlayerZabuGhostState_Dead(id, player) {
    stateAnim = {};
}

void PlayerZabuGhostState_DeadDrown::Enter() {
    PlayerZabuGhostState_Dead::Enter();
    _controller.SetVelocityUp(0);
    lastRandomIndex = TAUtils::RandomRange(0, kGhostDrownVariants, lastRandomIndex);
    TryPlayAnimation(Format("{0}-{1}", EnumName(StateID), lastRandomIndex), stateAnimTransitionDuration);
}

void PlayerZabuGhostState_DeadDrown::Update(float deltaTime) {
    PlayerZabuGhostState_Dead::Update(deltaTime);
    if (!Game::waterController) return;
    const Vec3 body = _controller.motor().position();
    _controller.MoveTo({body.x, Game::waterController->GetSurfaceHeight(body.x), body.z});
}

PlayerZabuGhostState_DeadUnderwater::PlayerZabuGhostState_DeadUnderwater(ZabuState id, PlayerZabuGhost& player)
    : PlayerZabuGhostState_Dead(id, player) {
    physicsConfig = &_config.GetPhysicsConfig(S::DeadFall);
}

void PlayerZabuGhostState_DeadUnderwater::Exit() {
    PlayerZabuGhostState_Dead::Exit();
    _player.SetInvulnerable(true, defaultInvulnerableDuration(), false);
}

void PlayerZabuGhostState_DeadFall::Update(float deltaTime) {
    FillInput();
    MotorStep(deltaTime);
}

void PlayerZabuGhostState_DeadTreeTops::Update(float deltaTime) {
    PlayerZabuGhostState_Dead::Update(deltaTime);
    _controller.ResetVelocity();
    MotorStep(deltaTime);
}

PlayerZabuGhostState_DeadDissolveGhost::PlayerZabuGhostState_DeadDissolveGhost(ZabuState id, PlayerZabuGhost& player)
    : PlayerZabuGhostState_Dead(id, player) {
    stateAnim = {};
}

void PlayerZabuGhostState_DeadDissolveGhost::Enter() {
    PlayerZabuGhostState_Dead::Enter();
    _controller.ResetVelocity();
    if (_player.visuals) _player.visuals->SetActive(false);
}

void PlayerZabuGhostState_DeadDissolveGhost::Exit() {
    PlayerZabuGhostState_Dead::Exit();
    if (_player.visuals) _player.visuals->SetActive(true);
}
