/*
 * Runs a rideable kangaroo that hops by itself, built from state objects which share its
 * controller, config and meters. Landing enters Run, whose update jumps again at once; from the
 * air, input leads to a flutter, a punch or a fast drop that rebounds higher the deeper it went.
 * Jump is what gives the upward push, whereas a plain change to the Jump state just lets the
 * kangaroo carry on with the speed it has. During a ride its height also switches between a ground
 * and a sky camera, and a ride that ends in the sky is brought down behind a screen overlay by a
 * coroutine.
 */
#include "characters/pets/PlayerKangaroo.h"

#include <algorithm>
#include <cmath>

#include "characters/entities/LevelEntity.h"
#include "characters/entities/WorldCollider.h"
#include "data/GameDataUtil.h"
#include "data/objectives/ObjectivesManager.h"
#include "data/perks/PerksManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/base/Format.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/GameInput.h"
#include "game/audio/AudioHelper.h"
#include "game/camera/LevelCamera.h"
#include "game/camera/VirtualCameraManager.h"
#include "game/effects/AnimateMaterialFresnel.h"
#include "game/effects/FXRef.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIOverlays.h"
#include "ui/hud/UIHud.h"

REGISTER(PlayerKangarooConfig);
REGISTER(PlayerKangaroo);

namespace {

/// Clouds drift past it between these heights.
constexpr float kKangarooCloudsBottom = 40, kKangarooCloudsTop = 45;
/// A jump begun this recently is undone by a dash.
constexpr float kKangarooJumpUndo = 0.083333336f;
// In seconds, from the moment the kangaroo comes down out of the sky camera's layer.
constexpr float kKangarooInvulnerableBelowClouds = 1.5f;
// A height, handed to Jump, which still multiplies it by the upgrade's jump power.
constexpr float kKangarooWaterBounce = 16;
/// The highest ledge that a dash steps up onto, as the boar's does.
constexpr float kKangarooDashStepUp = 5;

}  // namespace

const PetRideInfo PlayerKangaroo::rideInfo{.type = PetRideType::Kangaroo,
                                           .soundPrefix = "Kangaroo",
                                           .analyticsName = "RideKangaroo",
                                           .mountStat = StatId::Mount_Pet_Kangaroo,
                                           .passObjective = ObjectiveEvent::Pass_Kangaroo,
                                           .rideObjective = ObjectiveEvent::Ride_Kangaroo,
                                           .riderState = ZabuState::RideKangaroo,
                                           .hudFlag = static_cast<int>(UIHud::LayoutStyleFlag::Kangaroo)};

// The gain grows with each doubling of the drop: at a multiplier of 0.5 a drop of 8 gives 1.5 and
// a drop of 16 gives 2. A drop of 1 gives 0 and so falls back to the least. Zero and negative
// drops never reach the logarithm, which has no finite value for them.
float PlayerKangaroo::ReboundFactor(float drop, float multiplier, float least) {
    const float factor = drop > 0 ? multiplier * std::log2(drop) : least;
    return std::max(factor, least);
}

// ---- The states

/// What every state of the kangaroo does on entry: its timer, its tuning, its animation and its listeners.
class PlayerKangaroo::StateBase : public StateMachine<KangarooState>::State {
public:
    // The controller is bound by reference here, so runController must be set before the states
    // are added.
    StateBase(KangarooState id, PlayerKangaroo& player, float transition = 0.1f)
        : StateMachine<KangarooState>::State(id),
          _player(player),
          _controller(*player.runController),
          stateAnimTransitionDuration(transition),
          stateAnimHash(std::string(EnumName(id))) {}

