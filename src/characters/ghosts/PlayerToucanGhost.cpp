/*
 * Flies a toucan that carries a ghost runner, deciding by itself when to beat its wings. In flight
 * it weighs a random rhythm, obstacles below and above ahead, and the risk of sinking too low,
 * then sets its upward velocity and steps the motor. When the ride is over it dashes, and the end
 * of the dash dissolves it unless the hero is riding a pet. Tuning and animation are applied by
 * ChangeState itself, which is why its states need no common entry step.
 */
#include "characters/ghosts/PlayerToucanGhost.h"

#include <algorithm>

#include "characters/entities/WorldCollider.h"
#include "characters/hero/PlayerZabu.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "level/generation/LevelSegmentController.h"

REGISTER(PlayerToucanGhost);

namespace {

/// It counts as seen only between these heights, within this box about it.
constexpr float kGhostToucanViewLowest = -2;
constexpr float kGhostToucanViewHighest = 20;
constexpr Vec3 kGhostToucanViewHalfExtents{5, 0.5f, 0.5f};
/// Below this height it beats its wings every so often, at a random pause between these.
constexpr float kGhostToucanFlapBelow = 10;
constexpr float kGhostToucanFlapPauseMin = 0.35f;
constexpr float kGhostToucanFlapPauseMax = 0.65f;
/// It beats its wings, whatever else, rather than sink this low.
constexpr float kGhostToucanLowest = -1;
/// Only while sinking, or rising slower than this, does it look below ahead for something to clear.
constexpr float kGhostToucanLookBelowUnder = 0.1f;
constexpr LayerMask kGhostToucanObstacles{Layer::Default};

bool SomethingIn(Vec3 center, Vec3 halfExtents) {
    return Physics::CheckBox(center, halfExtents, kGhostToucanObstacles, Triggers::Ignore);
}

}  // namespace

void PlayerToucanGhost::OnLoaded(const LoadContext& context) {
    GhostPet::OnLoaded(context);
    RequireConfig<PlayerToucanConfig>(context, "a ghost toucan", "PlayerToucanConfig");
}

void PlayerToucanGhost::OnCreate() {
    GhostPet::OnCreate();
    fsm.CreateState(State::Idle, [this](float dt) { MotorStep(dt); });
    fsm.CreateState(State::Fly, [this](float dt) { UpdateFly(dt); });
    // The entry stores the starting climb speed in deadUpVelocity, which the update then works
    // from for as long as the toucan flies off.
    fsm.CreateState(
        State::Dead, [this](float dt) { PlayerToucan::FlyAway(*runController, deadUpVelocity, dt); },
        [this] { deadUpVelocity = PlayerToucan::StartFlyAway(*runController); });
    fsm.CreateState(
        State::Dash, [this](float dt) { UpdateDash(dt); }, [this] { EnterDash(); }, [this] { ExitDash(); });
    fsm.CreateState(
        State::DeadDissolveGhost, {},
        [this] {
            visuals->SetActive(false);
            if (particleDisolve) particleDisolve->Play();
        },
        [this] { visuals->SetActive(true); });
    ForceState(State::Idle);
}

float PlayerToucanGhost::baseMoveSpeed() const {
    // Always the flying speed, even while another state's tuning is on the motor; 0 when the
    // config has none for Fly.
    const RunControllerConfig* fly = config().GetPhysicsConfig(State::Fly);
    return fly ? fly->moveSpeed : 0;
}

bool PlayerToucanGhost::isInView() const {
    const Vec3 at = position();
    // The height limits are exclusive, and z is replaced by 0 so that the lane it flies in does
    // not decide whether it is seen.
    return at.y > kGhostToucanViewLowest && at.y < kGhostToucanViewHighest && Game::level &&
           Game::level->IsInView(Bounds{{at.x, at.y, 0}, kGhostToucanViewHalfExtents});
}

void PlayerToucanGhost::ChangeState(State state) {
    PlayerToucan::ShowState(config(), *runController, animator, state);
    fsm.ChangeState(state);
}

void PlayerToucanGhost::ForceState(State state) {
    ChangeState(state);
    // ChangeState has already applied the tuning and look; this makes the state itself follow at
    // once instead of at the next update.
    fsm.ForceState(state);
}

