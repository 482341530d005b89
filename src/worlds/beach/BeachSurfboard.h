#pragma once

#include "characters/PlayableCharacter.h"
#include "characters/controller/RunControllerK2D.h"
#include "foundation/StateMachine.h"

class ParticleEmitter;

/// How the surfboard rides. Speeds are per step, gravity per step squared.
class Beach_SurfboardConfig : public PlayableCharacterConfig {
public:
    float gravity = 0;
    float moveSpeed = 0;  ///< Forward, while ridden.
    float acceleration = 0;
    float deceleration = 0;
    AUTHORED(PlayableCharacterConfig, gravity, moveSpeed, acceleration, deceleration)
};

/// A board that floats on the Beach's sea. The hero who touches it while it is ready stands on it and is carried
/// along; a tap makes it hop and throws him up, and it follows under him until he lands on it again. A hazard, or a
/// traversable obstacle met on the water, kills him; a full-stop wall stops the board and throws him off. It smashes
/// every entity it touches.
class Beach_Surfboard : public PlayableCharacter {
public:
    NESTED_ENUM(State, Idle, Move, Follow, Dead);
    NESTED_ENUM(StartAction, None, FollowPlayer);

    void Initialize() override;
    bool isIdle() const { return currentState() == State::Idle; }
    bool isMoving() const { return currentState() == State::Move; }
    bool isDead() const override { return currentState() == State::Dead; }
    bool isReady() const override { return !isMoving() && !isDead(); }
    float baseMoveSpeed() const override { return boardConfig().moveSpeed; }
    RunControllerK2D& controller() const override { return *runController; }
    std::optional<Mount> mount() const override {
        return Mount{.riderState = ZabuState::Surf, .objective = ObjectiveEvent::Ride_Surfboard};
    }
    void Kill(CollisionFlag collisionFlags, WorldCollider* worldCollider, LevelEntity* levelEntity) override;
    void AttachPlayer(PlayableCharacter& playableCharacter) override;

    State currentState() const { return _fsm.CurrentStateID(); }
    void ChangeState(State state) { _fsm.ChangeState(state); }
    const Beach_SurfboardConfig& boardConfig() const { return static_cast<const Beach_SurfboardConfig&>(config()); }

    Ref<RunControllerK2D> runController;
    StartAction startAction = StartAction::FollowPlayer;
    Ref<ParticleEmitter> P_Splash;
    std::vector<Ref<ParticleEmitter>> P_WhileActive;
    AUTHORED(PlayableCharacter, Required(runController), startAction, Required(P_Splash), P_WhileActive)

private:
    class SurfboardState;
    class StateIdle;
    class StateMove;
    class StateFollow;
    class StateDead;

    void OnCreate() override;
    void Start() override;
    void FixedUpdate() override;
    void OnLevelEntityEnter(LevelEntity& levelEntity, Collider& collider) override;
    void OnHit(WorldCollider& worldCollider) override;
    void OnHit(PlayableCharacter& other) override;

    void UpdatePhysics();
    bool CheckWaterCollision(Vec3& velocity, Vec3& position) const;
    void JumpOff();
    void ThrowOff(DetachType detachType);

    StateMachine<State> _fsm;
    bool collidingWithWater = false;
    static inline int lastJumpAnimation = -1;  ///< Shared by all boards, so that two jumps never look alike.
};