    // States that override this call it first, because their own entry code may depend on the
    // tuning it puts on the controller. Both listeners hear of the new state only after that
    // tuning is in place.
    void Enter() override {
        timeInState.Reset();
        _controller.config = _player.config().GetPhysicsConfig(StateID);
        if (_player.animator) _player.animator->CrossFade(stateAnimHash, stateAnimTransitionDuration);
        _player.onKangarooStateChanged(StateID, -1);
        _player.onPlayerStateChanged(EnumName(StateID), -1);
    }

protected:
    void Physics(float deltaTime) { _controller.UpdatePhysics(deltaTime, _player.speedModifier()); }
    const PlayerKangarooConfig& config() const { return _player.config(); }
    float dist() const { return _controller.distanceToGround(); }
    // Near the ground a drop or a flutter is refused, since the landing is about to come anyway.
    bool farFromGround() const { return dist() >= config().groundDistanceForInputIgnore; }

    PlayerKangaroo& _player;
    RunControllerK2D& _controller;
    Timer timeInState{Timer::FixedTime};
    float stateAnimTransitionDuration;
    AnimationName stateAnimHash;
};

class PlayerKangaroo::StateIdle : public StateBase {
public:
    StateIdle(PlayerKangaroo& player) : StateBase(KangarooState::Idle, player) {}
    void Update(float deltaTime) override { Physics(deltaTime); }
};

class PlayerKangaroo::StateDead : public StateBase {
public:
    StateDead(PlayerKangaroo& player) : StateBase(KangarooState::Dead, player) {}
    void Update(float deltaTime) override { Physics(deltaTime); }
};

class PlayerKangaroo::StateRun : public StateBase {
public:
    StateRun(PlayerKangaroo& player) : StateBase(KangarooState::Run, player) {}
    void Enter() override {
        StateBase::Enter();
        // Gives the flutter back on landing, as Jump and the end of a punch do too.
        _player.flutterOncePerJump = true;
        Report(ObjectiveEvent::Player_Land);
    }
    // It never walks: a landing is the start of the next hop.
    void Update(float deltaTime) override {
        // Jump forces the state at once, so the physics step below already belongs to the hop and
        // the kangaroo spends no step running along the ground.
        _player.Jump(config().jumpHeight);
        Physics(deltaTime);
    }
};

// Covers the rise and the fall, whether it was entered by a real jump or because a flutter, a
// punch or a drop ran out. In those latter cases no upward speed is added.
class PlayerKangaroo::StateJump : public StateBase {
public:
    ENUM(JumpState, Up, Down);

    StateJump(PlayerKangaroo& player) : StateBase(KangarooState::Jump, player, 0.05f) {}
    void Enter() override {
        StateBase::Enter();
        lastJumpPosition = _player.position();
        currentJumpState = JumpState::Up;
        // Coming out of a drop has its own, higher sound.
        _player.PlaySound(_player.previousState() == KangarooState::JumpDown ? "Jump_High" : "Jump");
    }
    void Update(float deltaTime) override {
        const GameInput& input = playerInput();
        float vy = _controller.velocity().y;
        // The turn to falling happens once per entry, so the fall animation is started once and
        // not on each step.
        if (currentJumpState == JumpState::Up && vy < 0) {
            currentJumpState = JumpState::Down;
            if (_player.animator) _player.animator->CrossFade(kFall, 0.25f);
        }
        if (_player.animator) {
            // Looks about five steps ahead: at a speed of -0.3 and a gravity of -0.025 the landing
            // pose begins within 1.625 of the ground.
            _player.animator->SetBool(kAnticipateLanding, dist() < std::abs((vy + _player.gravity()) * 5));
            _player.animator->SetFloat(kVelocityFall, vy);
        }
        if (input.SwipeRight() && _player.canPunch()) {
            // The tests run from punch to landing to drop to flutter, and the first that holds
            // wins. Landing comes before the drop so that a swipe at touchdown cannot skip the
            // hop.
            _player.ChangeState(KangarooState::Punch);
        } else if (_controller.collidingWithGround()) {
            PlayEffect(_player.pOnLand);
            _player.ChangeState(KangarooState::Run);
        } else if (input.SwipeDown() && farFromGround()) {
            _player.ChangeState(KangarooState::JumpDown);
        } else if (currentJumpState == JumpState::Down && input.Down()) {
            // Holding the input while falling starts the flutter, once per jump. Used up already,
            // or too close to the ground, it shakes the empty bar instead. The test for a hidden
            // bar keeps the shake from starting anew on each step that the input stays held.
            if (farFromGround() && _player.flutterOncePerJump) {
                _player.flutterOncePerJump = false;
                _player.ChangeState(KangarooState::Flutter);
            } else if (_player.staminaBar && !_player.staminaBar->activeSelf()) {
                _player.ShakeEmptyStamina();
            }
        }
        vy = _controller.velocity().y;
        // Both values are negative in a fall, so this limits its speed: with a limit of -0.5, a
        // speed of -0.6 is set back to -0.5.
        if (vy < config().maximumFallVelocity) _controller.SetVelocityUp(config().maximumFallVelocity);
        Physics(deltaTime);
    }

