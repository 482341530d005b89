/*
 * Runs a ridable turtle: its looks, its swimming moves and its life with a rider. The state
 * machine's callbacks pick a move, TurtleMoves computes the velocity or position for it, and the
 * run controller then carries out most of them; following a path places the motor directly.
 * Attaching a rider starts a boost, which ends in swimming, and from there input leads to dives
 * and dashes that return to swimming. Start values such as the dive's target or the boost's origin
 * are set on entering a state and read on each update, so entry must come first. Losing the rider
 * kills the turtle.
 */
#include "characters/pets/PlayerTurtle.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "characters/PlayerPickupAttractor.h"
#include "characters/entities/LevelEntity.h"
#include "characters/entities/WorldCollider.h"
#include "data/GameDataUtil.h"
#include "data/perks/PerksManager.h"
#include "data/save/SaveDataSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/CameraRig.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/spline/SplineFollower.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/MathUtils.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/GameInput.h"
#include "game/camera/LevelCamera.h"
#include "game/camera/VirtualCameraManager.h"
#include "level/generation/LevelSegment.h"
#include "level/generation/LevelSegmentController.h"
#include "ui/hud/UIHud.h"

REGISTER(PlayerTurtleConfig);
REGISTER(PlayerTurtleVisuals);
REGISTER(PlayerTurtle);

