/*
 * Drives a boar that carries a ghost runner without any input. Attaching a rider starts the run,
 * in which the boar probes the track ahead, jumps what it finds and is stunned or killed by what
 * it hits. Once the ride is over it dashes, and the end of that dash dissolves it unless the hero
 * is riding a pet at that moment. The states share one timer, restarted on entry, and one motor,
 * which is stepped after the state has set its velocity.
 */
#include "characters/ghosts/PlayerBoarGhost.h"

#include "characters/entities/WorldCollider.h"
#include "characters/ghosts/PlayerZabuGhost.h"
#include "characters/hero/PlayerZabu.h"
#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "game/Game.h"
#include "level/generation/LevelSegmentController.h"

REGISTER(PlayerBoarGhost);

namespace {

constexpr Vec3 kGhostBoarViewHalfExtents{5, 0.5f, 0.5f};
/// Water while it is still shielded throws it this high.
constexpr float kGhostBoarWaterBounceHeight = 16;
/// It still jumps this long after running off an edge.
constexpr float kGhostBoarLateJumpSeconds = 1 / 12.0f;
constexpr LayerMask kGhostBoarObstacles{Layer::Default};

}  // namespace

void PlayerBoarGhost::OnLoaded(const LoadContext& context) {
    GhostPet::OnLoaded(context);
    RequireConfig<PlayerBoarConfig>(context, "a ghost boar", "PlayerBoarConfig");
}

void PlayerBoarGhost::OnCreate() {
    GhostPet::OnCreate();
    fsm.CreateState(
        State::Idle, [this](float dt) { MotorStep(dt); }, [this] { EnterState(State::Idle); });
    fsm.CreateState(
        State::Run, [this](float dt) { UpdateRun(dt); }, [this] { EnterState(State::Run); });
    fsm.CreateState(
        State::Jump, [this](float dt) { UpdateJump(dt); },
        [this] {
            EnterState(State::Jump);
            lastJumpPosition = position();
        });
    fsm.CreateState(
        State::Dash, [this](float dt) { UpdateDash(dt); },
        [this] {
            EnterState(State::Dash);
            // Drops any rise or fall carried over from a jump, so that the dash starts level.
            runController->SetVelocityUp(0);
            SetInvulnerable(true, -1, true);
        },
        [this] { ExitDash(); });
    fsm.CreateState(
        State::Dead, [this](float dt) { MotorStep(dt); }, [this] { EnterState(State::Dead); });
    fsm.CreateState(
        State::Stun, [this](float dt) { UpdateStun(dt); },
        [this] {
            EnterState(State::Stun);
            // The draw runs past the stun itself, so only about half the stuns end early. With a
            // stun of 2 s it lies between 1 and 3: at 1.4 the boar jumps free after 1.4 s, at 2.6
            // it simply runs on after 2 s.
            const float stun = config().stunDuration;
            earlyRelease = Random::Range(0.5f * stun, 1.5f * stun);
        });
    // With no update the motor is not stepped, so the boar stays where it vanished. The exit shows
    // the model again for the next use.
    fsm.CreateState(
        State::DeadDissolveGhost, {}, [this] { visuals->SetActive(false); }, [this] { visuals->SetActive(true); });
    ForceState(State::Idle);
}

void PlayerBoarGhost::EnterState(State state) {
    timeInState.Reset();
    PlayerBoar::ShowState(*this, *runController, config(), state);
}

float PlayerBoarGhost::baseMoveSpeed() const {
    return PlayerBoar::RunSpeed(config());
}

bool PlayerBoarGhost::isInView() const {
    return Game::level && Game::level->IsInView(Bounds{position(), kGhostBoarViewHalfExtents});
}

// Puts a boar taken from the pool back to its waiting state, whatever state its last ride ended
// in.
void PlayerBoarGhost::Initialize() {
    GhostPet::Initialize();
    ForceState(State::Idle);
    visuals->SetActive(true);
}

void PlayerBoarGhost::Step(float deltaTime) {
    fsm.UpdateState(deltaTime);
    // Read after the state's update, so the animation follows the speed of this step and not of
    // the last.
    if (animator) animator->SetFloat(velocityAnimHash, runController->velocity().x);
}

void PlayerBoarGhost::Jump(float height) {
    // Forced, not merely requested, so that the jump's tuning is in place before JumpBy works on
    // the motor.
    ForceState(State::Jump);
    PlayerBoar::JumpBy(*runController, height);
}

