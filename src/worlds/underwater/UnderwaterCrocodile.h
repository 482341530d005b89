#pragma once

#include <optional>
#include <vector>

#include "characters/InteractableCharacter.h"
#include "engine/animation/Curve.h"
#include "foundation/StateMachine.h"
#include "foundation/Timer.h"
#include "foundation/events/GameEvents.h"
#include "foundation/events/LevelEvents.h"
#include "foundation/events/RunEvents.h"
#include "level/entities/MovingHazard.h"

class Animator;
class ParticleEmitter;
class PlayerZabu;
class RigidBody;

/// The crocodile's own tuning, beside the chaser's. Speeds are per step.
class CrocodileConfig : public InteractableCharacterConfig {
public:
    float moveFollowHeightSpeed = 0.05f;  ///< Share of the height gap closed in a step.
    float moveFollowHeightMaxVel = 1;
    float attackFollowHeightSpeed = 0.05f;
    float attackFollowHeightMaxVel = 0.1f;
    float attackRadius = 2;              ///< It lunges once the hero's centre is this near.
    Curve attackSpeedExtra_FirstAttack;  ///< Its speed over the lunge's seconds, as a factor; the first lunge.
    Curve attackSpeedExtra;              ///< The same, for every later lunge.
    float attackCooldownDuration = 2;    ///< Seconds between lunges, and after it starts to swim.
    float hitDuration = 0.75f;
    float hitMoveSpeedMultiplier = 0;  ///< Its speed while it shakes off a rock it swam into.
    float headLookSmooth = 0.5f;
    AUTHORED(InteractableCharacterConfig, moveFollowHeightSpeed, moveFollowHeightMaxVel, attackFollowHeightSpeed,
             attackFollowHeightMaxVel, attackRadius, attackSpeedExtra_FirstAttack, attackSpeedExtra,
             attackCooldownDuration, hitDuration, hitMoveSpeedMultiplier, headLookSmooth)

    float attackRadiusSq() const { return attackRadius * attackRadius; }
};

/// The chaser under the sea: a crocodile that swims after the hero at his pace, follows him up and down, eats the
/// creatures and the submarine in its way while it is on screen, and every few seconds, once it is close, lunges.
/// Whatever it catches dies; the hero it holds in its jaws until a revive.
class Underwater_Crocodile : public InteractableCharacter {
public:
    NESTED_ENUM(State, Idle, Move, Hit, KeepDistance, Attack, GrabbedZabu);

    Object& rootTransform() const override { return _rootTransform ? *_rootTransform : object(); }

    bool isAttacking() const { return state() == State::Attack; }
    bool isZabuGrabbed() const { return state() == State::GrabbedZabu; }
    bool isMovingIdle() const { return static_cast<int>(state()) < static_cast<int>(State::Attack); }
    bool shouldFollowPlayer() const;
    bool isInView() const;
    Vec3 positionCenter() const;
    Vec3 distanceToPlayer() const;
    State state() const { return _fsm.CurrentStateID(); }
    int attackCount() const { return _attackCount; }
    Vec3 velocity() const { return _velocity; }

    /// Takes effect at the next state update.
    void ChangeState(State state) { _fsm.ChangeState(state); }
    void OnReset();

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void OnLevelEntityEnter(LevelEntity& levelEntity, Collider& collider) override;
    void OnHit(WorldCollider& worldCollider) override;
    void OnHit(PlayableCharacter& playableCharacter) override;

private:
    void CheckEntitiesAhead();
    void UpdateCustomPhysics(float moveSpeed, bool clampDistance);
    float moveSpeed() const;
    float FollowHeight(float gap, float share, float limit) const;
    Vec3 bodyPosition() const;
    void MoveBody(Vec3 position);
    void EnterState(State state, std::string_view animation);
    void PlayAt(std::string_view sound, Vec3 position) const;

    void EnterAttack();
    void UpdateAttack(float deltaTime);
    void EnterGrabbed();

    void OnGameRestart(GameRestartEvent&) { OnReset(); }
    void OnLevelIntroStart(LevelIntroStartEvent&) { OnReset(); }
    void OnLevelIntroFinish(LevelIntroFinishEvent&);
    void OnLevelInitialized(LevelInitializedEvent&);
    void OnPlayerRevived(PlayerRevivedEvent&);

    Ref<Object> _rootTransform;
    Asset<MovingHazardConfig> configMovingHazard;
    Ref<Object> particlesRoot;
    Ref<ParticleEmitter> pBiting;
    Ref<ParticleEmitter> pHitObstacle;
    Ref<ParticleEmitter> pAttack;
    Ref<Object> attachTarget;  ///< Where the hero it holds is held.
    Ref<Object> lookAtBone;
    Vec3 lookAtBoneRotOffset;  ///< Degrees.
    Ref<RigidBody> body;
    Ref<Animator> animator;
    Vec2 clampHeightTopBottom{16, 0.5f};
    AUTHORED(InteractableCharacter, _rootTransform, Required(configMovingHazard), particlesRoot, pBiting, pHitObstacle,
             pAttack, Required(attachTarget), lookAtBone, lookAtBoneRotOffset, body, animator, clampHeightTopBottom)
    HANDLES(InteractableCharacter, OnGameRestart, OnLevelIntroStart, OnLevelIntroFinish, OnLevelInitialized,
            OnPlayerRevived)

    const CrocodileConfig& config() const { return static_cast<const CrocodileConfig&>(*_config); }

    Ref<PlayerZabu> _player;
    Vec3 _velocity;  ///< Units per step.
    float targetDistance = 0;
    Timer timeLastAttack{Timer::FixedTime};
    Timer timeInState{Timer::FixedTime};
    int _attackCount = 0;
    float attackMoveSpeed = 0;
    StateMachine<State> _fsm;
    std::optional<Tavrin::BulkEventRegistration> bulkEventRegistration;
    std::vector<Ref<LevelEntity>> _collidingLevelEntitiesCustom, _remainingLevelEntitiesCustom;
};
