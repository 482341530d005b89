#include "characters/ghosts/PlayerTurtleGhost.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "characters/entities/WorldCollider.h"
#include "characters/ghosts/PlayerZabuGhost.h"
#include "characters/hero/PlayerZabu.h"
#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/physics/spline/SplineFollower.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "level/generation/LevelSegmentController.h"

REGISTER(PlayerTurtleGhost);

namespace {

constexpr Vec3 kGhostTurtleViewHalfExtents{7.5f, 0.5f, 0.5f};
constexpr float kGhostTurtleStrokeGap = 0.35f;      ///< The shortest wait between two decisions.
constexpr float kGhostTurtleStrokeLongest = 1.75f;  ///< Less its share of the band: the longest wait.
constexpr float kGhostTurtleStraightenPerStep = 5;  ///< Degrees.
constexpr float kGhostTurtleDiveArrival = 0.05f;
constexpr float kGhostTurtleDiveLongest = 1.5f;
constexpr float kGhostTurtleDashSpin = 720;             ///< Degrees over a dash.
constexpr float kGhostTurtleAttachNear = 0.010000001f;  ///< Squared: within 0.1 units it joins its path.
constexpr float kGhostTurtleApproachLongest = 0.5f;
constexpr float kGhostTurtleIdleBob = 0.02f;

float GhostTurtleInvulnerability() {
    return Game::config ? Game::config->defaultInvulnerableDurationInSeconds : 0.25f;
}

bool GhostTurtleHeroRidesPet() {
    return Game::player && Game::player->isRidingPet();
}

}  // namespace

void PlayerTurtleGhost::OnLoaded(const LoadContext& context) {
    GhostPet::OnLoaded(context);
    RequireConfig<PlayerTurtleConfig>(context, "a ghost turtle", "PlayerTurtleConfig");
}

void PlayerTurtleGhost::OnCreate() {
    GhostPet::OnCreate();
    fsm.CreateState(
        State::Idle,
        [this](float dt) {
            runController->SetVelocityUp(kGhostTurtleIdleBob * std::sin(2 * timeInState));
            MotorStep(dt);
        },
        [this] { EnterState(State::Idle); });
    fsm.CreateState(
        State::Swim, [this](float dt) { UpdateSwim(dt); }, [this] { EnterState(State::Swim); });
    fsm.CreateState(
        State::Down, [this](float dt) { UpdateDown(dt); }, [this] { EnterDown(); },
        [this] { runController->SetVelocityUp(0); });
    fsm.CreateState(
        State::Dash, [this](float dt) { UpdateDash(dt); },
        [this] {
            EnterState(State::Dash);
            SetInvulnerable(true, -1, true);
            runController->SetVelocityUp(0);
        },
        [this] { ExitDash(); });
    fsm.CreateState(
        State::Boost, [this](float dt) { UpdateBoost(dt); }, [this] { EnterBoost(); },
        [this] { SetInvulnerable(true, GhostTurtleInvulnerability(), true); });
    fsm.CreateState(
        State::Dead, [this](float dt) { MotorStep(dt); },
        [this] {
            EnterState(State::Dead);
            runController->SetVelocity(Vec3(0));
        });
    fsm.CreateState(
        State::DeadDissolveGhost, {}, [this] { visualsTransform->SetActive(false); },
        [this] { visualsTransform->SetActive(true); });
    fsm.CreateState(
        State::FollowPath, [this](float dt) { UpdateFollowPath(dt); }, [this] { EnterFollowPath(); },
        [this] { ExitFollowPath(); });
    fsm.CreateState(State::Transition);
    ForceState(State::Idle);
}

void PlayerTurtleGhost::EnterState(State state) {
    timeInState.Reset();
    runController->config = config().GetPhysicsConfig(state);
    if (animator) animator->SetInt(playerStateAnimHash, static_cast<int>(state));
}

float PlayerTurtleGhost::baseMoveSpeed() const {
    const RunControllerConfig* swim = config().GetPhysicsConfig(State::Swim);
    return swim ? swim->moveSpeed : 0;
}

bool PlayerTurtleGhost::isInView() const {
    return Game::level && Game::level->IsInView(Bounds{position(), kGhostTurtleViewHalfExtents});
}

void PlayerTurtleGhost::FollowPath(SplineFollower& tracer) {
    splineTracer = &tracer;
    ChangeState(State::FollowPath);
}

void PlayerTurtleGhost::Initialize() {
    GhostPet::Initialize();
    object().ForEachComponent<Collider>([](Collider& own) { own.SetTrigger(true); });
    if (visuals) visuals->Initialize();
    ForceState(State::Idle);
    visualsTransform->SetActive(true);
    visualsRotationAdd = Quat(1, 0, 0, 0);
    splineTracer = nullptr;
}