void PlayerBoarGhost::UpdateRun(float deltaTime) {
    const bool grounded = runController->collidingWithGround();
    if (grounded) timeFalling.Reset();
    if (isRideOver()) {
        // The end of the ride comes before any jump. Otherwise a jump needs ground underfoot or
        // ground left no more than 1/12 s ago, about 0.083 s.
        ChangeState(State::Dash);
    } else if (SeesSomethingToJump() && (grounded || timeFalling <= kGhostBoarLateJumpSeconds)) {
        Jump(config().jumpHeight);
    }
    MotorStep(deltaTime);
}

bool PlayerBoarGhost::SeesSomethingToJump() const {
    const float s = globalSpeedModifier;
    const Vec3 center = positionCenter();
    // The box reaches from 0.5 * s + 1.5 to 2.5 * s + 3.5 ahead of the centre: 2 to 6 units at s =
    // 1, 2.5 to 8.5 at s = 2. A faster boar thus looks further ahead and has time to rise.
    if (Physics::CheckBox(center + Vec3(1.5f * s + 2.5f, 0, 0), {s + 1, 1, 0}, kGhostBoarObstacles, Triggers::Ignore)) {
        return true;
    }
    // The draw is made anew at each look, which varies where boars leap a gap: one that is in
    // sight for four looks is missed by all of them once in 16.
    if (Random::Value() >= 0.5f) return false;
    const Vec3 ahead = object().TransformPoint(Vec3(2, 0, 0) + config().colliderOffset);
    return !Physics::Raycast(ahead, kDown, 4, kGroundLayers).has_value();
}

void PlayerBoarGhost::UpdateJump(float deltaTime) {
    if (runController->collidingWithGround()) ChangeState(State::Run);
    if (isRideOver()) ChangeState(State::Dash);
    MotorStep(deltaTime);
}

void PlayerBoarGhost::UpdateDash(float deltaTime) {
    if (timeInState >= config().dashDurationInSeconds) ChangeState(State::Run);
    MotorStep(deltaTime);
}

// Replaces the open-ended shield of the dash with a timed one. Without a hero in the game, the
// boar dissolves too.
void PlayerBoarGhost::ExitDash() {
    SetInvulnerable(true, config().invulnerableAfterDashDuration, true);
    if (!(Game::player && Game::player->isRidingPet())) Dissolve();
}

void PlayerBoarGhost::UpdateStun(float deltaTime) {
    if (isRideOver()) {
        ChangeState(State::Dash);
    } else if (timeInState >= config().stunDuration) {
        // Tested before the early release, so a draw longer than the stun has no effect.
        ChangeState(State::Run);
    } else if (timeInState >= earlyRelease) {
        Jump(config().jumpHeight);
    }
    MotorStep(deltaTime);
}

// A boar that is dead or has no rider ignores hits. The special hazards are tested before the
// plain one, which only stuns; a shield turns water into a bounce, but merely cancels the other
// two.
void PlayerBoarGhost::OnHit(WorldCollider& worldCollider) {
    if (isDead() || !attachedPlayer) return;
    const bool shielded = isInvulnerable();
    if (worldCollider.HasFlag(CollisionFlag::HazardBoar)) {
        if (!shielded && !isDashing()) Kill(worldCollider.collisionFlags(), &worldCollider, nullptr);
    } else if (worldCollider.HasFlag(CollisionFlag::Hazard | CollisionFlag::Liquid)) {
        if (shielded) {
            Jump(kGhostBoarWaterBounceHeight);
        } else {
            Kill(worldCollider.collisionFlags(), &worldCollider, nullptr);
        }
    } else if (worldCollider.HasFlag(CollisionFlag::Hazard) && !shielded && !isDashing()) {
        PlayerBoar::SlowDownAfterHit(*runController, config());
        ChangeState(State::Stun);
    }
}

void PlayerBoarGhost::AttachPlayer(PlayableCharacter& playableCharacter) {
    GhostPet::AttachPlayer(playableCharacter);
    ChangeState(State::Run);
    PlayerBoar::ChargeOffWith(playableCharacter, *runController, config());
}

void PlayerBoarGhost::DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) {
    // A second call for the same ride ends here, before the base class or the carrying on can run
    // twice.
    if (!attachedPlayer) return;
    GhostPet::DetachPlayer(playableCharacter, detachType, sendEvent);
    CarryOnWithoutRider(*this, playableCharacter, detachType);
}
