#pragma once

#include "characters/PlayerAttach.h"
#include "characters/entities/LevelEntity.h"
#include "characters/entities/LevelEntityConfig.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "engine/core/Sequence.h"
#include "foundation/Timer.h"

class Animator;
class FXRef;
class Renderer;

/// The place on the hero that a clinging creature holds, for as long as both live.
struct ClingSlot {
    Ref<PlayerAttach> owner;
    int index = -1;

    PlayerAttach::AttachmentInfo* get() const;
    explicit operator bool() const { return get() != nullptr; }
    /// Takes the place for the creature, which the place then carries, and tells the creature it holds on.
    void Hold(IPlayerAttachable& creature, PlayerAttach& attach, PlayerAttach::AttachmentInfo& slot);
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