    Vec3 lastJumpPosition;

private:
    static inline const AnimationName kFall{"Fall"};
    static inline const AnimationName kAnticipateLanding{"AnticipateLanding"};
    static inline const AnimationName kVelocityFall{"VelocityFall"};
    JumpState currentJumpState = JumpState::Up;
};

// Slows the fall or lifts the kangaroo for as long as the input is held and the time lasts. The
// stamina bar shows how much of that time has gone.
class PlayerKangaroo::StateFlutter : public StateBase {
public:
    StateFlutter(PlayerKangaroo& player) : StateBase(KangarooState::Flutter, player) {}
    void Enter() override {
        StateBase::Enter();
        flutterTime = 0;
        initialVelocityTime = _player.flutter().flutterInitialVelocityTime;
        // Only a looping sound needs its handle kept, because Exit has to stop it. A sound that
        // plays once is left to end by itself.
        if (Sounds::IsLooping(flutterSFX)) {
            sfxFlutter = Game::audio ? Game::audio->Play_2D(flutterSFX) : SoundHandle();
        } else if (Game::audio) {
            Game::audio->Play_2D(flutterSFX);
        }
        _player.ShowStamina(0, 0);
    }
    void Update(float deltaTime) override {
        const GameInput& input = playerInput();
        const PlayerKangarooConfig::FlutterValues& tuning = _player.flutter();
        flutterTime += deltaTime;
        // The share of the time used up, from 0 at the start to 1 at the end. It can pass 1
        // slightly on the last step, as the time is added before the test.
        const float t = flutterTime / tuning.flutterTime;
        if (input.SwipeRight() && _player.canPunch()) {
            _player.ChangeState(KangarooState::Punch);
        } else if (flutterTime >= tuning.flutterTime || input.Up()) {
            // Ends as a fall in the Jump state, without a new push. The flutter is not given back,
            // so it cannot be started again before the next hop or punch.
            _player.ChangeState(KangarooState::Jump);
        } else if (_controller.collidingWithGround()) {
            PlayEffect(_player.pOnLand);
            _player.ChangeState(KangarooState::Run);
        } else if (input.SwipeDown() && farFromGround()) {
            _player.ChangeState(KangarooState::JumpDown);
        } else if (input.Down()) {
            float v = tuning.flutterCurve.Evaluate(t) * tuning.flutterPower;
            // For the first moments part of the fall is carried over, so that it eases out instead
            // of stopping dead. A fall of -0.3 with a cap of -0.1 adds -0.1, and an upward speed
            // adds nothing. The cap must not be above 0, since std::clamp needs its lower bound to
            // be the smaller one.
            if (initialVelocityTime >= 0) v += std::clamp(_controller.velocity().y, tuning.initialVelocityCap, 0.0f);
            _controller.SetVelocityUp(v);
            initialVelocityTime -= deltaTime;
        }
        // A change of state asked for above waits for the next step, so Exit hides the bar after
        // this call and not before it.
        _player.ShowStamina(t, t);
        Physics(deltaTime);
    }
    void Exit() override {
        if (sfxFlutter) sfxFlutter.Stop();
        sfxFlutter = {};
        _player.HideStamina();
    }

private:
    float flutterTime = 0;
    float initialVelocityTime = 0.2f;
    std::string flutterSFX = "Kangaroo_Flutter";
    SoundHandle sfxFlutter;
};

