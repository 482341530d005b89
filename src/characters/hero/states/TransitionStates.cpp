/*
 * Moves the hero through stretches that the player doesn't steer: thrown off a pet, rising from
 * the sea, or running out past a finish line. The base Enter stops him and makes him invulnerable,
 * and the derived Enter methods call it first and then set up their own motion. Flights place him
 * directly on a curve, while the event finish sets velocities and lets the motor move him. The
 * states use _hero without a check, so they must be entered with the hero, not a ghost.
 */
#include "characters/hero/states/TransitionStates.h"

#include "foundation/MathUtils.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "game/audio/MusicManager.h"
#include "game/camera/VirtualCameraManager.h"
#include "level/generation/LevelSegmentController.h"
#include "metagame/events/EventMission.h"
#include "metagame/events/EventMissionsManager.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"

// A declaration is enough here, since typeid is taken of the pointer type and needs no complete
// class.
class UIGameOver;

namespace {

/// A failed ride throws him this far ahead, and over a crest at this height.
constexpr float kPetDismountFlightLength = 16;
constexpr float kPetDismountViaShare = 0.65f;
constexpr float kPetDismountViaLowest = 8;
constexpr float kPetDismountViaHighest = 16;
constexpr float kPetDismountLongest = 0.8f;
/// He rises from the sea this far ahead, up to this height.
constexpr float kSurfacingLength = 10;
constexpr float kSurfacingHeight = 25;
constexpr float kSurfacingSeconds = 0.65f;
/// The curve passes over this share of the way ahead, and this share of the way up.
constexpr float kSurfacingViaAhead = 0.75f;
constexpr float kSurfacingViaRise = 0.35f;
constexpr float kSurfacingDepthKept = 0.65f;
/// Past the finish line: a hop of this height, then, under water, a float up to this height.
constexpr float kFinishHopHeight = 2;
constexpr float kFinishFloatHeight = 11;
constexpr float kFinishFloatRampSeconds = 0.15f;
constexpr float kFinishSlowdownRate = 4;
constexpr float kFinishKeptSpeedShare = 0.75f;
constexpr float kFinishRunSeconds = 4.8f;

}  // namespace

void PlayerZabuState_Transition::Enter() {
    PlayerZabuState::Enter();
    _controller.ResetVelocity();
    _player.SetInvulnerable(true, -1, true);
    // Holds the tracked position at the place where the transition began; the pet dismount moves
    // it on during its flight.
    _hero->trackingDistancePosition = _player.position();
}

void PlayerZabuState_Transition::Exit() {
    PlayerZabuState::Exit();
    _player.attachedToTarget = nullptr;
    // In the four named levels only the landed-safely flag is cleared here. Elsewhere the
    // invulnerability from Enter is replaced by one of the default length.
    switch (currentScene()) {
        case SceneId::Level_Jungle:
        case SceneId::Level_Beach:
        case SceneId::Level_Underground:
        case SceneId::Level_Snow: _player.SetLandedSafely(false); break;
        default: _player.SetInvulnerable(true, defaultInvulnerableDuration(), true); break;
    }
}

PlayerZabuState_TransitionDefault::PlayerZabuState_TransitionDefault(ZabuState id, PlayerZabu& player)
    : PlayerZabuState_Transition(id, player) {
    // Cleared after the base constructor has run, so entering plays no animation by itself.
    stateAnim = {};
}

float PlayerZabuState_Flight::Fly() {
    // A duration of 0 or less counts as finished and puts him at the end at once. The position
    // uses the clamped share, but the share returned may exceed 1, so callers test for 1 or more.
    const float t = duration > 0 ? TimeInState() / duration : 1;
    _controller.MoveTo(CatmullRom::GetPoint(start, via, end, Clamp01(t)));
    return t;
}

void PlayerZabuState_TransitionPetDismount::Enter() {
    PlayerZabuState_Transition::Enter();
    start = _player.position();
    // The level chooses the landing place when there is one. Without it he lands straight ahead,
    // no lower than height 0.
    if (Game::level) {
        end = Game::level->PlacePetRideFailed();
    } else {
        end = start + Vec3(kPetDismountFlightLength, 0, 0);
        end.y = std::max(end.y, 0.0f);
    }
    // Puts the crest past the middle, at his starting height held between 8 and 16. From x 100 and
    // height 5 to x 116, it lies at x 110.4 and height 8.
    via = Vec3(start.x + kPetDismountViaShare * (end.x - start.x),
               Clamp(start.y, kPetDismountViaLowest, kPetDismountViaHighest),
               start.z + kPetDismountViaShare * (end.z - start.z));
    // The cap applies before the speed modifier: a throw of 16 gives 0.8 seconds times the
    // modifier, and only throws shorter than 0.4 take less.
    duration = std::min(2 * (end.x - start.x), kPetDismountLongest) * _player.globalSpeedModifier();
    shouldUpdateTrackingDistancePosition = true;
}

void PlayerZabuState_TransitionPetDismount::Update(float /*deltaTime*/) {
    const float t = Fly();
    // The tracked position jumps to the landing place once, halfway through the flight; the flag
    // keeps later steps from setting it again.
    if (t >= 0.5f && shouldUpdateTrackingDistancePosition) {
        _hero->trackingDistancePosition = end;
        shouldUpdateTrackingDistancePosition = false;
    }
    if (t >= 1) _player.ChangeState(_player.DefaultState());
}

