#pragma once

#include "characters/entities/LevelEntity.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "engine/audio/SoundId.h"
#include "foundation/Timer.h"

class Animator;
class FXRef;
class ParticleEmitter;
class Renderer;
class SimpleAnimate;

/// A bee that buzzes about over the track, and tumbles away when the hero smashes through it.
class Jungle_Bee : public LevelEntity {
public:
    NESTED_ENUM(State, Idle, Dead);

    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void Kill(PlayableCharacter* player) override;
    State state() const { return _state; }

private:
    void FixedUpdate() override;

    AUTHORED(LevelEntity)

    State _state = State::Idle;
    float _timer = 0;  ///< Seconds since it died.
};

/// Lurks under water and snaps up behind the hero once he has passed.
class Jungle_Crocodile : public LevelEntity {
public:
    NESTED_ENUM(State, Idle, Attack);

    void OnReset() override;
    State currentState() const { return state; }

private:
    void Update() override;

    Ref<Object> _visuals;
    Ref<Animator> animator;
    Ref<Renderer> _renderer;
    Ref<FXRef> _fxSplash;
    float chance = 1;          ///< Of an attack, in each frame that allows one.
    float attackDistance = 3;  ///< How far past it the hero must be.
    float attackHeight = 3;
    float attackDuration = 0.3f;  ///< Seconds.
    /// From the water to the top, with no speed at either end.
    Curve attackEase{{0, 0}, {1, 1, std::nullopt}};
    AUTHORED(LevelEntity, Required(_visuals), animator, _renderer, _fxSplash, chance, attackDistance, attackHeight,
             attackDuration, attackEase)

    State state = State::Idle;
    Timer timeAttack{Timer::FixedTime};
};

/// A piranha that leaps out of the river in an arc as the hero comes, and dives back once he has passed.
class Jungle_Fish : public LevelEntity {
public:
    void OnReset() override;
    bool isHazard() const override { return true; }
    void OnPlayerEnter(PlayableCharacter& player) override;
    void Kill(PlayableCharacter* player) override;

    bool triggeredUp = false;
    bool triggeredDown = false;
    bool isDead = false;
    bool canJump = true;
    Vec3 velocity;         ///< Units per frame.
    Vec3 angularVelocity;  ///< Degrees per second.

private:
    void OnCreate() override;
    void Update() override;
    void JumpUp();
    void JumpDown();
    TweenHandle Leg(Object* part, float height, float duration) const;

    float range = 20;
    float jumpHeight = 15;
    Curve jumpCurve = Curve::FromEase(Ease::OutQuad);
    Ref<Object> visuals;
    Ref<Object> colliders;
    Ref<Object> eventTriggerOver;
    Ref<Animator> animator;
    Ref<ParticleEmitter> pWaterOut;
    Ref<ParticleEmitter> pWaterIn;
    Ref<ParticleEmitter> pWaterDripping;
    SoundId SFX_SplashOut;
    SoundId SFX_SplashIn;
    AUTHORED(LevelEntity, range, jumpHeight, jumpCurve, visuals, colliders, eventTriggerOver, animator, pWaterOut,
             pWaterIn, pWaterDripping, SFX_SplashOut, SFX_SplashIn)

    Ref<Object> target;
    Vec3 visualStartPos;
    std::vector<TweenGroup> tweens;
};