void PlayerTurtleGhost::Step(float deltaTime) {
    fsm.UpdateState(deltaTime);
    UpdateTilt();
}

void PlayerTurtleGhost::UpdateTilt() {
    float angle = 0;
    const Vec3 v = runController->velocity();
    if (!isFollowingPath() && config().rotateTowardsDirection && LengthSquared(v) > 0.0000001f) {
        const Vec2 band = config().rotateMinMaxAngleInDegrees;
        angle = Clamp(SignedAngle(v, kRight, kForward), band.x, band.y);
    }
    const Quat target = AngleAxis(angle, kBack) * visualsRotationAdd;
    visualsTransform->SetLocalRotation(
        Slerp(visualsTransform->localRotation(), target, config().rotationSpeed * Time::kFixedStep));
}

void PlayerTurtleGhost::Update() {
    // The rider's tow point trails it by a fixed distance on the line from where it was.
    const Vec3 at = position();
    const Vec3 d = at - attachPosition;
    if (Length(d) > std::abs(attachPositionOffset.x)) {
        attachPosition = at + attachPositionOffset.x * (Length(d) > 0.00001f ? Normalized(d) : Vec3(0));
    }
    if (!attachTarget) return;
    const Quat look = LengthSquared(d) > 0 ? LookRotation(d, rotation() * kUp) : Quat(1, 0, 0, 0);
    attachTarget->SetPosition(attachPosition);
    attachTarget->SetRotation(look * Euler(0, -90, 0) * visualsRotationAdd);
}

PlayerTurtleGhost::Stroke PlayerTurtleGhost::ChooseStroke(float share, float draw) {
    if (share > diveAbove) return draw < 0.5f ? Stroke::Dive : Stroke::None;
    return Stroke::Up;
}

void PlayerTurtleGhost::UpdateSwim(float deltaTime) {
    const PlayerTurtleConfig& tuning = config();
    RunControllerK2D& motor = *runController;
    const float vx = motor.velocity().x;
    float vy = motor.velocity().y;

    Stroke stroke = Stroke::None;
    if (timeSinceSwimpUp >= kGhostTurtleStrokeGap && timeRandomSwimpUp > 0) {
        const Vec2 band = tuning.clampHeightTopBottom;
        const float share = band.x != band.y ? (height() - band.y) / (band.x - band.y) : 0;
        stroke = ChooseStroke(share, Random::Value());
        const float wait =
            Random::Range(kGhostTurtleStrokeGap, std::max(kGhostTurtleStrokeGap, kGhostTurtleStrokeLongest - share));
        timeRandomSwimpUp.Set(timeRandomSwimpUp.now() + wait);
    }

    // Back to the track's depth, and level again.
    const RunControllerConfig* swim = tuning.GetPhysicsConfig(State::Swim);
    const float pull = (swim ? swim->acceleration : 0.004f) * globalSpeedModifier;
    const float depth = Clamp(0 - motor.motor().position().z, -pull, pull);
    if (std::abs(glm::dot(rotation(), Quat(1, 0, 0, 0))) <= 0.999999f) {
        SetRotation(RotateTowards(rotation(), Quat(1, 0, 0, 0), kGhostTurtleStraightenPerStep));
    }

    if (!attachedPlayer || isRideOver()) {
        ChangeState(State::Dash);
    } else if (stroke == Stroke::Dive) {
        ChangeState(State::Down);
    } else if (stroke == Stroke::Up) {
        vy = std::min(vy + tuning.swimUpPressVelocity, tuning.swimUpMaxVelocity);
        motor.ForceNotGroundedState();
    } else {
        vy = std::max(vy + tuning.swimDownVelocity, tuning.swimDownMaxVelocity);
    }
    motor.SetVelocity({vx, vy + tuning.randomMoveAmount * std::sin(timeInState * tuning.randomMoveFrequency), depth});
    MotorStep(deltaTime);
    if (motor.collidingWithGround()) motor.SetVelocityUp(0);
}

void PlayerTurtleGhost::EnterDown() {
    EnterState(State::Down);
    const Vec2 band = config().clampHeightTopBottom;
    targetHeight = Clamp(height() - config().downDistance, band.y, band.x);
}

void PlayerTurtleGhost::UpdateDown(float deltaTime) {
    const float depth = config().downDistance;
    const float progress = depth > 0 ? 1 - std::abs(targetHeight - height()) / depth : 1;
    runController->SetVelocityUp(config().downVelocityCurve.Evaluate(progress));
    if (height() - targetHeight < kGhostTurtleDiveArrival || runController->collidingWithGround() ||
        timeInState > kGhostTurtleDiveLongest) {
        runController->SetVelocityUp(0);
        ChangeState(State::Swim);
    }
    MotorStep(deltaTime);
}

