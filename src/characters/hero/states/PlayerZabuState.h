#pragma once

#include "characters/hero/PlayerZabu.h"
#include "foundation/ObjectiveEvent.h"
#include "foundation/events/CharacterEvents.h"
#include "game/GameInput.h"

/// One thing that the hero can be doing. Entering it loads its tuning and plays the animation of its name.
class PlayerZabuState : public StateMachine<ZabuState>::State {
public:
    PlayerZabuState(ZabuState id, PlayerZabu& player);

    void Enter() override;
    void Exit() override;

    float TimeInState() const { return Time::fixedTime() - TimeEnterState; }
    void ResetTimeInState() { TimeEnterState = Time::fixedTime(); }

protected:
    static const GameInput& input();
    static void Progress(ObjectiveEvent objectiveEvent);
    static void PlaySound(std::string_view sound);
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
    /// He has only just left the ground.
    bool canJumpLate() const { return _player.timeSinceGrounded <= _config.jumpInputAfterCollisionDuration; }
    /// He was tapped just before he landed.
    bool hasEarlyJump() const {
        return _player.timeSinceLastMissedJumpAttempt < _config.jumpInputBeforeCollisionDuration;
    }
    /// Lets the entity that he stands on feel his vertical velocity.
    void ApplyImpactToGround();
    /// Comes down into a roll on a slope, and at once into the run anywhere else.
    void Land();

    PlayerZabu& _player;
    RunControllerK2D& _controller;
    const PlayerZabuConfig& _config;
    const RunControllerConfig* physicsConfig;
    AnimationName stateAnim;  ///< Empty for none.
    float stateAnimTransitionDuration = 0.1f;

private:
    float TimeEnterState = 0;
    std::optional<float> distanceToGroundSmoothed;
};
