#pragma once

#include "characters/entities/LevelEntity.h"
#include "characters/entities/LevelEntityConfig.h"
#include "engine/animation/Gradient.h"
#include "engine/animation/Tween.h"

class Animator;
class AudioSource;
class FXRef;
class ParticleEmitter;
class PlayerKangaroo;
class Renderer;
class RigidBody;

/// What the kangaroo's ride over the outback meets in the air. Only the ridden kangaroo reacts with them; each is a pad
/// from above, with the kangaroo's jump rule: higher after a drop, or with the perk.
class Australia_KangarooFlyer : public LevelEntity {
public:
    Asset<JumpPadConfig> _config;
    AUTHORED(LevelEntity, Required(_config))

protected:
    /// The kangaroo that touched it, if that is what touched it.
    static PlayerKangaroo* AsKangaroo(PlayableCharacter& player);
    /// The kangaroo jump rule, when it is falling or fluttering. Whether it was a high jump.
    std::optional<bool> BounceKangaroo(PlayerKangaroo& kangaroo);
    static bool FallingOrFluttering(const PlayerKangaroo& kangaroo);
};

/// A pelican, and sometimes the fish in its beak: a pad from above, a punch from below.
class Australia_Bird : public Australia_KangarooFlyer {
public:
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnReset() override;

    Ref<Animator> animator;
    Ref<FXRef> FX_Hit;
    Ref<Object> fish;
    Ref<ParticleEmitter> P_Fish;
    int rewardForSuperPunch = 25;
    AUTHORED(Australia_KangarooFlyer, Required(animator), FX_Hit, fish, P_Fish, rewardForSuperPunch)

    bool hasAFish = false;
};

/// A balloon that pops under a falling kangaroo and throws it up.
class Australia_BounceFlying : public Australia_KangarooFlyer {
public:
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnReset() override;

    Ref<Object> visuals;
    Ref<FXRef> FX_Hit;
    Ref<FXRef> FX_Pop;
    Gradient color;
    Ref<Renderer> meshRenderer;
    Ref<ParticleEmitter> pSystem;
    int rewardForSuperPunch = 25;
    AUTHORED(Australia_KangarooFlyer, Required(visuals), FX_Hit, FX_Pop, color, meshRenderer, pSystem,
             rewardForSuperPunch)

private:
    TweenHandle shake;
};

/// A crate carried by a propeller: any touch breaks it for bananas, more for a punch or a drop.
class Australia_FlyingObstacle : public Australia_KangarooFlyer {
public:
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnReset() override;

    Ref<Object> visuals;
    Ref<FXRef> FX_Hit;
    Ref<FXRef> FX_Destroy;
    Ref<AudioSource> SFX_Propeller;
    int rewardForAction = 10;
    int rewardForDefault = 5;
    int rewardForSuperPunch = 25;
    AUTHORED(Australia_KangarooFlyer, Required(visuals), FX_Hit, FX_Destroy, SFX_Propeller, rewardForAction,
             rewardForDefault, rewardForSuperPunch)
};

/// A clock on a balloon, out only for a kangaroo with the upgrade: touching it makes the ride last longer.
class Australia_FlyingTimeClock : public Australia_KangarooFlyer {
public:
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnReset() override;

    Ref<Object> obstacleRoot;
    Ref<FXRef> FX_Hit;
    Ref<FXRef> FX_Pop;
    AUTHORED(Australia_KangarooFlyer, obstacleRoot, FX_Hit, FX_Pop)

protected:
    void OnCreate() override;

private:
    TweenHandle wobble;
};

/// A balloon carrying a clock frozen in a block of ice: a punch breaks it for several lots of ride time.
class Australia_FlyingTimeObstacle : public Australia_KangarooFlyer {
public:
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnReset() override;

    Ref<Object> obstacleRoot;
    Ref<RigidBody> obstaclePunch;
    Ref<Object> visualsBalloon;
    Ref<Object> visualsPunch;
    Gradient color;
    Ref<Renderer> meshRenderer;
    Ref<ParticleEmitter> pSystem;
    Ref<FXRef> FX_Hit;
    Ref<FXRef> FX_Pop;
    Ref<FXRef> FX_Destroy;
    AUTHORED(Australia_KangarooFlyer, obstacleRoot, Required(obstaclePunch), Required(visualsBalloon),
             Required(visualsPunch), color, meshRenderer, pSystem, FX_Hit, FX_Pop, FX_Destroy)

    Vec3 initialLocalPositionObstaclePunch;
    Quat initialLocalRotationObstaclePunch;

protected:
    void OnCreate() override;

private:
    TweenHandle wobble;
    TweenHandle shake;
};