// An upward attack that lasts as long as the dash meter allows and cannot be broken off by input
// or by touching the ground.
class PlayerKangaroo::StatePunch : public StateBase {
public:
    StatePunch(PlayerKangaroo& player) : StateBase(KangarooState::Punch, player, 0) {}
    void Enter() override {
        StateBase::Enter();
        // The meter is read before ConsumeDash spends it. At 0.6 with a maximum of 2 seconds the
        // punch lasts 1.2 seconds; a meter above 1 buys no more than the maximum.
        const float meter = Game::info ? Game::info->dashMeter : 0;
        attackTime = Clamp01(meter) * _player.punch().maxPunchTime;
        if (Game::info) Game::info->ConsumeDash();
        // Lasts as long as the punch, until Exit sets a timed one in its place.
        _player.SetInvulnerable(true, -1, true);
        PlayEffect(_player.pOnDash);
        _player.PlaySound("Dash");
    }
    void Update(float deltaTime) override {
        if (attackTime <= 0) {
            _player.ChangeState(KangarooState::Jump);
        } else {
            // Set again on each step, so gravity cannot wear the speed down while the punch lasts.
            // Once it is over, the Jump state takes the remaining speed on.
            _controller.SetVelocityUp(_player.punch().punchPower);
            attackTime -= deltaTime;
        }
        Physics(deltaTime);
    }
    void Exit() override {
        _player.SetInvulnerable(true, config().invulnerableAfterDashDuration, true);
        // A flutter used before the punch may be used again after it.
        _player.flutterOncePerJump = true;
        if (_player.pOnDashReadyGlow) _player.pOnDashReadyGlow->StopAndClear();
        // Switching the gloves off also rearms the signal in FixedUpdate, which fires only while
        // they are dark.
        if (_player.highlightGloves) _player.highlightGloves->SetActive(false);
    }

private:
    float attackTime = 0;
};

// A fast drop through one-way platforms whose landing turns the depth fallen into a higher jump.
class PlayerKangaroo::StateJumpDown : public StateBase {
public:
    StateJumpDown(PlayerKangaroo& player) : StateBase(KangarooState::JumpDown, player) {}
    void Enter() override {
        StateBase::Enter();
        _controller.SetIgnorePlatformCollision(true);
        // Stops any rise first, so that the drop starts from rest at the height recorded next.
        _controller.SetVelocityUp(0);
        startHeight = _player.position().y;
        PlayEffect(_player.pOnJumpDown);
    }
    void Update(float deltaTime) override {
        // Platforms hold again once the kangaroo is maxJumpDownDistance below its start, so only
        // ledges nearer than that are passed through.
        _controller.SetIgnorePlatformCollision(startHeight - _player.position().y < config().maxJumpDownDistance);
        if (_controller.velocity().y < config().maximumJumpDownVelocity) {
            // The drop has a speed limit of its own, apart from that of a normal fall.
            _controller.SetVelocityUp(config().maximumJumpDownVelocity);
        }
        // When its time is up the drop turns back into a plain fall, but only if nothing lies
        // close ahead. Near the ground it goes on past its time, so the player still gets the
        // rebound.
        const float ahead = _controller.GetDistanceToNextObstacle(_controller.velocity());
        if (ahead >= config().jumpDownTimeExtenderForGroundClose &&
            timeInState > config().maxJumpDownDurationInSeconds) {
            _player.ChangeState(KangarooState::Jump);
        }
        Physics(deltaTime);
        // Contact is read after the step, so that the depth below includes the last bit of the
        // fall.
        if (!_controller.collidingWithGround()) return;
        const float drop = startHeight - _player.position().y;
        // Only for the log, to show the gain before the lower limit. The kangaroo jumps by the
        // factor from ReboundFactor.
        const float boost = config().jumpDownForceMultiplier * (drop > 0 ? std::log2(drop) : -kInfinity);
        const float factor = ReboundFactor(drop, config().jumpDownForceMultiplier, config().minimumJumpDownBoost);
        Log::Info("Boost power: {0}. Set to: {1}", boost, factor);
        // With a jump height of 5 and a factor of 1.5 this asks for 7.5, which Jump raises to 9.75
        // if the upgrade's jump power is 1.3.
        _player.Jump(config().jumpHeight * factor);
        _player.PlaySound("Jump_High");
        PlayEffect(_player.pOnLand);
    }
    void Exit() override {
        // Done on each way out, so the next state lands on platforms again even if the drop was
        // cut short.
        _controller.SetIgnorePlatformCollision(false);
        if (_player.pOnJumpDown) _player.pOnJumpDown->StopAndClear();
    }

private:
    float startHeight = 0;
};