void PlayerToucanGhost::Initialize() {
    GhostPet::Initialize();
    ForceState(State::Idle);
    deadUpVelocity = 0;
    visuals->SetActive(true);
    // The last ride left the model at the ridden position, so it has to be moved back before the
    // toucan waits again.
    visuals->SetLocalPosition(waitingVisualsPosition);
}

void PlayerToucanGhost::Step(float deltaTime) {
    fsm.UpdateState(deltaTime);
}

void PlayerToucanGhost::UpdateFly(float deltaTime) {
    if (isRideOver()) {
        ChangeState(State::Dash);
    } else if (WantsToFlap()) {
        const PlayerToucanConfig& tuning = config();
        // Part of the present speed carries into the beat. With a factor of 4 and a flyUpVelocity
        // of 10, sinking at 8 gives -2 + 10 = 8 and rising at 8 gives 12, before the clamp limits
        // both.
        const float beat = runController->velocity().y / tuning.InverseWeightFactor + tuning.flyUpVelocity;
        runController->SetVelocityUp(std::clamp(beat, tuning.flyUpVelocityMin, tuning.flyUpVelocityMax));
        runController->ForceNotGroundedState();
    }
    MotorStep(deltaTime);
}

bool PlayerToucanGhost::WantsToFlap() {
    const float m = globalSpeedModifier;
    const float height = position().y;
    const float rise = runController->velocity().y;
    bool wanted = false;
    // The timer is set to a moment ahead and reads above 0 once that has passed. A new pause is
    // drawn even when the toucan is too high to beat, so at a height of 12 the turn is simply
    // skipped.
    if (timeRandomFlap > 0) {
        timeRandomFlap.Set(Time::fixedTime() + Random::Range(kGhostToucanFlapPauseMin, kGhostToucanFlapPauseMax));
        wanted = height < kGhostToucanFlapBelow;
    }
    const Vec3 center = positionCenter();
    // At m = 1 this box covers 1 to 7 units ahead, from 3 below the centre to 1 above it. Its far
    // edge moves out by 3.5 for each further unit of m.
    if (rise < kGhostToucanLookBelowUnder && SomethingIn(center + Vec3(1.5f * m + 2.5f, -1, 0), {2 * m + 1, 2, 0})) {
        wanted = true;
    }
    // A beat is worth nothing that would carry it into what hangs above ahead.
    if (wanted && SomethingIn(center + Vec3(1.5f * m + 1, 3, 0), {m + 2.5f, 1.5f, 0})) wanted = false;
    // Height plus rise is where it would be in one second at its present speed. At height 3,
    // sinking at 5, that is -2, below the limit of -1, so it beats even if something hangs above:
    // this test must stay after the veto.
    return wanted || height + rise < kGhostToucanLowest;
}

void PlayerToucanGhost::EnterDash() {
    dashTimer.Reset();
    runController->SetVelocityUp(0);
    SetInvulnerable(true, -1, true);
}

void PlayerToucanGhost::UpdateDash(float deltaTime) {
    if (dashTimer > config().dashDuration) ChangeState(State::Fly);
    MotorStep(deltaTime);
}

void PlayerToucanGhost::ExitDash() {
    // The shield is renewed for the grace time, since the dash's own had no set end and the toucan
    // may fly on while the hero rides.
    SetInvulnerable(true, graceInvulnerability(), true);
    if (!(Game::player && Game::player->isRidingPet())) Dissolve();
}

void PlayerToucanGhost::OnHit(WorldCollider& worldCollider) {
    // No kind of collision is singled out here: whatever it hits without a shield or a dash kills
    // it, as long as it has a rider.
    if (!attachedPlayer || isDead() || isInvulnerable() || isDashing()) return;
    Kill(worldCollider.collisionFlags(), &worldCollider, nullptr);
}

void PlayerToucanGhost::AttachPlayer(PlayableCharacter& playableCharacter) {
    GhostPet::AttachPlayer(playableCharacter);
    visuals->SetLocalPosition(riddenVisualsPosition);
    // Only a climb is taken over from the rider. One who jumps on while falling leaves the
    // toucan's vertical speed as it was.
    if (playableCharacter.velocity().y > 0) runController->SetVelocityUp(playableCharacter.velocity().y);
    ChangeState(State::Fly);
}

void PlayerToucanGhost::DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) {
    // Once the rider is gone a repeated call does nothing.
    if (!attachedPlayer) return;
    GhostPet::DetachPlayer(playableCharacter, detachType, sendEvent);
    CarryOnWithoutRider(*this, playableCharacter, detachType);
}
