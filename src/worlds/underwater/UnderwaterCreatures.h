#pragma once

#include <vector>

#include "characters/PlayerAttach.h"
#include "characters/entities/LevelEntity.h"
#include "characters/entities/LevelEntityConfig.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "engine/core/Sequence.h"
#include "foundation/Timer.h"

class Animator;
class FXRef;
class MeshRenderer;
class Renderer;
class RigidBody;

/// The place on the hero that a clinging creature holds, for as long as both live.
struct ClingSlot {
    Ref<PlayerAttach> owner;
    int index = -1;

    PlayerAttach::AttachmentInfo* get() const;
    explicit operator bool() const { return get() != nullptr; }
    void Take(PlayerAttach& attach, PlayerAttach::AttachmentInfo& slot);
    /// The creature lets go of the place, if it still holds one.
    void Release(const IPlayerAttachable& creature);
    /// Keeps the creature on the place it holds, at its own offset from it.
    void Follow(LevelEntity& creature, Vec3 offset, Vec3 turn) const;
    void Forget() { *this = {}; }
};

/// A piranha: it waits until the hero comes within range, darts at him, and hangs on to his body for a while, which
/// slows him. An invulnerable hero shakes it off dead.
class Underwater_Fish : public LevelEntity, public IPlayerAttachable {
public:
    NESTED_ENUM(State, Idle, InBackGround, MovingToFront, Triggered, CaughtPlayer, Flee, Died);

    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void Kill(PlayableCharacter* player) override;
    void OnLevelSegmentPlaced(LevelSegment& segment) override;
    void OnLevelSegmentLinked(LevelSegment& segment) override;
    void SetAttachedToPlayer(bool attach) override;
    State state() const { return _state; }

private:
    void OnCreate() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void Triggered();
    void CaughtPlayer();
    void Flee();
    void Die();
    void Idle();
    Sequence MoveToFront();
    void SetOverlayAlpha(float alpha);

    float range = 29;  ///< How far ahead of the hero it darts at him.
    float moveSpeed = 8;
    Asset<MoveSpeedModifierConfig> _config;
    Ref<FXRef> FX_Idle;
    Ref<FXRef> FX_Swim;
    Ref<FXRef> FX_Triggered;
    Ref<Renderer> renderer;
    Ref<Animator> animator;
    Ref<Object> visuals;
    Vec3 caughtPlayerPositionOffset{-1.6f, 0.3f, -0.2f};
    Vec3 caughtPlayerRotationOffset{11, 90, -90};  ///< Degrees.
    AUTHORED(LevelEntity, range, moveSpeed, Required(_config), FX_Idle, FX_Swim, FX_Triggered, renderer, animator,
             visuals, caughtPlayerPositionOffset, caughtPlayerRotationOffset)

    State _state = State::Idle;
    float moveUpDirection = 1;
    Timer timer{Timer::FixedTime};
    ClingSlot attachedToPlayer;
    SequenceHandle moving;
};

/// A jellyfish that bobs up and down in steps. Touching the hero, it settles on his head, pushing off any piranha
/// there, slows him and stings for a moment and a half, and dies.
class Underwater_Jellyfish : public LevelEntity, public IPlayerAttachable {
public:
    NESTED_ENUM(State, Idle, Moving, CaughtPlayer, Died);
    NESTED_ENUM(Direction, Up, Down);

    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void Kill(PlayableCharacter* player) override;
    void SetAttachedToPlayer(bool attach) override;
    State state() const { return _state; }

private:
    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;

    void MoveUp(float target);
    void MoveDown(float target);
    void MoveTo(float target, const Curve& ease);
    void ChooseRandomDirection();
    void CaughtPlayer();
    void Die();

    Asset<MoveSpeedModifierConfig> _config;
    Curve curveUp = Curve::FromEase(Ease::InOutSine);
    Curve curveDown = Curve::FromEase(Ease::InOutSine);
    Ref<Animator> animator;
    Ref<FXRef> FX_moving;
    Ref<FXRef> FX_caught;
    Ref<FXRef> FX_destroy;
    Vec3 playerFollowPosOffset;
    Vec3 playerFollowRotOffset;  ///< Degrees.
    AUTHORED(LevelEntity, Required(_config), curveUp, curveDown, animator, FX_moving, FX_caught, FX_destroy,
             playerFollowPosOffset, playerFollowRotOffset)

    State _state = State::Idle;
    Direction direction = Direction::Up;
    float timer = 0;
    TweenGroup movingSeq;
    ClingSlot attachedToPlayer;
};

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
    Ref<Underwater_PufferfishMovement> movement;
    AUTHORED(LevelEntity, range, Required(_config), animator, FX_Triggered, FX_Hit, FX_Died, Required(movement))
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
