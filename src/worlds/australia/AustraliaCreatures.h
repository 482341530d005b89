#pragma once

#include "characters/entities/LevelEntity.h"
#include "characters/entities/LevelEntityConfig.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "foundation/StateMachine.h"
#include "foundation/Timer.h"

class Animator;
class Collider;
class FXRef;
class RigidBody;
class Trail;
class WorldCollider;

/// A koala in a gum tree. It climbs higher as the hero comes, lets itself drop when he is close, and then lies on the
/// ground, where he may land on it: a dive onto it bounces him high and knocks it further down, an ordinary landing
/// only makes it wobble. A dash sends it flying.
class Australia_Koala : public LevelEntity {
public:
    NESTED_ENUM(State, Idle, Climb, Fall, Land, Dead);

    bool isHazard() const override { return true; }
    void OnPlayerPassed(PlayableCharacter& player) override;
    void Kill(PlayableCharacter* player) override;
    void ApplyImpact(float impact, PlayerZabu& player) override;
    void OnReset() override;

    State currentState() const { return fsm.CurrentStateID(); }
    Vec3 startingPosition() const { return _startingPosition; }
    Quat startingRotation() const { return _startingRotation; }
    /// Ahead of the hero: positive while he has not reached it.
    float distanceToPlayer() const;
    float distanceOfFall() const;
    Object& body() const { return *_body; }

    float rangeClimbing = 35;
    float rangeFall = 20;
    Asset<JumpPadConfig> _configJumpPad;
    Ref<FXRef> FX_Landed;
    Ref<FXRef> FX_Destroyed;
    Ref<Animator> animator;
    float groundCheckDistance = 2;  ///< How far the body rides above the ground, plus 2.
    Ref<Object> collisionHazard;
    Ref<Object> collisionGround;
    Ref<Object> visuals;
    Ref<Object> _body;
    AUTHORED(LevelEntity, rangeClimbing, rangeFall, Required(_configJumpPad), FX_Landed, FX_Destroyed,
             Required(animator), groundCheckDistance, Required(collisionHazard), Required(collisionGround),
             Required(visuals), Required(_body))

    Vec3 velocity;         ///< Units per step.
    Vec3 angularVelocity;  ///< Degrees per second.

protected:
    void OnCreate() override;
    void FixedUpdate() override;

private:
    void StateIdleEnter();
    void StateIdleUpdate(float deltaTime);
    void StateClimbUpdate(float deltaTime);
    void StateFallEnter();
    void StateFallUpdate(float deltaTime);
    void StateLandEnter();
    void StateLandExit();
    void StateDeadUpdate(float deltaTime);
    void Wobble();

    StateMachine<State> fsm;
    Ref<Object> target;
    Vec3 groundHitPosition;
    Vec3 startFallPosition;
    Vec3 _startingPosition;
    Quat _startingRotation;
    bool visualTransformSet = false;
    TweenHandle punch;
};

/// A gum tree that a koala climbs: the collider that placed the koala in it is not in anyone's way.
class Australia_Tree : public Component {
public:
    Ref<Collider> koalaCollider;
    AUTHORED(Component, koalaCollider)

private:
    void OnCreate() override;
};

/// A spider on a thread from an anchor above it, swinging or bobbing. Its body kills, its back is a pad to bounce on
/// (a dive onto it kills it), and a dash through the thread cuts it: the spider drops away and the thread springs
/// back.
class Australia_Spider : public LevelEntity {
public:
    NESTED_ENUM(Movement, None, Swing, Vertical);
    NESTED_ENUM(State, Idle, Dead, Fall);

    bool isHazard() const override { return true; }
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerUpdate(PlayableCharacter& player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    void Kill(PlayableCharacter* player) override;
    void OnReset() override;

    bool isDead() const { return fsm.CurrentStateID() == State::Dead; }
    State currentState() const { return fsm.CurrentStateID(); }
    Vec3 posCenter() const { return position() + kUp * length; }
    Vec3 posDistance() const { return kDown * length; }
    float angle() const;
    /// Whether the dashing hero's contact sphere crosses the thread from the anchor to the spider; `distance` is how
    /// far below the anchor, or the whole length when it does not.
    bool DetectPlayerDashThroughWebString(Vec3 anchor, Vec3 spider, float& distance) const;
    void RefreshWebstring();

    Movement movement = Movement::Swing;
    float length = 15;
    float distance = 10;
    float duration = 1;  ///< Seconds for half a sweep.
    float offset = 1;
    Curve moveEase = Curve::FromEase(Ease::InOutSine);
    Ref<RigidBody> body;
    Ref<Collider> collider;
    Ref<Collider> colliderBody;
    Ref<Collider> colliderJump;
    Ref<WorldCollider> worldCollider;
    Ref<Object> moveOffset;
    Ref<Object> webstring;
    Asset<JumpPadConfig> configJump;
    Ref<Object> visuals;
    Ref<Animator> animator;
    Ref<FXRef> _fxBounce;
    Ref<FXRef> _fxBounceHigh;
    Ref<FXRef> _fxHit;
    Ref<Trail> _fxWebTrail;
    Ref<Object> eventTriggerOver;
    Ref<Object> eventTriggerOverSwing;
    AUTHORED(LevelEntity, movement, length, distance, duration, offset, moveEase, Required(body), Required(collider),
             Required(colliderBody), Required(colliderJump), Required(worldCollider), moveOffset, Required(webstring),
             Required(configJump), Required(visuals), Required(animator), _fxBounce, _fxBounceHigh, _fxHit, _fxWebTrail,
             eventTriggerOver, eventTriggerOverSwing)

protected:
    void OnCreate() override;
    void FixedUpdate() override;

private:
    void StateIdleUpdate(float deltaTime);
    void StateDeadUpdate(float deltaTime);
    void UpdateWebStringMovement(float deltaTime);
    void CutThread(float cutDistance);
    /// Whether the character's contact sphere, swept back along its last move, meets the collider.
    static bool Sweeps(PlayableCharacter& character, Collider& collider);

    StateMachine<State> fsm;
    Timer timer{Timer::FixedTime};
    float timeStart = 0;
    Vec3 initialPosition;
    Vec3 threadVelocity;  ///< The thread's spring, as an angular velocity.
    bool shouldPlayKillSound = true;
    TweenHandle threadTween;
    TweenHandle visualsTween;
};
