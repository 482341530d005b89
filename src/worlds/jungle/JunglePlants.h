#pragma once

#include "characters/entities/LevelEntity.h"
#include "characters/entities/LevelEntityConfig.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "foundation/events/LevelEvents.h"

class Animator;
class FXRef;
class MeshRenderer;
class PlayerZabuGhost;

/// A bush that the hero pushes through, slowing down; it shakes the first time.
class Jungle_Bush : public LevelEntity {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void Kill(PlayableCharacter* player) override;
    void OnLevelEntityEnter(LevelEntity& levelEntity) override;

private:
    void OnCreate() override;

    Asset<MoveSpeedModifierConfig> _config;
    Ref<FXRef> _fxHit;
    Ref<Object> shakeObject;
    AUTHORED(LevelEntity, Required(_config), _fxHit, Required(shakeObject))

    TweenHandle tiggeredSeq;
    Quat shakeObjectStartRot;
};

/// A big soft flower: landed on from above it throws the hero up, run into it slows him.
class Jungle_Flower : public LevelEntity {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    void Kill(PlayableCharacter* player) override;
    void OnLevelEntityEnter(LevelEntity& levelEntity) override;
    void Shake();

private:
    void Bounce(float height, FXRef* effect);
    void OnGhostEnter(PlayerZabuGhost& ghost);

    Asset<JumpPadConfig> _configJumpPad;
    Asset<MoveSpeedModifierConfig> _configSlowdown;
    Ref<FXRef> _fxBounce;
    Ref<FXRef> _fxBounceHigh;
    Ref<FXRef> _fxShake;
    Ref<Animator> animator;  ///< On the part that shakes.
    Ref<Collider> collider;
    AUTHORED(LevelEntity, Required(_configJumpPad), Required(_configSlowdown), _fxBounce, _fxBounceHigh, _fxShake,
             Required(animator), collider)

    TweenHandle shakeSeq;
};

/// Hanging creepers that tangle the hero and slow him.
class Jungle_Lianas : public LevelEntity {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;

private:
    Ref<FXRef> _fxHit;
    Asset<MoveSpeedModifierConfig> _config;
    Ref<Animator> animator;
    AUTHORED(LevelEntity, _fxHit, Required(_config), animator)
};

/// A ring for the toucan to fly through.
class Jungle_ToucanRing : public LevelEntity {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;

private:
    void OnCreate() override;
    Sequence HitSequence();

    Ref<Object> visuals;
    Ref<MeshRenderer> renderer;
    Color hitColor = kWhite;
    Curve hitCurve = Curve::Constant(0);
    Ref<FXRef> FX_Idle;
    Ref<FXRef> FX_Hit;
    AUTHORED(LevelEntity, Required(visuals), renderer, hitColor, hitCurve, FX_Idle, FX_Hit)

    Color startColor = kWhite;
};

/// A carved totem that cheers when its special pickup is taken.
class JungleTotem : public LevelEntity {
public:
    void OnReset() override;
    void OnSpecialItemCollected(SpecialItemCollectedEvent& event);

private:
    void OnCreate() override;
    void OnDestroy() override;

    Ref<LevelEntity> pickup;
    Ref<Animator> animator;
    Ref<FXRef> fxTriggered;
    AUTHORED(LevelEntity, pickup, animator, fxTriggered)
    HANDLES(LevelEntity, OnSpecialItemCollected)

    std::optional<Tavrin::BulkEventRegistration> bulkEventRegistration;
};