// A level charge that the finish event of a ride sends it into.
class PlayerKangaroo::StateDash : public StateBase {
public:
    StateDash(PlayerKangaroo& player) : StateBase(KangarooState::Dash, player) {}
    void Enter() override {
        StateBase::Enter();
        _controller.SetVelocityUp(0);
        _player.SetInvulnerable(true, -1, true);
        if (_player.timeLastJump < kKangarooJumpUndo) {
            const Vec3 at = _player.position();
            // A jump begun just before is taken back to the height it started from, so that the
            // dash runs along the ground and not slightly above it.
            _controller.MoveTo({at.x, _player.lastJumpPosition.y, at.z});
        }
        const RunControllerConfig* dash = config().GetPhysicsConfig(KangarooState::Dash);
        // Speed is per step, so the duration is divided by the step's length to get the number of
        // steps to look ahead. A missing tuning gives a distance of 0.
        const float distance = (dash ? dash->moveSpeed : 0) * (config().dashDurationInSeconds / Time::kFixedStep);
        _player.StepOverOrDuckUnderOnDash(distance, kKangarooDashStepUp);
        // On its own it dashes without effect, report or sound.
        if (!_player.attachedPlayer) return;
        PlayEffect(_player.pOnDash);
        Report(ObjectiveEvent::Player_Dash);
        _player.PlaySound("Dash");
    }
    void Update(float deltaTime) override {
        // Run follows, and with it the next hop.
        if (timeInState >= config().dashDurationInSeconds) _player.ChangeState(KangarooState::Run);
        Physics(deltaTime);
    }
    void Exit() override { _player.SetInvulnerable(true, config().invulnerableAfterDashDuration, true); }
};

// ---- The kangaroo

void PlayerKangaroo::OnLoaded(const LoadContext& context) {
    PlayableCharacter::OnLoaded(context);
    RequireConfig<PlayerKangarooConfig>(context, "a kangaroo", "PlayerKangarooConfig");
    // Its flutter and punch read the entry of their level, so there must be one.
    if (_config && (config().flutterValues.empty() || config().punchValues.empty())) {
        context.node.Fail("a kangaroo needs at least one entry in flutterValues and in punchValues");
    }
}

// The base comes first, and each state must be added before Idle is forced.
void PlayerKangaroo::OnCreate() {
    PlayerPet::OnCreate();
    _fsm.AddState<StateIdle>(*this);
    _fsm.AddState<StateRun>(*this);
    _fsm.AddState<StateJump>(*this);
    _fsm.AddState<StateJumpDown>(*this);
    _fsm.AddState<StateDash>(*this);
    _fsm.AddState<StateDead>(*this);
    _fsm.AddState<StateFlutter>(*this);
    _fsm.AddState<StatePunch>(*this);
    ForceState(KangarooState::Idle);
}

void PlayerKangaroo::Start() {
    Initialize();
}

// Without a game info the speed is left as it is.
float PlayerKangaroo::speedModifier() const {
    return Game::info ? Game::info->globalSpeedModifier() : 1;
}

// Follows the tuning of the current state, so a jump's speed has to be worked out after the Jump
// state has set its own. The fallback serves when a state has no tuning.
float PlayerKangaroo::gravity() const {
    const RunControllerConfig* tuning = runController->config;
    return tuning ? tuning->gravity : -0.025f;
}

