#pragma once

#include "characters/entities/LevelEntity.h"
#include "characters/entities/LevelEntityConfig.h"
#include "engine/animation/AnimationName.h"
#include "engine/animation/Tween.h"
#include "engine/audio/SoundId.h"
#include "level/entities/ObstacleStatic.h"

class Animator;
class FloatingObject;
class FXRef;
class ParticleEmitter;

/// A barrel that floats on the sea and splashes at the top of each wave; the hero smashes it.
class Beach_Barrel : public LevelEntity {
public:
    NESTED_ENUM(State, Idle, Destroyed);

    bool isHazard() const override { return true; }
    void Kill(PlayableCharacter* player) override;
    void OnReset() override;
    void SetActiveDestructables(bool active);
    State currentState() const { return state; }

private:
    void OnCreate() override;
    void Update() override;

    Ref<FXRef> FX_Idle;
    Ref<FXRef> FX_Kill;
    std::vector<Ref<Object>> disableOnPlayerHit;
    AUTHORED(LevelEntity, Required(FX_Idle), Required(FX_Kill), disableOnPlayerHit)

    State state = State::Idle;
    bool reachedTop = false;
    Ref<FloatingObject> floatingObject;
};

/// A palm whose three coconuts drop as the hero comes near; running into them slows him.
class Beach_Coconut : public LevelEntity {
public:
    void OnPlayerEnter(PlayableCharacter& player) override;
    void Kill(PlayableCharacter* player) override;
    void OnReset() override;

    void SetEndPos();
    void FallDown();
    float endPos = 0;     ///< The world height where the coconuts land.
    float fallSpeed = 0;  ///< Seconds a coconut takes to fall.
    float fallDistance = 0;
    bool triggered = false;

private:
    void Start() override;
    void Update() override;
    void CoconutSideLand(Object& coconut, ParticleEmitter& burst);
    void CoconutCenterLand();

    float range = 15;
    Asset<MoveSpeedModifierConfig> _config;
    LayerMask groundLayer = LayerMask{Layer::Ground, Layer::GroundTraversable};
    Ref<Object> coconutLeft, coconutRight, coconutCenter;
    Ref<Object> collision;
    Ref<ParticleEmitter> pCoconutLeft, pCoconutRight;
    SoundId SFX_CoconutLand;
    Ref<FXRef> FX_destroy;
    AUTHORED(LevelEntity, range, Required(_config), groundLayer, Required(coconutLeft), Required(coconutRight),
             Required(coconutCenter), Required(collision), Required(pCoconutLeft), Required(pCoconutRight),
             SFX_CoconutLand, Required(FX_destroy))

    Ref<Object> target;
    TweenHandle tween;
};

/// A frog that bounces the hero up like a jump pad: higher when he dives onto it.
class Beach_Frog : public LevelEntity {
public:
    static inline const AnimationName bounceAnimHash{"Bounce"};
    static inline const AnimationName Idle02AnimHash{"Idle02"};

    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    void OnReset() override;
    void ResetTimer();

private:
    void OnCreate() override;
    void Update() override;

    Asset<JumpPadConfig> _config;
    Ref<Animator> animator;
    Ref<FXRef> _fxBounce;
    Ref<FXRef> _fxShake;
    AUTHORED(LevelEntity, Required(_config), Required(animator), Required(_fxBounce), Required(_fxShake))

    TweenHandle shakeSeq;
    Quat startRot;
    float timer = 0;
    float timerTarget = 0;
};

/// A wave that rolls up the beach at the hero once he comes within range. What it does to him is its colliders'.
class Beach_MovingWave : public LevelEntity {
public:
    void OnReset() override;
    bool triggered = false;

private:
    void OnCreate() override;
    void FixedUpdate() override;

    float speed = 8;  ///< Units per second, along its own -x.
    float range = 20;
    AUTHORED(LevelEntity, speed, range)

    Ref<Object> player;
};

/// A mooring pole: a static obstacle that knows whether it stands in the water.
class Beach_Pole : public ObstacleStatic {
public:
    bool isPlacedInWater() const { return _isPlacedInWater; }

private:
    void OnCreate() override;
    AUTHORED(ObstacleStatic)

    bool _isPlacedInWater = false;
};

/// A sand castle that crumbles at a touch and slows the hero who runs through it.
class Beach_SandCastle : public LevelEntity {
public:
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnLevelEntityEnter(LevelEntity& entity) override;
    void Kill(PlayableCharacter* player) override;
    void OnReset() override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    void SetActiveDestructables(bool active);

private:
    Asset<MoveSpeedModifierConfig> _config;
    Ref<FXRef> _fxHit;
    std::vector<Ref<Object>> disableOnPlayerHit;
    AUTHORED(LevelEntity, Required(_config), Required(_fxHit), disableOnPlayerHit)
};
