/*
 * Steers a turtle that carries a ghost runner through water. Attaching a rider starts a boost,
 * which leads into swimming, where random decisions between stroking up, diving and drifting keep
 * it within a band of heights. Dives, dashes and spline paths lead back to swimming, and the end
 * of a dash dissolves it unless the hero is riding a pet. The movement sums live in TurtleMoves
 * and the `moves` member; the states here choose when to start them and act on their answer that
 * they are done.
 */
#include "characters/ghosts/PlayerTurtleGhost.h"

#include <algorithm>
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

// False when there is no hero at all, in which case a turtle that ends its dash dissolves.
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
            TurtleMoves::Bob(*runController, timeInState);
            MotorStep(dt);
        },
        [this] { EnterState(State::Idle); });
    fsm.CreateState(
        State::Swim, [this](float dt) { UpdateSwim(dt); }, [this] { EnterState(State::Swim); });
    // Clearing the vertical speed on exit keeps the plunge from carrying on into the swim.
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
        [this] { SetInvulnerable(true, graceInvulnerability(), true); });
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

// Restarting the timer here matters beyond the look: bobbing, dive, dash roll, boost and path are
// all worked out from the time in the state.
void PlayerTurtleGhost::EnterState(State state) {
    timeInState.Reset();
    TurtleMoves::ShowState(*this, *runController, config(), state);
}

float PlayerTurtleGhost::baseMoveSpeed() const {
    return TurtleMoves::SwimSpeed(config());
}

bool PlayerTurtleGhost::isInView() const {
    return Game::level && Game::level->IsInView(Bounds{position(), kGhostTurtleViewHalfExtents});
}

void PlayerTurtleGhost::FollowPath(SplineFollower& tracer) {
    // Set before the change of state, because the path's update gives up and swims on when it
    // finds no tracer. The turtle keeps only a pointer, so the tracer has to outlive the ride
    // along it.
    moves.splineTracer = &tracer;
    ChangeState(State::FollowPath);
}

void PlayerTurtleGhost::Initialize() {
    GhostPet::Initialize();
    if (visuals) visuals->Initialize();
    ForceState(State::Idle);
    visualsTransform->SetActive(true);
    // Identity, so that a roll or tow from the last ride does not tilt the model. The tracer is
    // dropped as well, since it belongs to a stretch of track that may be gone.
    visualsRotationAdd = Quat(1, 0, 0, 0);
    moves.splineTracer = nullptr;
}

void PlayerTurtleGhost::Step(float deltaTime) {
    fsm.UpdateState(deltaTime);
    // Comes after the state's update so that the tilt uses this step's velocity and, in a dash,
    // this step's roll.
    TurtleMoves::Tilt(*visualsTransform, config(), runController->velocity(), isFollowingPath(), visualsRotationAdd);
}

void PlayerTurtleGhost::Update() {
    moves.Tow(*this, attachPositionOffset.x, visualsRotationAdd);
}

PlayerTurtleGhost::Stroke PlayerTurtleGhost::ChooseStroke(float share, float draw) {
    if (share > diveAbove) return draw < 0.5f ? Stroke::Dive : Stroke::None;
    return Stroke::Up;
}

// Picks a stroke if one is due, turns it into vertical speed and steps the motor. Between
// decisions the stroke is None, so the turtle sinks gently until the next one.
void PlayerTurtleGhost::UpdateSwim(float deltaTime) {
    const PlayerTurtleConfig& tuning = config();
    RunControllerK2D& motor = *runController;
    const float vx = motor.velocity().x;
    float vy = motor.velocity().y;

    Stroke stroke = Stroke::None;
    if (timeSinceSwimpUp >= kGhostTurtleStrokeGap && timeRandomSwimpUp > 0) {
        const Vec2 band = tuning.clampHeightTopBottom;
        // With a top of 10 and a bottom of 2, a height of 8 gives 6 / 8 = 0.75. A band of no
        // height gives 0 instead of a division by zero.
        const float share = band.x != band.y ? (height() - band.y) / (band.x - band.y) : 0;
        stroke = ChooseStroke(share, Random::Value());
        // The higher it swims, the sooner it decides again: up to 1.75 s at the bottom, 1 s at a
        // share of 0.75, 0.75 s at the top. The inner maximum keeps the range from turning round
        // once the share exceeds 1.4.
        const float wait =
            Random::Range(kGhostTurtleStrokeGap, std::max(kGhostTurtleStrokeGap, kGhostTurtleStrokeLongest - share));
        timeRandomSwimpUp.Set(timeRandomSwimpUp.now() + wait);
    }

    TurtleMoves::BackToTheTrack(*this, motor, tuning, globalSpeedModifier);
    // Read after the call above, which steers the turtle back in depth. The other two components
    // were read before it and are written back below, so only its effect on z survives.
    const float depth = motor.velocity().z;

    // A missing rider or a finished ride outranks the stroke just chosen. This branch and the dive
    // leave vy alone.
    if (!attachedPlayer || isRideOver()) {
        ChangeState(State::Dash);
    } else if (stroke == Stroke::Dive) {
        ChangeState(State::Down);
    } else if (stroke == Stroke::Up) {
        vy = std::min(vy + tuning.swimUpPressVelocity, tuning.swimUpMaxVelocity);
        motor.ForceNotGroundedState();
    } else {
        // Downward speeds are negative, so the maximum acts as a limit on how fast it sinks.
        vy = std::max(vy + tuning.swimDownVelocity, tuning.swimDownMaxVelocity);
    }
    // The sway is added after the limits, so it can push the speed slightly past them.
    motor.SetVelocity({vx, vy + tuning.randomMoveAmount * std::sin(timeInState * tuning.randomMoveFrequency), depth});
    MotorStep(deltaTime);
    // Otherwise the sinking speed would go on building up against the ground.
    if (motor.collidingWithGround()) motor.SetVelocityUp(0);
}

