#pragma once

#include <vector>

#include "characters/entities/LevelEntity.h"
#include "characters/entities/LevelEntityConfig.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "engine/core/Sequence.h"
#include "engine/render/Resource.h"
#include "engine/render/Texture.h"
#include "foundation/ObjectiveEvent.h"
#include "foundation/Timer.h"

class Animator;
class AudioSource;
class FXRef;
class MeshRenderer;
class PlayerZabu;
class Renderer;
class RigidBody;

/// Slows a ghost runner that swims into a reef creature; the hero is slowed by `ReefBump`.
void ReefSlowDown(PlayableCharacter& player, const MoveSpeedModifierConfig& config);
/// What every reef creature counts when he bumps into it, and the slowing it gives him. The hero, when he was slowed;
/// none when it was not the hero or nothing can hurt him, and the creature then decides what becomes of it.
PlayerZabu* ReefBump(PlayableCharacter& player, const MoveSpeedModifierConfig& config, ObjectiveEvent kind);

/// Carries a pufferfish along a gentle wave to the right.
class Underwater_PufferfishMovement : public LevelEntity {
public:
    void OnReset() override;
    /// Moves `position` on by a frame of the wave.
    void Move(float deltaTime, Vec3& position);
    void UpdateBasePosition();

    bool isControlledByPufferfish = false;

private:
    void OnCreate() override;
    void Update() override;

    float height = 1;
    float frequency = 0.1f;
    float freqOffset = 0;
    bool freqOffsetRandomize = true;
    float moveSpeed = 3;  ///< Units a second.
    Curve movementVertical = Curve::Smooth({{0, 0}, {0.25f, 1}, {0.5f, 0}, {0.75f, -1}, {1, 0}}, Curve::Wrap::Loop);
    AUTHORED(LevelEntity, height, frequency, freqOffset, freqOffsetRandomize, moveSpeed, movementVertical)

    float freqOffsetRandom = 0;
    Timer timer{Timer::Time};
    Vec3 initialPosition;
};

/// A pufferfish drifting along: it puffs up as the hero comes near and slows him when he swims into it. A pet, a
/// dash or an invulnerable hero knocks it tumbling away.
class Underwater_Pufferfish : public LevelEntity {
public:
    NESTED_ENUM(State, Idle, Triggered, Died);

    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void Kill(PlayableCharacter* player) override;
    void UpdateBasePosition();
    float GetRange() const { return range; }
    void SetRange(float value) { range = value; }
    State state() const { return _state; }

private:
    void OnCreate() override;
    void Update() override;

    void Triggered();
    void Hit();
    void Die();
    Sequence DieSequence();

    float range = 29;
    Asset<MoveSpeedModifierConfig> _config;
    Ref<Animator> animator;
    Ref<FXRef> FX_Triggered;
    Ref<FXRef> FX_Hit;
    Ref<FXRef> FX_Died;
    Ref<AudioSource> SFX_Died;  ///< The hiss as it goes down.
    Ref<Underwater_PufferfishMovement> movement;
    Ref<Renderer> renderer;
    std::vector<Resource<Texture>> textures;  ///< Its looks, one of them taken at each placing.
    AUTHORED(LevelEntity, range, Required(_config), animator, FX_Triggered, FX_Hit, FX_Died, SFX_Died,
             Required(movement), renderer, textures)
    CALLABLE(LevelEntity, UpdateBasePosition)

    State _state = State::Idle;
    Ref<Object> visuals;
    TweenGroup triggeredSeq;
    Timer timer{Timer::Time};
    Vec3 dieDirection{-1, 0, 0};
    Vec3 initialPosition;
    SequenceHandle dying;
};

/// An eel that shoots across the track at the hero, announced by a little fish swimming ahead of it in alarm. It
/// slows and shocks him; a dash kills it.
class Underwater_Eel : public LevelEntity {
public:
    NESTED_ENUM(State, Idle, Warn, Attack, Dead);

    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerUpdate(PlayableCharacter& player) override;
    void Kill(PlayableCharacter* player) override;
    bool isDead() const { return attackState == State::Dead; }
    State alert() const { return alertState; }
    State attack() const { return attackState; }

private:
    void OnCreate() override;
    void FixedUpdate() override;

