#pragma once

#include <optional>

#include "characters/entities/LevelEntity.h"
#include "characters/entities/LevelEntityConfig.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Gradient.h"
#include "engine/animation/Tween.h"
#include "foundation/events/LevelEvents.h"

class Animator;
class Collider;
class FXRef;
class ParticleEmitter;
class Renderer;
class RigidBody;
class SimpleAnimate;

/// A springy tree crown: whoever drops onto it is thrown back up.
class Treetops_Treetop : public LevelEntity {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerUpdate(PlayableCharacter& player) override;

private:
    void PlayBounce(std::string_view sound);

    Asset<JumpPadConfig> _config;
    Ref<FXRef> _fxBounce;
    Ref<Object> leaves;
    Ref<Animator> animator;
    AUTHORED(LevelEntity, Required(_config), _fxBounce, leaves, animator)
};

/// A hot-air balloon that bobs up and down: its top is a trampoline, its sides push him away.
class Treetops_Balloon : public LevelEntity {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    /// The trampoline on top; the rest of it pushes him away.
    const Collider* top() const { return colliderTop.get(); }

private:
    void Update() override;
    void Squash();
    /// The side he ran into, from the last to the first, pushing him off it. Whether there was one.
    bool TrySidePush(PlayableCharacter& player);

    Ref<FXRef> FX_Hit;
    Ref<Object> visuals;  ///< The part that squashes.
    Asset<JumpPadConfig> _config;
    Curve animationCurve = Curve::FromEase(Ease::InOutSine);
    std::vector<Ref<Collider>> colliderSides;
    Ref<Collider> colliderTop;
    AUTHORED(LevelEntity, FX_Hit, Required(visuals), Required(_config), animationCurve, colliderSides,
             Required(colliderTop))

    float timerOffset = 0;
    float timer = 0;
    float squash = 1;
    TweenGroup triggeredSeq;
};

/// A piranha hanging under a little balloon. Land on the balloon and it pops; touch the fish and it bites.
class Treetops_BalloonFish : public LevelEntity {
public:
    NESTED_ENUM(State, Idle, JumpedOn, Falling);

    void OnReset() override;
    bool isHazard() const override { return true; }
    bool isDead() const { return state == State::Falling; }
    State currentState() const { return state; }
    void OnPlayerEnter(PlayableCharacter& player) override;
    void Kill(PlayableCharacter* player) override;
    void OnLevelEntityEnter(LevelEntity& levelEntity) override;
    /// What pops and throws him up; the fish below it bites.
    const Collider* balloonTop() const { return colliderBalloon.get(); }
    /// The pool has just placed it.
    void ResetAnimation();
    CALLABLE(LevelEntity, ResetAnimation)

private:
    void OnCreate() override;
    void Update() override;
    void BalloonBounce();
    void BalloonPop();

    Ref<SimpleAnimate> simpleAnimation;  ///< Restarted when the pool places it.
    Ref<SimpleAnimate> simpleAnimate;    ///< Sways it; off once it falls.
    Ref<FXRef> FX_Hit;
    Ref<FXRef> FX_Pop;
    Asset<JumpPadConfig> _config;
    Gradient color;
    Ref<Renderer> meshRenderer;
    Ref<ParticleEmitter> pSystem;
    Ref<Collider> colliderBalloon;
    Ref<Collider> colliderFish;
    Ref<Object> balloon;
    Ref<Object> fish;
    Ref<RigidBody> fishBody;
    std::vector<Ref<Object>> rope;
    AUTHORED(LevelEntity, simpleAnimation, simpleAnimate, FX_Hit, FX_Pop, Required(_config), color, meshRenderer,
             pSystem, Required(colliderBalloon), colliderFish, Required(balloon), Required(fish), Required(fishBody),
             rope)

    State state = State::Idle;
    TweenGroup triggeredSeq;
    Vec3 fishStartPosition;
    float ropeTimer = 0;
    float ropeTimerSpeed = 5;
    float ropeRotationAmount = 3;
};

/// The giraffe that walks along below the crowns and catches a falling hero on its head, as often as its upgrade
/// allows; then it sinks out of reach.
class Treetops_Giraffe : public LevelEntity {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerUpdate(PlayableCharacter& player) override;
    void OnLevelInitialized(LevelInitializedEvent& event);

    int jumpCount = 0;
    int jumpCountMax = 0;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    Asset<JumpPadConfig> _config;
    Ref<RigidBody> body;
    Ref<Animator> animator;
    Ref<FXRef> FX_Bounce;
    AUTHORED(LevelEntity, Required(_config), Required(body), animator, FX_Bounce)
    HANDLES(LevelEntity, OnLevelInitialized)

    std::optional<Tavrin::BulkEventRegistration> bulkEventRegistration;
};

/// A hawk that sweeps in toward the hero with a clap of its wings. Land on its back for a bounce; fly into it and it
/// knocks him out of the sky.
class Treetops_Hawk : public LevelEntity {
public:
    NESTED_ENUM(State, Idle, Triggered, Hit, Flee);

    void OnReset() override;
    bool isHazard() const override { return true; }
    State currentState() const { return state; }
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    void Kill(PlayableCharacter* player) override;
    /// Its back, which throws him up once it has set off; the rest of it knocks him down.
    const Collider* back() const { return colliderTop.get(); }

private:
    void Update() override;
    void ClapWings();
    void HitSequence();

    Ref<FXRef> FX_Hit;
    Asset<JumpPadConfig> _config;
    Ref<Collider> colliderTop;
    std::vector<Ref<Object>> disableOnPlayerHit;
    Ref<Animator> animator;
    Ref<Renderer> renderer;
    AUTHORED(LevelEntity, FX_Hit, Required(_config), Required(colliderTop), disableOnPlayerHit, animator, renderer)

    State state = State::Idle;
    float movespeedHorizontal = -5;  ///< Units a second; negative is toward the right.
    float movespeedVertical = 1;     ///< How far it rises and falls, and how quickly.
    float yPos = 0;
    float timer = 0;
    float sinTimerOffset = 0;
    TweenHandle clapSeq;
    TweenHandle hitSeq;
};