// The minimum comes from the punch tuning, so a punch can be ready before the meter is full.
bool PlayerKangaroo::canPunch() const {
    return Game::info && Game::info->dashMeter >= punch().punchMinimumDash;
}

// Returns the kangaroo to waiting and reads the upgrade afresh. The tiers add up: the second
// brings the clocks, the third adds the stronger jump and the fourth adds the super punch.
void PlayerKangaroo::Initialize() {
    PlayerPet::Initialize();
    ForceState(KangarooState::Idle);
    ResetRide(0);
    const std::string upgrade = Game::save ? GameDataUtil::HighestKangarooUpgrade() : "None";
    superPunch = upgrade == "Upgrade_Kangaroo_4";
    spawnNormalClocks = upgrade == "Upgrade_Kangaroo_2" || upgrade == "Upgrade_Kangaroo_3" || superPunch;
    // The condition covers both comparisons before the choice is made. At 1.3 a jump of 5 becomes
    // 6.5.
    jumpPowerIncrease = upgrade == "Upgrade_Kangaroo_3" || superPunch ? 1.3f : 1;
    if (highlightGloves) highlightGloves->SetActive(false);
    HideStamina();
}

// States move the kangaroo first; pickups, the animator and the camera layers then work with its
// new position and speed.
void PlayerKangaroo::FixedUpdate() {
    PlayableCharacter::FixedUpdate();
    _fsm.UpdateState(Time::kFixedStep);
    if (isControlling()) UpdatePickupCollisions();
    // The lit gloves remember that the signal was given, so the effects play once each time the
    // meter becomes ready. Without gloves there is no signal at all.
    if (highlightGloves && !highlightGloves->isActive() && canPunch()) {
        PlayEffect(pOnDashReady);
        PlayEffect(pOnDashReadyGlow);
        highlightGloves->SetActive(true);
    }
    if (isIdle()) CheckPassedWhileWaiting();
    if (animator) {
        animator->SetFloat(velocityAnimHash, runController->velocity().x);
        animator->SetFloat(distanceToGroundAnimHash, runController->distanceToGround());
    }
    if (attachedPlayer) UpdateCameraLayers();
}

void PlayerKangaroo::UpdateCameraLayers() {
    const float y = position().y;
    // Each crossing tests the camera that is active now and switches to the other, so it acts once
    // and not on every step beyond the height.
    if (VirtualCameraManager::currentActive == VirtualCameraId::KangarooSky && y < HeightTransitionToGround) {
        VirtualCameraManager::Activate(VirtualCameraId::KangarooGround);
        // The first obstacles under the clouds come up fast.
        SetInvulnerable(true, kKangarooInvulnerableBelowClouds, false);
        Report(ObjectiveEvent::MoveThroughClouds);
    } else if (VirtualCameraManager::currentActive == VirtualCameraId::KangarooGround && y > HeightTransitionToClouds) {
        VirtualCameraManager::Activate(VirtualCameraId::KangarooSky);
        // An extra push on the way up carries the kangaroo clear of the border instead of letting
        // it sink straight back.
        Jump(config().jumpPowerForTransitionSwitch);
        Report(ObjectiveEvent::MoveThroughClouds);
    }
    if (y > kKangarooCloudsBottom && y < kKangarooCloudsTop) {
        // The direction of travel picks the effect, and a speed of exactly 0 counts as going down.
        PlayEffect(runController->velocity().y > 0 ? pOnMoveThroughCloudsUp : pOnMoveThroughCloudsDown);
    }
}

// Works from any state, in the air too, and replaces the vertical speed instead of adding to it.
// The state is forced first so that gravity() reads the jump's tuning.
void PlayerKangaroo::Jump(float height) {
    ForceState(KangarooState::Jump);
    flutterOncePerJump = true;
    lastJumpPosition = position();
    // StateDash compares this timer and the position above to decide whether to undo the jump.
    timeLastJump.Reset();
    runController->SetVelocityUp(CalculateJumpVelocityForHeight(jumpPowerIncrease * height, gravity()));
    // Otherwise the next update of the Jump state would still see the ground and take it for a
    // landing.
    runController->ForceNotGroundedState();
    if (Game::perks && Game::perks->TryUsePerk(PerkId::BANANA_ON_JUMP)) AddPickup(1, positionCenter(), true);
}

