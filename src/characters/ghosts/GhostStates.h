#pragma once

#include <optional>

#include "characters/ghosts/PlayerZabuGhost.h"

class WorldCollider;

/// One thing that a ghost runner can be doing. Its input is filled at the top of every update; it moves at the
/// ghost's own speed, and it reports nothing of the run: no sounds, objectives, actions or camera.
class PlayerZabuGhostState : public StateMachine<ZabuState>::State {
public:
    PlayerZabuGhostState(ZabuState id, PlayerZabuGhost& player);

    void Enter() override;
    void Update(float /*deltaTime*/) override { FillInput(); }
    void Exit() override;

    float TimeInState() const { return Time::fixedTime() - TimeEnterState; }
    void ResetTimeInState() { TimeEnterState = Time::fixedTime(); }

protected:
    /// From the bot, from the player's own input or nothing, as the ghost manager says.
    void FillInput();
    const GameInput& input() const { return _player.input; }
    void MotorStep(float deltaTime) { _controller.UpdatePhysics(deltaTime, _player.globalSpeedModifier()); }
    void TryPlayAnimation(AnimationName animation, float fadeSeconds);
    void SetAnimatorFloat(AnimationName parameter, float value) const;
    float SmoothDistanceToGround(float target, float blendSpeedIn, float blendSpeedOut);
    void ResetDistanceToGroundSmoothed() { distanceToGroundSmoothed.reset(); }
    static float defaultInvulnerableDuration();
    static SceneId currentScene();

    bool TryLedgeGrab();
    bool TryDieAtWall(CollisionFlag cause = CollisionFlag::Hazard | CollisionFlag::Solid);
    bool TryDash();
    bool TryJumpDown();
    void Jump() { _player.Jump(_config.jumpHeight); }
    bool canJumpLate() const { return _player.timeSinceGrounded <= _config.jumpInputAfterCollisionDuration; }
    bool hasEarlyJump() const {
        return _player.timeSinceLastMissedJumpAttempt < _config.jumpInputBeforeCollisionDuration;
    }
    void Land();

    PlayerZabuGhost& _player;
    RunControllerK2D& _controller;
    const PlayerZabuConfig& _config;
    const RunControllerConfig* physicsConfig;
    AnimationName stateAnim;
    float stateAnimTransitionDuration = 0.1f;

private:
    float TimeEnterState = 0;
    std::optional<float> distanceToGroundSmoothed;
};

class PlayerZabuGhostState_Idle : public PlayerZabuGhostState {
public:
    using PlayerZabuGhostState::PlayerZabuGhostState;
    void Update(float deltaTime) override;
};

class PlayerZabuGhostState_Run : public PlayerZabuGhostState {
public:
    using PlayerZabuGhostState::PlayerZabuGhostState;
    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;

private:
    void Decide();
    bool collidingWithGroundPrevFrame = false;
    float runHeightBlend = 1;
};

class PlayerZabuGhostState_Dash : public PlayerZabuGhostState {
public:
    PlayerZabuGhostState_Dash(ZabuState id, PlayerZabuGhost& player);
    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;
};

class PlayerZabuGhostState_Jump : public PlayerZabuGhostState {
public:
    PlayerZabuGhostState_Jump(ZabuState id, PlayerZabuGhost& player);
    void Enter() override;
    void Update(float deltaTime) override;

    Vec3 lastJumpPosition;
};

class PlayerZabuGhostState_JumpDown : public PlayerZabuGhostState {
public:
    using PlayerZabuGhostState::PlayerZabuGhostState;
    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;

private:
    bool shouldIgnoreTraversable() const;
    float startHeight = 0;
};

/// What the fall and the glide share: each hands over to the other without starting the fall again.
class PlayerZabuGhostState_Descent : public PlayerZabuGhostState {
public:
    using PlayerZabuGhostState::PlayerZabuGhostState;
    void Enter() override;
    void Exit() override;

protected:
    virtual ZabuState counterpart() const = 0;
    float UpdateDistanceToGround(float blendSpeedIn, float blendSpeedOut);
    void EndDropThroughOnceClear();
    bool TryLeave();
};

class PlayerZabuGhostState_Fall : public PlayerZabuGhostState_Descent {
public:
    using PlayerZabuGhostState_Descent::PlayerZabuGhostState_Descent;
    void Update(float deltaTime) override;
    void Exit() override;

private:
    ZabuState counterpart() const override { return ZabuState::Glide; }
};