void PlayerTurtleGhost::EnterDown() {
    EnterState(State::Down);
    moves.StartDive(config(), height());
}

void PlayerTurtleGhost::UpdateDown(float deltaTime) {
    // The height at which the dive began was stored on entry; Dive measures against it and reports
    // when to level out.
    if (moves.Dive(*runController, config(), height(), timeInState)) ChangeState(State::Swim);
    MotorStep(deltaTime);
}

void PlayerTurtleGhost::UpdateDash(float deltaTime) {
    if (timeInState > config().dashDurationInSeconds) ChangeState(State::Swim);
    visualsRotationAdd = TurtleMoves::DashRoll(config(), timeInState);
    MotorStep(deltaTime);
}

void PlayerTurtleGhost::ExitDash() {
    // The roll is set by the dash's update alone, so without this the turtle would swim on at the
    // angle of its last step.
    visualsRotationAdd = Quat(1, 0, 0, 0);
    SetInvulnerable(true, graceInvulnerability(), true);
    if (!GhostTurtleHeroRidesPet()) Dissolve();
}

void PlayerTurtleGhost::EnterBoost() {
    EnterState(State::Boost);
    SetInvulnerable(true, -1, true);
    // The boost starts from where the turtle is now, so this has to run once on entry and before
    // the first Boost.
    moves.StartBoost(config(), position());
}

void PlayerTurtleGhost::UpdateBoost(float deltaTime) {
    if (moves.Boost(*runController, config(), position(), timeInState)) ChangeState(State::Swim);
    MotorStep(deltaTime);
}

void PlayerTurtleGhost::EnterFollowPath() {
    EnterState(State::FollowPath);
    moves.StartPath(*runController);
}

// The motor is not stepped here: FollowPath moves the turtle, and returns true at the end of the
// path.
void PlayerTurtleGhost::UpdateFollowPath(float /*deltaTime*/) {
    if (!moves.splineTracer || moves.FollowPath(*this, *runController, globalSpeedModifier, timeInState)) {
        ChangeState(State::Swim);
    }
}

void PlayerTurtleGhost::ExitFollowPath() {
    moves.EndPath(*runController);
}

void PlayerTurtleGhost::OnHit(WorldCollider& worldCollider) {
    if (!attachedPlayer || isDead() || isInvulnerable() || isDashing()) return;
    // Contact with anything that is not a hazard has no effect, and a hazard kills outright, with
    // no stun.
    if (worldCollider.HasFlag(CollisionFlag::Hazard)) Kill(worldCollider.collisionFlags(), &worldCollider, nullptr);
}

void PlayerTurtleGhost::AttachPlayer(PlayableCharacter& playableCharacter) {
    GhostPet::AttachPlayer(playableCharacter);
    TurtleMoves::MakeUpSlowRide(*runController, globalSpeedModifier);
    // Takes over the rider's vertical speed whether rising or falling, so the boost begins with
    // the motion of the jump.
    runController->SetVelocityUp(playableCharacter.velocity().y);
    ChangeState(State::Boost);
}

void PlayerTurtleGhost::DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) {
    if (!attachedPlayer) return;
    GhostPet::DetachPlayer(playableCharacter, detachType, sendEvent);
    // The turtle does not carry on alone: losing its rider kills it, whatever the detach type. The
    // test keeps a turtle whose own death threw the rider off from being killed twice.
    if (!isDead()) Kill(CollisionFlag::Hazard, nullptr, nullptr);
}