// Solid entities are smashed only while the kangaroo dashes, is protected or is in transition;
// triggers are left whole. OnPlayerEnter follows in either case, even after a Kill, so the entity
// must still be valid then.
void PlayerKangaroo::OnLevelEntityEnter(LevelEntity& levelEntity, Collider& collider) {
    if ((isDashing() || isInvulnerable() || isTransitioning()) && !collider.isTrigger()) {
        levelEntity.Kill(this);
        if (isPunching()) PlaySound("Punch");
    }
    levelEntity.OnPlayerEnter(*this);
}

void PlayerKangaroo::OnHit(WorldCollider& worldCollider) {
    if (isDead() || !attachedPlayer) return;
    if (worldCollider.HasFlag(CollisionFlag::Hazard | CollisionFlag::Liquid)) {
        // Protected, it is thrown up and the hit ends here. Unprotected, it goes on to the Kill
        // below, and a dash alone does not save it.
        if (isInvulnerable()) {
            Jump(kKangarooWaterBounce);
            PlaySound("Jump");
            return;
        }
    } else if (!worldCollider.HasFlag(CollisionFlag::Hazard) || isInvulnerable() || isDashing()) {
        // Anything that is no hazard is ignored, and so is a hazard met while protected or
        // dashing.
        return;
    }
    Kill(worldCollider.collisionFlags(), &worldCollider, nullptr);
    if (pOnHit) pOnHit->Play();
    PlayHitFeedback();
}

// A second hit after death changes nothing, so Die is not called twice for one death.
void PlayerKangaroo::Kill(CollisionFlag collisionFlags, WorldCollider* /*worldCollider*/, LevelEntity* /*entity*/) {
    if (isDead()) return;
    ChangeState(KangarooState::Dead);
    Die(collisionFlags, true);
}

void PlayerKangaroo::AttachPlayer(PlayableCharacter& playableCharacter) {
    PlayerPet::AttachPlayer(playableCharacter);
    ChangeState(KangarooState::Run);
    const PlayerKangarooConfig& tuning = config();
    // A rider who arrives faster keeps his speed: with a base of 0.2 and a multiplier of 2 the
    // kangaroo starts at 0.4, or at 0.5 if he came at 0.5.
    runController->SetVelocityForward(
        std::max(playableCharacter.velocity().x, tuning.baseMoveSpeed * tuning.mountBoostMoveSpeedMultiplier));
    runController->SetConfigModifier(
        RunControllerConfigModifier{.moveSpeedMultiply = tuning.mountBoostMoveSpeedMultiplier,
                                    .curve = tuning.mountBoostCurve,
                                    .duration = tuning.mountBoostDuration});
    // It has no free hits, so there are none for the HUD to show.
    StartRide(/*announceFreeHits=*/false);
    if (Game::save && GameDataUtil::HighestKangarooUpgrade() == "Upgrade_Kangaroo_4" && Game::info) {
        // The highest tier starts the ride with enough on the meter for the longest punch.
        Game::info->AddDash(1);
    }
    // Both cameras get their target before either is used, so a later climb into the sky only has
    // to switch.
    VirtualCameraManager::SetVirtualCameraTarget(VirtualCameraId::KangarooGround, &object());
    VirtualCameraManager::SetVirtualCameraTarget(VirtualCameraId::KangarooSky, &object());
    VirtualCameraManager::Activate(VirtualCameraId::KangarooGround);
}