class PlayerZabuGhostState_Glide : public PlayerZabuGhostState_Descent {
public:
    using PlayerZabuGhostState_Descent::PlayerZabuGhostState_Descent;
    void Update(float deltaTime) override;

private:
    ZabuState counterpart() const override { return ZabuState::Fall; }
};

class PlayerZabuGhostState_Roll : public PlayerZabuGhostState {
public:
    using PlayerZabuGhostState::PlayerZabuGhostState;
    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;

private:
    Timer timeRolling{Timer::FixedTime};
    float duration = 0;
    bool collidingWithGroundPrevFrame = false;
};

class PlayerZabuGhostState_RollJump : public PlayerZabuGhostState {
public:
    PlayerZabuGhostState_RollJump(ZabuState id, PlayerZabuGhost& player);
    void Update(float deltaTime) override;
    void Exit() override;
};

class PlayerZabuGhostState_Surf : public PlayerZabuGhostState {
public:
    using PlayerZabuGhostState::PlayerZabuGhostState;
    void Enter() override;
    void Update(float deltaTime) override;
};

class PlayerZabuGhostState_LedgeGrab : public PlayerZabuGhostState {
public:
    using PlayerZabuGhostState::PlayerZabuGhostState;
    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;

private:
    float startHeight = 0;
    LayerMask ignoredHorizontallyBefore;
};

class PlayerZabuGhostState_Frozen : public PlayerZabuGhostState {
public:
    using PlayerZabuGhostState::PlayerZabuGhostState;
    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;

private:
    int tapCount = 0;
};

class PlayerZabuGhostState_Bounce : public PlayerZabuGhostState {
public:
    using PlayerZabuGhostState::PlayerZabuGhostState;
    void Update(float deltaTime) override;
    void Exit() override;
};

/// Its flight after a ghost pet has thrown it off: far ahead and down to the track's level, where it dies.
class PlayerZabuGhostState_PetDismount : public PlayerZabuGhostState {
public:
    using PlayerZabuGhostState::PlayerZabuGhostState;
    void Enter() override;
    void Update(float deltaTime) override;

private:
    float duration = 1;
    Vec3 splinePoints[3];
};

class PlayerZabuGhostState_Dead : public PlayerZabuGhostState {
public:
    using PlayerZabuGhostState::PlayerZabuGhostState;
    void Update(float deltaTime) override;

    WorldCollider* hitWorldCollider = nullptr;
};

class PlayerZabuGhostState_DeadSlide : public PlayerZabuGhostState_Dead {
public:
    using PlayerZabuGhostState_Dead::PlayerZabuGhostState_Dead;
    void Update(float deltaTime) override;
};

class PlayerZabuGhostState_DeadFullStop : public PlayerZabuGhostState_Dead {
public:
    using PlayerZabuGhostState_Dead::PlayerZabuGhostState_Dead;
    void Enter() override;
    void Update(float deltaTime) override;

private:
    bool sliding = false;
};

class PlayerZabuGhostState_DeadDrown : public PlayerZabuGhostState_Dead {
public:
    PlayerZabuGhostState_DeadDrown(ZabuState id, PlayerZabuGhost& player);
    void Enter() override;
    void Update(float deltaTime) override;

private:
    int lastRandomIndex = -1;
};

class PlayerZabuGhostState_DeadUnderwater : public PlayerZabuGhostState_Dead {
public:
    PlayerZabuGhostState_DeadUnderwater(ZabuState id, PlayerZabuGhost& player);
    void Exit() override;
};

class PlayerZabuGhostState_DeadFall : public PlayerZabuGhostState {
public:
    using PlayerZabuGhostState::PlayerZabuGhostState;
    void Update(float deltaTime) override;
};

class PlayerZabuGhostState_DeadTreeTops : public PlayerZabuGhostState_Dead {
public:
    using PlayerZabuGhostState_Dead::PlayerZabuGhostState_Dead;
    void Update(float deltaTime) override;
};

/// Unseen and still until the manager takes it back.
class PlayerZabuGhostState_DeadDissolveGhost : public PlayerZabuGhostState_Dead {
public:
    PlayerZabuGhostState_DeadDissolveGhost(ZabuState id, PlayerZabuGhost& player);
    void Enter() override;
    void Update(float /*deltaTime*/) override {}
    void Exit() override;
};