    Asset<MoveSpeedModifierConfig> config;
    float alertDistanceMax = 40;
    float alertDistancePlayer = 28;
    float alertDistanceWarning = 20;
    float attackDistance = 20;
    float attackMoveSpeed = 0.5f;  ///< Units a step.
    Ref<Object> alertFish;
    Ref<MeshRenderer> alertFishRenderer;
    Ref<Animator> alertFishAnimator;
    Ref<FXRef> fxWarning;
    Ref<Object> attackFish;
    Ref<Renderer> eelRenderer;
    Ref<FXRef> fxSwim;
    Ref<FXRef> fxKilled;
    float materialAnimationSpeed = 8;
    AUTHORED(LevelEntity, Required(config), alertDistanceMax, alertDistancePlayer, alertDistanceWarning, attackDistance,
             attackMoveSpeed, Required(alertFish), alertFishRenderer, alertFishAnimator, fxWarning,
             Required(attackFish), eelRenderer, fxSwim, fxKilled, materialAnimationSpeed)

    State alertState = State::Idle;
    State attackState = State::Idle;
    Vec3 velocityDead;
    float deadTimer = 0;
    TweenGroup triggeredSeq;
};

/// A squid circling a point or swimming forward along a wave. It inks a hero who touches it, blinding him for a
/// moment, and flees upward.
class Underwater_Squid : public LevelEntity {
public:
    NESTED_ENUM(State, Idle, Flee, Died);
    NESTED_ENUM(Movement, Circle, CircleCCW, Forward);

    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void Kill(PlayableCharacter* player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    /// Called by its swim animation at each stroke.
    void AnimationCallback();
    float GetForwardHeight(float t) const;
    State state() const { return _state; }

private:
    void OnCreate() override;
    void FixedUpdate() override;
    void MoveBody(Vec3 position, Quat rotation);

    Movement movement = Movement::Circle;
    Asset<MoveSpeedModifierConfig> config;
    Ref<RigidBody> body;
    Ref<Animator> animator;
    float radius = 3;
    float offset = 0;  ///< Where round its circle it starts, as a share of a turn.
    Curve animationCurveCircle = Curve::Constant(1);
    float height = 15;
    float frequency = 2;
    float freqOffset = 0;
    float moveSpeed = 0.5f;  ///< Units a step.
    Curve forwardMovementHorizontal =
        Curve::Smooth({{0, 0}, {0.25f, 1}, {0.5f, 0}, {0.75f, -1}, {1, 0}}, Curve::Wrap::Loop);
    Ref<FXRef> FX_Swim;
    Ref<FXRef> FX_Ink;
    Ref<FXRef> FX_Flee;
    AUTHORED(LevelEntity, movement, Required(config), body, animator, radius, offset, animationCurveCircle, height,
             frequency, freqOffset, moveSpeed, forwardMovementHorizontal, FX_Swim, FX_Ink, FX_Flee)
    CALLABLE(LevelEntity, AnimationCallback)

    State _state = State::Idle;
    Timer moveTimer{Timer::FixedTime};
    float fleeTimer = 0;
    Vec3 rotationPoint;
    Vec3 oldPos;
};

/// A sunken ship lying across the track. Its hull is solid: a swimmer who meets its bow is slowed, and one inside it
/// is pushed out above or below, whichever is nearer.
class Underwater_Ship : public LevelEntity {
public:
    struct RayInfo {
        Vec3 direction;
        float length = 20;
        AUTHORED_STRUCT(direction, length)
    };

    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerUpdate(PlayableCharacter& player) override;

private:
    std::vector<Ref<Collider>> colliders;
    Asset<MoveSpeedModifierConfig> config;
    std::vector<RayInfo> rayInfos{{kUp, 20}, {kDown, 20}};
    AUTHORED(LevelEntity, colliders, Required(config), rayInfos)
};
