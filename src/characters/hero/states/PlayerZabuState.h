#pragma once

#include "characters/hero/PlayerZabu.h"
#include "foundation/ObjectiveEvent.h"
#include "foundation/events/CharacterEvents.h"
#include "game/GameInput.h"

/// One thing that a Zabu can be doing, the hero or a ghost runner. Entering it loads its tuning and plays the
/// animation of its name. Whatever the player would hear or see of it besides the runner itself (sounds, objectives,
/// the camera, the hero's effects) happens only for the hero: a ghost's states pass in silence.
class PlayerZabuState : public StateMachine<ZabuState>::State {
public:
    PlayerZabuState(ZabuState id, ZabuRunner& player);

    void Enter() override;
    void Exit() override;

    float TimeInState() const { return Time::fixedTime() - TimeEnterState; }
    void ResetTimeInState() { TimeEnterState = Time::fixedTime(); }

    /// Seconds over which its animations fade in.
    float crossFadeSeconds() const { return stateAnimTransitionDuration; }

protected:
    const GameInput& input() const { return _player.inputFlags(); }
    void Progress(ObjectiveEvent objectiveEvent) const;
    void PlaySound(std::string_view sound) const;
    /// Only the hero's shield is announced.
    void SetInvulnerable(float seconds) const { _player.SetInvulnerable(true, seconds, _hero != nullptr); }
    static SceneId currentScene();
    static float defaultInvulnerableDuration();

    void TryPlayAnimation(AnimationName animation) { TryPlayAnimation(animation, stateAnimTransitionDuration); }
    void TryPlayAnimation(AnimationName animation, float fadeSeconds);
    void MotorStep(float deltaTime) { _controller.UpdatePhysics(deltaTime, _player.globalSpeedModifier()); }
    void SetAnimatorFloat(AnimationName parameter, float value) const;
    /// Eases toward the target: in while the ground draws nearer, out while it falls away. Per second.
    float SmoothDistanceToGround(float target, float blendSpeedIn, float blendSpeedOut);
    void ResetDistanceToGroundSmoothed() { distanceToGroundSmoothed.reset(); }

    // Each of these acts when its moment has come, and tells whether it did.
    bool TryLedgeGrab();
    bool TryDieAtWall(CollisionFlag cause = CollisionFlag::Hazard | CollisionFlag::Solid);
    bool TryDash();
    bool TryJumpDown();

    /// The jump that a tap asks for.
    void TapJump(std::string_view sound = "Zabu_Jump");
    /// It has only just left the ground.
    bool canJumpLate() const { return _player.timeSinceGrounded <= _config.jumpInputAfterCollisionDuration; }
    /// It was tapped just before it landed.
    bool hasEarlyJump() const {
        return _player.timeSinceLastMissedJumpAttempt < _config.jumpInputBeforeCollisionDuration;
    }
    /// Lets the entity that the hero stands on feel his vertical velocity; a ghost weighs nothing.
    void ApplyImpactToGround();
    /// Comes down into a roll on a slope, and at once into the run anywhere else.
    void Land();

    ZabuRunner& _player;
    PlayerZabu* const _hero;  ///< The same runner, when it is the hero.
    RunControllerK2D& _controller;
    const PlayerZabuConfig& _config;
    const RunControllerConfig* physicsConfig;
    AnimationName stateAnim;  ///< Empty for none.
    float stateAnimTransitionDuration = 0.1f;

private:
    float TimeEnterState = 0;
    std::optional<float> distanceToGroundSmoothed;
};