void PlayerTurtleGhost::UpdateDash(float deltaTime) {
    const float duration = config().dashDurationInSeconds;
    if (timeInState > duration) ChangeState(State::Swim);
    visualsRotationAdd = AngleAxis(duration > 0 ? timeInState / duration * kGhostTurtleDashSpin : 0, kRight);
    MotorStep(deltaTime);
}

void PlayerTurtleGhost::ExitDash() {
    visualsRotationAdd = Quat(1, 0, 0, 0);
    SetInvulnerable(true, GhostTurtleInvulnerability(), true);
    if (!GhostTurtleHeroRidesPet()) Dissolve();
}

void PlayerTurtleGhost::EnterBoost() {
    EnterState(State::Boost);
    SetInvulnerable(true, -1, true);
    positionStart = position();
    const Vec2 band = config().boostHeightTopBottom;
    heightHalf = (band.x - band.y) / 2;
    heightCenter = band.y + heightHalf;
    frequencyOffset = heightHalf != 0 ? (height() - heightCenter) / heightHalf : 0;
}

void PlayerTurtleGhost::UpdateBoost(float deltaTime) {
    const PlayerTurtleConfig& tuning = config();
    const float travelled = position().x - positionStart.x;
    const float t = tuning.boostDistance != 0 ? Clamp01(travelled / tuning.boostDistance) : 0;
    const float c = std::sin(frequencyOffset + timeInState * tuning.boostFrequency);
    const float k = tuning.boostMovementCurve.Evaluate(t);
    if (travelled >= tuning.boostDistance) ChangeState(State::Swim);
    runController->SetVelocityUp(heightCenter + k * heightHalf * c - height());
    MotorStep(deltaTime);
}

void PlayerTurtleGhost::EnterFollowPath() {
    EnterState(State::FollowPath);
    positionOnSpline = 0;
    attachedToSpline = false;
    runController->SetVelocityUp(0);
}

void PlayerTurtleGhost::UpdateFollowPath(float /*deltaTime*/) {
    if (!splineTracer) return ChangeState(State::Swim);
    const Spline& path = splineTracer->spline();
    Vec3 v = runController->velocity();
    runController->CalculateVelocity(v, globalSpeedModifier);
    runController->SetVelocity({v.x, 0, 0});
    const Quat offset = Euler(0, -90, 0);

    if (attachedToSpline) {
        const double previous = positionOnSpline;
        positionOnSpline = path.Travel(positionOnSpline, v.x);
        splineResult = path.Evaluate(positionOnSpline);
        runController->MoveTo(splineResult.position);
        SetRotation(splineResult.rotation() * offset);
        if (positionOnSpline + (positionOnSpline - previous) >= 1) ChangeState(State::Swim);
        return;
    }
    splineResult = path.Project(position());
    const Vec3 d = splineResult.position - position();
    if (LengthSquared(d) <= kGhostTurtleAttachNear || timeInState > kGhostTurtleApproachLongest) {
        attachedToSpline = true;
        positionOnSpline = splineResult.percent;
        runController->MoveTo(splineResult.position);
        SetRotation(splineResult.rotation() * offset);
        return;
    }
    const Vec3 toward = Length(d) > 0.00001f ? Normalized(d) * v.x : Vec3(v.x, 0, 0);
    const Vec3 h = Slerp(v, toward, std::min(static_cast<float>(timeInState), kGhostTurtleApproachLongest));
    runController->MoveTo(position() + h);
    SetRotation(Euler(h));
}

void PlayerTurtleGhost::ExitFollowPath() {
    runController->MoveTo(splineResult.position);
    const float forward = runController->velocity().x;
    runController->SetVelocity({forward, 0, 0});
}

void PlayerTurtleGhost::OnHit(WorldCollider& worldCollider) {
    if (!attachedPlayer || isDead() || isInvulnerable() || isDashing()) return;
    if (worldCollider.HasFlag(CollisionFlag::Hazard)) Kill(worldCollider.collisionFlags(), &worldCollider, nullptr);
}

void PlayerTurtleGhost::AttachPlayer(PlayableCharacter& playableCharacter) {
    GhostPet::AttachPlayer(playableCharacter);
    const float own = globalSpeedModifier > 0 ? globalSpeedModifier : 1;
    const float floor = std::max(mountSpeed / own, 1.0f);
    if (floor > 1) {
        runController->SetConfigModifier(RunControllerConfigModifier{.moveSpeedMultiply = floor, .duration = FLT_MAX});
    } else {
        runController->SetConfigModifier(std::nullopt);
    }
    runController->SetVelocityUp(playableCharacter.velocity().y);
    ChangeState(State::Boost);
}

void PlayerTurtleGhost::DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) {
    if (!attachedPlayer) return;
    GhostPet::DetachPlayer(playableCharacter, detachType, sendEvent);
    if (!isDead()) Kill(CollisionFlag::Hazard, nullptr, nullptr);
}
