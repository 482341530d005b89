#pragma once

#include "characters/entities/LevelEntity.h"
#include "characters/entities/WorldCollider.h"
#include "engine/animation/AnimationName.h"
#include "foundation/StateMachine.h"
#include "foundation/events/Event.h"

class Animator;
class ParticleEmitter;
struct PlayerMovedToSafePositionEvent;

/// The Beach's crab. A buried one shakes its sand as the hero nears and leaps straight up when he is close; one that
/// stands on the sand leaps after him once he is past. A hero who runs into it unprotected is caught and drags it
/// along until he is revived, when it walks back to its place. The hurt itself comes from the world collider on its
/// body; a killed crab flies off spinning.
class Beach_Crab : public LevelEntity {
public:
    NESTED_ENUM(State, Idle, Hidden, HiddenTriggered, Jumping, CaughtPlayer, BackToStart, Landed, Killed);

    static inline const AnimationName idleAnimHash{"Idle"};
    static inline const AnimationName hiddenAnimHash{"Hidden"};
    static inline const AnimationName triggeredBlendAnimHash{"TriggeredBlend"};
    static inline const AnimationName jumpAnimHash{"Jump"};
    static inline const AnimationName caughtPlayerAnimHash{"CaughtPlayer"};
    static inline const AnimationName killedAnimHash{"Killed"};

    bool isHazard() const override { return true; }
    void OnPlayerEnter(PlayableCharacter& player) override;
    void Kill(PlayableCharacter* player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    void OnReset() override;

    /// What its placeholder says, and at once the pose and state that go with it.
    void SetHidden(bool isHidden);
    bool IsHidden() const { return hidden; }
    void UpdateHiddenPosition();
    /// Takes effect at the next update.
    void ChangeState(State next) { _fsm.ChangeState(next); }
    State currentState() const { return _fsm.CurrentStateID(); }
    /// Each claw event of its animation snaps one claw, the right first.
    void AnimationCallback();

    Vec3 currentVelocity;  ///< Units per second.

private:
    void OnCreate() override;
    void Update() override;
    void OnPlayerMovedToSafePosition(PlayerMovedToSafePositionEvent& event);

    void Jump();
    void Triggered();
    void Land();
    void Killed();
    void LetGo();
    bool Grounded(float checkDistance, float dt);
    static void CalculateVelocity(Vec3& velocity, float gravity, float drag, float dt);
    float DistanceAhead() const;
    bool IsHeroReviving() const;

    void UpdateIdle(float dt);
    void UpdateHidden(float dt);
    void UpdateHiddenTriggered(float dt);
    void UpdateJumping(float dt);
    void UpdateCaughtPlayer(float dt);
    void UpdateBackToStart(float dt);
    void UpdateKilled(float dt);

    bool hidden = false;
    float range = 14;  ///< Where a buried crab leaps; it shakes from 20 farther.
    Ref<Object> sand;
    Ref<ParticleEmitter> pTriggered, pJump, pLand, pClawLeft01, pClawRight01, pCaughtPlayer, pCaughtPlayerDrag;
    Ref<Animator> animator;
    Vec3 posOffset;  ///< Where it clings, from the hero's position.
    LayerMask layerMask = kGroundLayers;
    std::vector<Ref<Object>> disableOnPlayerHit;
    float gravity = -9.81f;
    AUTHORED(LevelEntity, hidden, range, Required(sand), Required(pTriggered), Required(pJump), Required(pLand),
             Required(pClawLeft01), Required(pClawRight01), Required(pCaughtPlayer), Required(pCaughtPlayerDrag),
             Required(animator), posOffset, layerMask, disableOnPlayerHit, gravity)
    CALLABLE(LevelEntity, SetHidden, AnimationCallback)

    StateMachine<State> _fsm;
    int animationEventNr = 0;
    Ref<Object> target;
    bool grounded = false;
    Tavrin::EventRegistration revivedRegistration;
};