void PlayerZabuState_TransitionPetDismount::Exit() {
    PlayerZabuState_Transition::Exit();
    // Enter cleared his velocity and the flight never used it, so he needs his running speed back
    // here.
    _controller.SetVelocityForward(_player.baseMoveSpeed() * _player.globalSpeedModifier());
}

void PlayerZabuState_TransitionUnderwater::Enter() {
    PlayerZabuState_Transition::Enter();
    start = _player.position();
    end = Vec3(start.x + kSurfacingLength, kSurfacingHeight, 0);
    // The middle point lies far ahead but still low, so the climb steepens toward the end. From
    // height 5 it is at 5 + 0.35 * 20 = 12, after 7.5 of the 10 ahead. His sideways offset shrinks
    // to 65% there and to 0 at the end.
    via = Vec3(start.x + kSurfacingViaAhead * kSurfacingLength,
               start.y + kSurfacingViaRise * (kSurfacingHeight - start.y), kSurfacingDepthKept * start.z);
    duration = kSurfacingSeconds * _player.globalSpeedModifier();
    // Update only raises this flag and doesn't leave the state; the change is up to whoever reads
    // it. It is cleared here so that a second entry doesn't start out complete.
    transitionComplete = false;
}

void PlayerZabuState_TransitionEventFinish::Enter() {
    PlayerZabuState_Transition::Enter();
    if (Game::instance) {
        if (MusicManager* music = Game::music) music->Play(MusicManager::TrackId::EventFinish);
    }
    isUnderwater = Game::level ? Game::level->isUnderwater() : currentScene() == SceneId::Level_Underwater;
    if (isUnderwater) {
        TryPlayAnimation(Format("{0}_Underwater", EnumName(StateID)));
        PlaySound("Zabu_EventFinish_Underwater");
    } else {
        // He falls first; the finish animation waits for the first ground contact in Update.
        TryPlayAnimation(EnumName(ZabuState::Fall));
        _controller.SetVelocityUp(
            PlayableCharacter::CalculateJumpVelocityForHeight(kFinishHopHeight, _controller.config->gravity));
        // Without this the hop would begin on the ground, and so never leave it.
        _controller.ForceNotGroundedState();
    }
    finishSequenceStarted = false;
    timeStartFinishAnim.reset();
    if (Game::eventMissions) {
        if (EventMission* mission = Game::eventMissions->activeEventMission()) mission->hasReachedFinish = true;
    }
    _hero->SetPickupMagnetActive(false);
    const float base = _player.baseMoveSpeed() * _player.globalSpeedModifier();
    // The base Enter has already reset the velocity, so the speed he arrived with comes from
    // velocityPreviousState, which must be set before entry. He keeps three quarters of the
    // difference from the base: arriving at 18 with a base of 10 gives 16.
    velocityStart = base + kFinishKeptSpeedShare * (velocityPreviousState.x - base);
    _controller.SetVelocityForward(velocityStart);
}

void PlayerZabuState_TransitionEventFinish::Update(float deltaTime) {
    if (isUnderwater) {
        FloatUp(deltaTime);
    } else if (_controller.collidingWithGround()) {
        // Runs on the first landing only. A later bounce neither restarts the animation nor the
        // clock that the speed curve below reads.
        if (!timeStartFinishAnim) {
            timeStartFinishAnim = Time::fixedTime();
            VirtualCameraManager::Activate(VirtualCameraId::Death);
            TryPlayAnimation(stateAnim.empty() ? AnimationName(EnumName(StateID)) : stateAnim);
            PlaySound("Zabu_EventFinish");
        }
        const float sinceLanding = Time::fixedTime() - *timeStartFinishAnim;
        _controller.SetVelocityForward(_player.baseMoveSpeed() *
                                       _config.eventFinishAnimBlendCurve.Evaluate(sinceLanding));
    } else {
        SlowDown();
    }
    MotorStep(deltaTime);
    // Counted from entry, not from landing, and passed only once. The motor step above goes on
    // afterwards, so he keeps moving behind the panel.
    if (finishSequenceStarted || TimeInState() <= kFinishRunSeconds) return;
    finishSequenceStarted = true;
    if (Game::info) Game::info->RunCompleted();
    if (UI::menu) UI::menu->GoTo(UI::GetPanel(typeid(UIGameOver*)), true, true);
}

void PlayerZabuState_TransitionEventFinish::FloatUp(float deltaTime) {
    // Reaches 1 after 0.15 seconds and stays at 2 from 0.3 seconds on. The pull weakens as he
    // nears the height and turns downward above it.
    const float ramp = Clamp(TimeInState() / kFinishFloatRampSeconds, 0.0f, 2.0f);
    _controller.SetVelocityUp(ramp * (kFinishFloatHeight - _player.position().y) * deltaTime);
}

void PlayerZabuState_TransitionEventFinish::SlowDown() {
    const float base = _player.baseMoveSpeed();
    // The blend is complete after a quarter of a second. From 16 toward a base of 10, he is at 13
    // after 0.125 seconds.
    _controller.SetVelocityForward(velocityStart +
                                   (base - velocityStart) * Clamp01(kFinishSlowdownRate * TimeInState()));
}