void PlayerKangaroo::DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) {
    if (!attachedPlayer) return;
    // High up, both lose their vertical speed before they part, and the rider takes over the
    // forward motion so that he does not stop in mid-air.
    if (position().y > HeightTransitionToClouds) {
        runController->SetVelocityUp(0);
        const Vec3 along = runController->velocity();
        playableCharacter.controller().SetVelocity({along.x, 0, along.z});
    }
    PlayerPet::DetachPlayer(playableCharacter, detachType, sendEvent);
    if (detachType == DetachType::EventFinish) {
        // Only the finish event lets the kangaroo go on alone; after any other detachment it dies,
        // unless it is dead already.
        ChangeState(KangarooState::Dash);
    } else if (!isDead()) {
        Kill(CollisionFlag::None, nullptr, nullptr);
    }
    EndRide();
    // From the sky camera a direct cut would jump a long way, so the change is hidden behind the
    // overlay. Lower down the camera is simply handed back.
    if (VirtualCameraManager::currentActive == VirtualCameraId::KangarooSky && Game::instance) {
        // On the game, which outlives the kangaroo and its segment.
        Game::instance->StartSequence(QuickTransition(this, &playableCharacter));
    } else {
        VirtualCameraManager::Activate(VirtualCameraId::None);
    }
}

// Takes references that can be tested again after each wait, since both characters may go while it
// is suspended.
Sequence PlayerKangaroo::QuickTransition(Ref<PlayerKangaroo> kangaroo, Ref<PlayableCharacter> rider) {
    co_await WaitSeconds(0.5f);
    UITransitionOverlay* overlay = UI::transitionOverlay.get();
    if (overlay) {
        overlay->Show();
        // The screen has to be covered before anything is moved, or the player would see the jump.
        co_await WaitWhile([overlay] { return overlay->isTransitioning(); });
    }
    // A restart in the meantime may have destroyed either of them; the overlay must still go.
    if (kangaroo && rider) {
        const Vec3 at = kangaroo->position();
        // Sets the kangaroo down to height 0 while keeping its place along the level.
        kangaroo->controller().MoveTo({at.x, 0, at.z});
        Vec3 riderAt = rider->position();
        if (riderAt.y > HeightTransitionToClouds) {
            // Only a rider above the limit is moved. His vertical speed goes first, so that he
            // does not shoot up again from the new height.
            rider->controller().SetVelocityUp(0);
            riderAt.y = HeightTransitionToClouds;
            rider->controller().MoveTo(riderAt);
        }
        if (Game::levelCamera) {
            // Placed directly, so the camera does not travel visibly from the sky when the overlay
            // lifts.
            Game::levelCamera->SnapToPosition({riderAt.x, std::min(riderAt.y, HeightTransitionToClouds), riderAt.z});
        }
        VirtualCameraManager::Activate(VirtualCameraId::None);
        // Real time, so this wait is not stretched by slowed or paused game time.
        co_await WaitRealSeconds(0.2f);
    }
    if (overlay) overlay->Hide();
}

void PlayerKangaroo::ShowStamina(float share, float colourAt) {
    if (!staminaBar) return;
    // A running shake has to end first, because its completion would hide the bar that is about to
    // be shown.
    staminaShake.Kill();
    staminaBar->SetActive(true);
    if (staminaFill) {
        const Vec3 scale = staminaFill->localScale();
        // Only the width changes. The lower limit of 0.001 keeps an empty bar from having a scale
        // of zero.
        staminaFill->SetLocalScale({std::max(Clamp01(share), 0.001f), scale.y, scale.z});
    }
    if (staminaTint) staminaTint->color = config().staminaBarColour.Evaluate(colourAt);
}

// Safe to call without a bar or a shake in progress, as Initialize does.
void PlayerKangaroo::HideStamina() {
    staminaShake.Kill();
    if (staminaBar) staminaBar->SetActive(false);
}

void PlayerKangaroo::ShakeEmptyStamina() {
    // Shows an empty bar in the colour for time used up, then hides it when the shake is over. The
    // caller makes sure that there is a bar.
    ShowStamina(0, 1);
    staminaShake = Tweens::ShakePosition(staminaBar, 1, 0.4f, 50, 90).OnComplete([this] { HideStamina(); });
}