namespace {

constexpr float kTurtleStraightenPerStep = 5;  ///< Degrees.
// A dive counts as arrived within this height of its target.
constexpr float kTurtleDiveArrival = 0.05f;
// Seconds after which a dive ends even if it has not arrived, so that it cannot hang on a target
// out of reach.
constexpr float kTurtleDiveLongest = 1.5f;
constexpr float kTurtleDashRolls = 720;            ///< Degrees over a dash.
constexpr float kTurtleAttachNear = 0.010000001f;  ///< Squared: within 0.1 units it joins its path.
// Seconds after which the turtle is put on the path however far away it still is; also the most
// that its steering leans towards the path.
constexpr float kTurtleApproachLongest = 0.5f;
constexpr float kTurtleIdleBob = 0.02f;
/// Without a swimming tuning it is pulled back to the track's depth this fast.
constexpr float kTurtleDepthPull = 0.004f;

int TurtleFreeHitsForUpgrade(std::string_view upgrade) {
    // Both levels give one free hit, so the fourth adds none over the third.
    return upgrade == "Upgrade_Turtle_3" || upgrade == "Upgrade_Turtle_4" ? 1 : 0;
}

void TurtleFollowWithCamera(Object* target) {
    if (Game::levelCamera && Game::levelCamera->virtualCamera) Game::levelCamera->virtualCamera->follow = target;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------------

void PlayerTurtleVisuals::OnCreate() {
    // Kept so that SetEffect can return to it when no shown part brings its own material.
    if (renderer) startMaterial = renderer->material;
}

const PlayerTurtleVisuals::Upgrade* PlayerTurtleVisuals::GetUpgradeWithEffect(Effects effect) const {
    const auto found =
        std::ranges::find_if(allUpgrades, [effect](const Upgrade& part) { return HasAll(part.effect, effect); });
    return found == allUpgrades.end() ? nullptr : &*found;
}

void PlayerTurtleVisuals::Initialize() {
    const int i = Game::save ? Game::save->userSettings.turtleVisualId : -1;
    // An id outside the list, or no save at all, shows the plain turtle.
    SetEffect(i >= 0 && i < static_cast<int>(combinations.size()) ? Combination(i) : Effects::None);
}

void PlayerTurtleVisuals::SetEffect(Effects effect) {
    // Stops the punches of the last look before a new group takes their place.
    tween.Kill();
    tween = Tweens::Group(this);
    _shown = effect;
    bool coloured = false;
    // Parts are visited in this order, so if two shown ones bring a material, the later one
    // colours the shell. Parts missing from the list are passed over.
    for (const Effects each :
         {Effects::Mohawk, Effects::Spikes, Effects::RedShell, Effects::Crystals, Effects::Bow, Effects::PinkShell}) {
        const Upgrade* part = GetUpgradeWithEffect(each);
        if (!part) continue;
        const bool on = HasAll(effect, each);
        // The bone is preferred, as a part made only of a material may have no object of its own
        // to punch.
        Object* punched = part->overrideBone ? part->overrideBone.get() : part->upgradeObject.get();
        if (on && punched) tween.Insert(0, Tweens::PunchScale(punched, Vec3(1.1f), 0.5f, 7, 0.25f));
        if (!part->overrideMaterial) {
            if (part->upgradeObject) part->upgradeObject->SetActive(on);
        } else if (on) {
            if (renderer) renderer->material = part->overrideMaterial;
            coloured = true;
        }
    }
    if (!coloured && renderer) renderer->material = startMaterial;
}

void PlayerTurtleVisuals::RandomizeVisualEffect() {
    const int count = static_cast<int>(combinations.size());
    const int stored = Game::save ? Game::save->userSettings.turtleVisualId : -1;
    const int i = TAUtils::RandomRange(0, count, stored);
    if (Game::save) {
        Game::save->userSettings.turtleVisualId = i;
        // Saved at once, so that the next Initialize shows the same look.
        Game::save->SaveUserSettings();
    }
    SetEffect(Combination(i));
}

// ---------------------------------------------------------------------------------------------------------------------

void TurtleMoves::ShowState(PlayableCharacter& turtle, RunControllerK2D& motor, const PlayerTurtleConfig& config,
                            TurtleState state) {
    // Called on entering a state, so tuning and animation change together with it and not when the
    // change is asked for.
    motor.config = config.GetPhysicsConfig(state);
    if (turtle.animator) turtle.animator->SetInt(PlayableCharacter::playerStateAnimHash, static_cast<int>(state));
}

float TurtleMoves::SwimSpeed(const PlayerTurtleConfig& config) {
    const RunControllerConfig* swim = config.GetPhysicsConfig(TurtleState::Swim);
    return swim ? swim->moveSpeed : 0;
}

void TurtleMoves::MakeUpSlowRide(RunControllerK2D& motor, float speed) {
    // Makes up for a ride slower than mountSpeed: at half of it the factor is 2. At or above it
    // the factor is 1 and any earlier modifier is removed. A speed of zero or less counts as 1,
    // which avoids dividing by zero.
    const float m = std::max(mountSpeed / (speed > 0 ? speed : 1), 1.0f);
    if (m > 1) {
        motor.SetConfigModifier(RunControllerConfigModifier{.moveSpeedMultiply = m, .duration = FLT_MAX});
    } else {
        motor.SetConfigModifier(std::nullopt);
    }
}

void TurtleMoves::BackToTheTrack(PlayableCharacter& turtle, RunControllerK2D& motor, const PlayerTurtleConfig& config,
                                 float speed) {
    const RunControllerConfig* swim = config.GetPhysicsConfig(TurtleState::Swim);
    const float pull = (swim ? swim->acceleration : kTurtleDepthPull) * speed;
    Vec3 velocity = motor.velocity();
    // Aims for depth zero and never passes it, since the step is no longer than what is left. With
    // a pull of 0.004, a depth of 0.01 shrinks by 0.004, 0.004 and then 0.002.
    velocity.z = Clamp(0 - motor.motor().position().z, -pull, pull);
    motor.SetVelocity(velocity);
    // Skipped once the turtle is as good as upright. The absolute value matters because a
    // quaternion and its negative are the same rotation. After a path that left it turned by 20
    // degrees, it takes four steps.
    if (std::abs(glm::dot(turtle.rotation(), Quat(1, 0, 0, 0))) <= 0.999999f) {
        turtle.SetRotation(RotateTowards(turtle.rotation(), Quat(1, 0, 0, 0), kTurtleStraightenPerStep));
    }
}

void TurtleMoves::Tilt(Object& model, const PlayerTurtleConfig& config, Vec3 velocity, bool followingPath,
                       Quat rotationAdd) {
    float angle = 0;
    // On a path the spline already turns the turtle, so the model gets no tilt of its own; nearly
    // no velocity gives no direction to tilt to.
    if (!followingPath && config.rotateTowardsDirection && LengthSquared(velocity) > 0.0000001f) {
        const Vec2 band = config.rotateMinMaxAngleInDegrees;
        angle = Clamp(SignedAngle(velocity, kRight, kForward), band.x, band.y);
    }
    // The angle runs from the velocity to the right about one axis, and turning by it about the
    // opposite axis points the model along the velocity. The added rotation, the dash's roll,
    // works inside that tilt.
    const Quat target = AngleAxis(angle, kBack) * rotationAdd;
    // Covers only a share of the remaining turn in each step, which eases the model towards its
    // target.
    model.SetLocalRotation(Slerp(model.localRotation(), target, config.rotationSpeed * Time::kFixedStep));
}

void TurtleMoves::Bob(RunControllerK2D& motor, float timeInState) {
    // Upward for half a wave, about 1.57 seconds, then downward as long, so the bob drifts neither
    // up nor down over a full wave.
    motor.SetVelocityUp(kTurtleIdleBob * std::sin(2 * timeInState));
}

Quat TurtleMoves::DashRoll(const PlayerTurtleConfig& config, float timeInState) {
    const float duration = config.dashDurationInSeconds;
    // Halfway through the dash this is one full turn, at the end two. A dash without duration does
    // not roll, which avoids dividing by zero.
    return AngleAxis(duration > 0 ? timeInState / duration * kTurtleDashRolls : 0, kRight);
}

void TurtleMoves::Tow(PlayableCharacter& turtle, float towOffset, Quat rotationAdd) {
    const Vec3 at = turtle.position();
    const Vec3 d = at - attachPosition;
    // Works like a rope: the towed point stays where it is until the turtle is farther away than
    // the offset's length, and is then pulled along the line between them. With an offset of -2, a
    // turtle at x 10 and a point at 7, the distance 3 is too long and the point moves to 8.
    if (Length(d) > std::abs(towOffset)) {
        attachPosition = at + towOffset * (Length(d) > 0.00001f ? Normalized(d) : Vec3(0));
    }
    // The towed point is kept up to date even with nothing attached to it, so a later target
    // starts from the right place.
    if (!turtle.attachTarget) return;
    const Quat look = LengthSquared(d) > 0 ? LookRotation(d, turtle.rotation() * kUp) : Quat(1, 0, 0, 0);
    turtle.attachTarget->SetPosition(attachPosition);
    turtle.attachTarget->SetRotation(look * Euler(0, -90, 0) * rotationAdd);
}

void TurtleMoves::StartBoost(const PlayerTurtleConfig& config, Vec3 position) {
    positionStart = position;
    const Vec2 band = config.boostHeightTopBottom;
    heightHalf = (band.x - band.y) / 2;
    heightCenter = band.y + heightHalf;
    // The start height, measured from the middle of the band in half bands, becomes the phase of
    // the wave. For a band from 2 to 6 the half is 2 and the middle 4, so a start at 5 gives 0.5.
    // A band without height gives 0 and avoids dividing by zero.
    frequencyOffset = heightHalf != 0 ? (position.y - heightCenter) / heightHalf : 0;
}

bool TurtleMoves::Boost(RunControllerK2D& motor, const PlayerTurtleConfig& config, Vec3 position,
                        float timeInState) const {
    const float travelled = position.x - positionStart.x;
    const float t = config.boostDistance != 0 ? Clamp01(travelled / config.boostDistance) : 0;
    const float c = std::sin(frequencyOffset + timeInState * config.boostFrequency);
    const float k = config.boostMovementCurve.Evaluate(t);
    // The velocity is the whole gap to the wanted height, so one step closes it. The curve scales
    // the swing over the distance: with the band above, a wave value of 0.48 and a curve value of
    // 1, the height is 4.96; a curve value of 0 holds the middle, 4.
    motor.SetVelocityUp(heightCenter + k * heightHalf * c - position.y);
    return travelled >= config.boostDistance;
}

void TurtleMoves::StartDive(const PlayerTurtleConfig& config, float height) {
    const Vec2 band = config.clampHeightTopBottom;
    // Held within the band, whose x is the top and y the bottom: from height 3, a dive of 4 would
    // end at -1, but with a bottom of 1 it ends there.
    targetHeight = Clamp(height - config.downDistance, band.y, band.x);
}

bool TurtleMoves::Dive(RunControllerK2D& motor, const PlayerTurtleConfig& config, float height,
                       float timeInState) const {
    const float depth = config.downDistance;
    // Runs towards 1 as the target nears. A dive cut short by the band starts partway along the
    // curve: from 3 to 1 with a depth of 4 it begins at 0.5.
    const float progress = depth > 0 ? 1 - std::abs(targetHeight - height) / depth : 1;
    motor.SetVelocityUp(config.downVelocityCurve.Evaluate(progress));
    // A turtle already at or below its target ends the dive at once, because the difference is
    // signed.
    if (height - targetHeight >= kTurtleDiveArrival && !motor.collidingWithGround() &&
        timeInState <= kTurtleDiveLongest)
        return false;
    motor.SetVelocityUp(0);
    return true;
}

void TurtleMoves::StartPath(RunControllerK2D& motor) {
    // Forgets the previous path, so that FollowPath first approaches the new one and projects onto
    // it.
    positionOnSpline = 0;
    attachedToSpline = false;
    motor.SetVelocityUp(0);
}

bool TurtleMoves::FollowPath(PlayableCharacter& turtle, RunControllerK2D& motor, float speed, float timeInState) {
    const Spline& path = splineTracer->spline();
    Vec3 v = motor.velocity();
    motor.CalculateVelocity(v, speed);
    // Only forward speed is kept; height and depth come from the path.
    motor.SetVelocity({v.x, 0, 0});
    const Quat offset = Euler(0, -90, 0);

    if (attachedToSpline) {
        const double previous = positionOnSpline;
        positionOnSpline = path.Travel(positionOnSpline, v.x);
        splineResult = path.Evaluate(positionOnSpline);
        motor.MoveTo(splineResult.position);
        turtle.SetRotation(splineResult.rotation() * offset);
        // Ends one step early: if another step of the same size would reach the end, the path is
        // done. From 0.95 to 0.98 the next would be 1.01, so it stops; from 0.97 to 0.98 it goes
        // on.
        return positionOnSpline + (positionOnSpline - previous) >= 1;
    }
    splineResult = path.Project(turtle.position());
    const Vec3 d = splineResult.position - turtle.position();
    if (LengthSquared(d) <= kTurtleAttachNear || timeInState > kTurtleApproachLongest) {
        attachedToSpline = true;
        positionOnSpline = splineResult.percent;
        motor.MoveTo(splineResult.position);
        turtle.SetRotation(splineResult.rotation() * offset);
        return false;
    }
    const Vec3 toward = Length(d) > 0.00001f ? Normalized(d) * v.x : Vec3(v.x, 0, 0);
    // Leans from the present course towards the nearest point on the path, more as time passes, so
    // the turtle does not jerk aside.
    const Vec3 h = Slerp(v, toward, std::min(timeInState, kTurtleApproachLongest));
    motor.MoveTo(turtle.position() + h);
    turtle.SetRotation(Euler(h));
    return false;
}

void TurtleMoves::EndPath(RunControllerK2D& motor) const {
    // Uses the point left by the last FollowPath, then drops sideways and vertical speed so that
    // swimming starts level.
    motor.MoveTo(splineResult.position);
    const float forward = motor.velocity().x;
    motor.SetVelocity({forward, 0, 0});
}

// ---------------------------------------------------------------------------------------------------------------------

const PetRideInfo PlayerTurtle::rideInfo{.type = PetRideType::Turtle,
                                         .soundPrefix = "Turtle",
                                         .analyticsName = "RideTurtle",
                                         .mountStat = StatId::Mount_Pet_Turtle,
                                         .passObjective = ObjectiveEvent::Pass_Turtle,
                                         .rideObjective = ObjectiveEvent::Ride_Turtle,
                                         .riderState = ZabuState::RideTurtle,
                                         .hudFlag = static_cast<int>(UIHud::LayoutStyleFlag::Turtle)};

void PlayerTurtle::OnLoaded(const LoadContext& context) {
    PlayableCharacter::OnLoaded(context);
    RequireConfig<PlayerTurtleConfig>(context, "a turtle", "PlayerTurtleConfig");
}

void PlayerTurtle::OnCreate() {
    PlayerPet::OnCreate();
    _fsm.CreateState(
        State::Idle,
        [this](float dt) {
            TurtleMoves::Bob(*runController, timeInState);
            Physics(dt);
        },
        [this] { EnterState(State::Idle); });
    _fsm.CreateState(
        State::Swim, [this](float dt) { UpdateSwim(dt); }, [this] { EnterSwim(); });
    _fsm.CreateState(
        State::Down, [this](float dt) { UpdateDown(dt); }, [this] { EnterDown(); },
        [this] { runController->SetVelocityUp(0); });
    _fsm.CreateState(
        State::Dash, [this](float dt) { UpdateDash(dt); }, [this] { EnterDash(); }, [this] { ExitDash(); });
    _fsm.CreateState(
        State::Boost, [this](float dt) { UpdateBoost(dt); }, [this] { EnterBoost(); },
        [this] { SetInvulnerable(true, graceInvulnerability(), true); });
    _fsm.CreateState(
        State::Dead, [this](float dt) { Physics(dt); },
        [this] {
            EnterState(State::Dead);
            runController->SetVelocity(Vec3(0));
        });
    _fsm.CreateState(
        State::FollowPath, [this](float dt) { UpdateFollowPath(dt); }, [this] { EnterFollowPath(); },
        [this] { ExitFollowPath(); });
    // Has no callbacks, so nothing in the state machine moves the turtle in this state.
    _fsm.CreateState(State::Transition);
    ForceState(State::Idle);
}

void PlayerTurtle::Start() {
    Initialize();
}

float PlayerTurtle::baseMoveSpeed() const {
    return TurtleMoves::SwimSpeed(config());
}

float PlayerTurtle::speedModifier() const {
    return Game::info ? Game::info->globalSpeedModifier() : 1;
}

void PlayerTurtle::EnterState(State state) {
    // The timer must restart with each state: the bob, wobble, roll, boost and time limits all
    // count from entry.
    timeInState.Reset();
    TurtleMoves::ShowState(*this, *runController, config(), state);
}

void PlayerTurtle::ChangeState(State state) {
    _fsm.ChangeState(state);
}

void PlayerTurtle::ForceState(State state) {
    _fsm.ForceState(state);
}

void PlayerTurtle::FollowPath(SplineFollower& tracer) {
    // Set before the change, as UpdateFollowPath goes straight back to swimming without a tracer.
    moves.splineTracer = &tracer;
    ChangeState(State::FollowPath);
}

void PlayerTurtle::Initialize() {
    PlayerPet::Initialize();
    if (visuals) visuals->Initialize();
    ForceState(State::Idle);
    if (pTriggered) pTriggered->StopAndClear();
    ResetRide(Game::save ? TurtleFreeHitsForUpgrade(GameDataUtil::HighestTurtleUpgrade()) : 0);
    visualsRotationAdd = Quat(1, 0, 0, 0);
    moves.splineTracer = nullptr;
}

void PlayerTurtle::FixedUpdate() {
    PlayableCharacter::FixedUpdate();
    _fsm.UpdateState(Time::kFixedStep);
    if (isControlling()) UpdatePickupCollisions();
    if (isIdle()) CheckPassedWhileWaiting();
    // Comes after the state's update, so the tilt follows the velocity and roll of this very step.
    TurtleMoves::Tilt(*visualsTransform, config(), runController->velocity(), isFollowingPath(), visualsRotationAdd);
}

void PlayerTurtle::Update() {
    moves.Tow(*this, attachPositionOffset.x, visualsRotationAdd);
}

void PlayerTurtle::EnterSwim() {
    EnterState(State::Swim);
    // A press held since before this state, such as through a boost, goes on lifting without a new
    // tap.
    hasPressed = playerInput().Down();
}

void PlayerTurtle::UpdateSwim(float deltaTime) {
    const PlayerTurtleConfig& tuning = config();
    RunControllerK2D& motor = *runController;
    float v = motor.velocity().y;

    TurtleMoves::BackToTheTrack(*this, motor, tuning, speedModifier());

    const GameInput& input = playerInput();
    // The order decides when inputs coincide: dash, dive, tap, hold, and only then sinking.
    if (input.SwipeRight() && canDash()) {
        hasPressed = false;
        if (Game::info) Game::info->ConsumeDash();
        ChangeState(State::Dash);
    } else if (input.SwipeDown()) {
        hasPressed = false;
        ChangeState(State::Down);
    } else if (input.Pressed()) {
        hasPressed = true;
        motor.ForceNotGroundedState();
        v = std::min(v + tuning.swimUpPressVelocity, tuning.swimUpMaxVelocity);
        if (Game::perks && Game::perks->TryUsePerk(PerkId::BANANA_ON_JUMP)) AddPickup(1, positionCenter(), true);
    } else if (input.Down() && hasPressed) {
        v = std::min(v + tuning.swimUpHoldVelocity, tuning.swimUpMaxVelocity);
    } else {
        hasPressed = false;
        v = std::max(v + tuning.swimDownVelocity, tuning.swimDownMaxVelocity);
    }
    // The wobble is added after the limits, so the speed may pass them by up to randomMoveAmount.
    motor.SetVelocityUp(v + tuning.randomMoveAmount * std::sin(timeInState * tuning.randomMoveFrequency));
    Physics(deltaTime);
    // Keeps the sinking speed from lasting while the turtle lies on the ground.
    if (motor.collidingWithGround()) motor.SetVelocityUp(0);
}

void PlayerTurtle::EnterDown() {
    EnterState(State::Down);
    moves.StartDive(config(), height());
}

void PlayerTurtle::UpdateDown(float deltaTime) {
    if (moves.Dive(*runController, config(), height(), timeInState)) ChangeState(State::Swim);
    Physics(deltaTime);
}

void PlayerTurtle::EnterDash() {
    EnterState(State::Dash);
    SetInvulnerable(true, -1, true);
    runController->SetVelocityUp(0);
    if (pOnDash) pOnDash->Play();
    Report(ObjectiveEvent::Player_Dash);
    PlaySound("Dash");
}

void PlayerTurtle::UpdateDash(float deltaTime) {
    if (timeInState > config().dashDurationInSeconds) ChangeState(State::Swim);
    // Also set in the dash's last step; ExitDash then clears it, so the model does not stay
    // rolled.
    visualsRotationAdd = TurtleMoves::DashRoll(config(), timeInState);
    Physics(deltaTime);
}

void PlayerTurtle::ExitDash() {
    visualsRotationAdd = Quat(1, 0, 0, 0);
    SetInvulnerable(true, graceInvulnerability(), true);
}

void PlayerTurtle::EnterBoost() {
    EnterState(State::Boost);
    // Lasts through the boost; the state's exit callback replaces it with the timed grace.
    SetInvulnerable(true, -1, true);
    moves.StartBoost(config(), position());
}

void PlayerTurtle::UpdateBoost(float deltaTime) {
    if (moves.Boost(*runController, config(), position(), timeInState)) ChangeState(State::Swim);
    Physics(deltaTime);
}

void PlayerTurtle::EnterFollowPath() {
    EnterState(State::FollowPath);
    moves.StartPath(*runController);
    VirtualCameraManager::Activate(VirtualCameraId::TurtleChoice);
}

void PlayerTurtle::UpdateFollowPath(float /*deltaTime*/) {
    // A finished path and a missing tracer both lead back to swimming. The physics is not run
    // here, because FollowPath has already placed the motor.
    if (!moves.splineTracer || moves.FollowPath(*this, *runController, speedModifier(), timeInState)) {
        ChangeState(State::Swim);
    }
}

void PlayerTurtle::ExitFollowPath() {
    moves.EndPath(*runController);
    VirtualCameraManager::Activate(VirtualCameraId::None);
}

void PlayerTurtle::OnLevelEntityEnter(LevelEntity& levelEntity, Collider& collider) {
    PlayerPet::OnLevelEntityEnter(levelEntity, collider);
    levelEntity.Kill(this);
    AddPickup(1, position(), true);
}

void PlayerTurtle::OnHit(WorldCollider& worldCollider) {
    if (!attachedPlayer || isDead() || isInvulnerable() || isDashing()) return;
    PlayableCharacter::OnHit(worldCollider);
    // Anything but a hazard stops here, so it costs no free hit and gives no hit effect. A hazard
    // gives the effect whether the turtle survives or not.
    if (!worldCollider.HasFlag(CollisionFlag::Hazard)) return;
    if (freeHit.TryConsume()) {
        SetInvulnerable(true, graceInvulnerability(), true);
    } else {
        Kill(worldCollider.collisionFlags(), &worldCollider, nullptr);
    }
    if (pOnHit) pOnHit->Play();
    PlayHitFeedback();
}

void PlayerTurtle::Kill(CollisionFlag collisionFlags, WorldCollider* /*worldCollider*/, LevelEntity* /*levelEntity*/) {
    if (isDead()) return;
    ChangeState(State::Dead);
    Die(collisionFlags, false);
}

void PlayerTurtle::AttachPlayer(PlayableCharacter& playableCharacter) {
    PlayerPet::AttachPlayer(playableCharacter);
    // Worked out once per mount from the game's speed at that moment.
    TurtleMoves::MakeUpSlowRide(*runController, speedModifier());
    TurtleFollowWithCamera(&object());
    // Passed on whether the hero rises or falls, but the boost sets its own vertical speed once it
    // updates.
    runController->SetVelocityUp(playableCharacter.velocity().y);
    ChangeState(State::Boost);
    StartRide();
    if (pTriggered) pTriggered->Play();
}

void PlayerTurtle::DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) {
    // Without a rider there is nothing to end, so a repeated call neither kills the turtle nor
    // ends the ride again.
    if (!attachedPlayer) return;
    PlayerPet::DetachPlayer(playableCharacter, detachType, sendEvent);
    TurtleFollowWithCamera(&playableCharacter.object());
    if (!isDead()) Kill(CollisionFlag::Hazard, nullptr, nullptr);
    EndRide();
    if (pTriggered) pTriggered->Stop();
}

void PlayerTurtle::OnPickNextLevelSegment(LevelPickNextSegmentEvent& /*event*/) {
    if (!isControlling() || !Game::level) return;
    const LevelSegment* last = Game::level->lastPlacedsegment();
    // Nothing is placed right after a segment that offers a choice of paths, so neither a finish
    // nor a second choice follows it directly. Otherwise a due finish goes first, and until one is
    // placed each call asks for another choice.
    const bool choose = last && last->conditions.Has(LevelSegmentCondition::Flag::PetChoosePath);
    const bool finish = shouldPlacePetFinish();
    if (finish && !choose) {
        Log::Info("Placed pet finish after {0:0.00} seconds. Target: {1}s",
                  static_cast<float>(timeSinceLastAttachedPlayer), Game::info ? Game::info->petRideDuration() : 0);
        Game::level->PlacePetRideFinish();
    } else if (!Game::level->isPetFinishPlaced() && !choose) {
        Game::level->PlaceChoosePathSegment();
    }
}
