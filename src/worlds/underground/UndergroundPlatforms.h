#pragma once

#include "characters/entities/LevelEntity.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "engine/audio/SoundId.h"
#include "level/entities/LevelVent.h"

class Animator;
class AudioSource;
class CameraShake;
class FXRef;
class Renderer;

/// A column of lava that rises out of the lava with a rock platform on top. It rises as the hero runs toward it, not
/// by the clock, carries whoever stands on it, and adds to a jump made from it while it climbs.
class Underground_LavaFountain : public LevelEntity {
public:
    NESTED_ENUM(State, Low, Moving, High, Returning);
    NESTED_ENUM(EnterType, Distance, AlwaysOn);
    NESTED_ENUM(ExitType, DoNothing, BackToStart, Loop);
    NESTED_ENUM(jumpModeType, Physics, Manual, Disabled);

    void OnReset() override;
    void OnPlayerUpdate(PlayableCharacter& player) override;
    void OnPlayerExit(PlayableCharacter& player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    float ModifyJump(float origJump) override;
    void Trigger() { state = State::Moving; }
    void UnTrigger() { state = State::Returning; }

    /// The platform's local height at a point of its travel.
    float Height(float t) const;
    /// How fast the platform climbs at present, in units per step.
    float Rate() const;
    bool hasPlatform() const { return static_cast<bool>(risingPlatform); }

    State state = State::Low;
    float timer = 0;  ///< Where it is in its travel, 0..1.
    float yDiff = 0;  ///< How far the platform rose in the last step.

private:
    void OnCreate() override;
    void FixedUpdate() override;
    /// The platform's travel for this step: the hero's progress, scaled.
    float Travel() const;

    EnterType enterType = EnterType::Distance;
    float enterDistance = 6;
    ExitType exitType = ExitType::DoNothing;
    float exitDistance = 6;
    Vec2 range{-4, 4};  ///< The platform's low and high local heights, whole units.
    float offset = 0;   ///< Where in its travel it starts: 0.5 is at the top.
    float speed = 1;
    Curve animationCurve = Curve::FromEase(Ease::InOutSine);
    jumpModeType jumpMode = jumpModeType::Physics;
    float jumpBonus = 0.1f;
    float perfectJumpBonus = 0.2f;
    Vec2 perfectBonusZone{0.6f, 0.9f};  ///< A band of its relative height.
    float jumpBonusMultiplier = 0.8f;
    float maxJumpBonus = 0.3f;
    Ref<Object> risingPlatform;
    Ref<Object> risingPlatformVisuals;
    Ref<Object> BoneMiddle, BoneTop;
    AUTHORED(LevelEntity, enterType, enterDistance, exitType, exitDistance, range, offset, speed, animationCurve,
             jumpMode, jumpBonus, perfectJumpBonus, perfectBonusZone, jumpBonusMultiplier, maxJumpBonus, risingPlatform,
             risingPlatformVisuals, BoneMiddle, BoneTop)
    CALLABLE(LevelEntity, Trigger, UnTrigger)

    float randomTimerOffset = 0;
    Ref<PlayerZabu> player;
};

/// A platform on a pivot that tips toward whichever side a character stands on, creaking.
class Underground_Platform : public LevelEntity {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerExit(PlayableCharacter& player) override;
    void ApplyImpact(float impact, PlayerZabu& player) override;

    void PlayerOnPlatform(PlayableCharacter& character);
    void NoPlayer();
    void Rotate();

    float alpha = 0;  ///< What drives the tilt: about -1..1 from standing, more after a jump off an end.
    bool triggered = false;

private:
    void OnCreate() override;
    void FixedUpdate() override;
    float HalfWidth() const;

    float jumpOffEffect = 3;
    Ref<Object> triggerPoint;  ///< Its local x scale is the platform's width.
    Ref<Object> rotator;
    Ref<AudioSource> sfx;
    AUTHORED(LevelEntity, jumpOffEffect, Required(triggerPoint), Required(rotator), sfx)

    Ref<PlayableCharacter> player;
    Quat startRotation{1, 0, 0, 0};
};

/// A rope-hung platform that may snap under the hero as he lands.
class Underground_CollapsePlatform : public LevelEntity {
public:
    NESTED_ENUM(State, Idle, Active);

    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;

    State state = State::Idle;
    bool collapsed() const { return static_cast<bool>(fall); }

private:
    void OnCreate() override;

    float chance = 1;
    Ref<FXRef> FX_Collapse;
    Ref<Animator> animator;
    Ref<Object> anim;  ///< What falls: its fall is played at the run's pace.
    float fallDepth = 14;
    float fallTurn = -35;
    float fallDuration = 1.1f;
    Ref<Object> damagedAnchor, anchorFollowPoint;
    Ref<CameraShake> shake;
    AUTHORED(LevelEntity, chance, FX_Collapse, animator, Required(anim), fallDepth, fallTurn, fallDuration,
             damagedAnchor, anchorFollowPoint, shake)

    TweenGroup fall;
    Vec3 animStartPosition;
    Quat animStartRotation{1, 0, 0, 0};
};

/// A block of rock that bursts when something breaks it.
class Underground_BreakableBlock : public LevelEntity {
public:
    void OnReset() override;
    void Kill(PlayableCharacter* player) override;

private:
    Ref<FXRef> FX_Hit;
    SoundId SFX_Hit;
    AUTHORED(LevelEntity, FX_Hit, SFX_Hit)
};

/// A vent in the floor that blows hot air on a cycle, and lifts the hero while he glides through it.
class Underground_Updraft : public LevelVent {
protected:
    bool Lifts(const PlayerZabu& hero) const override;

private:
    AUTHORED(LevelVent)
};

/// Gives each crystal its own shimmer, so that a cluster never pulses as one.
class UndergroundCrystals : public Component {
public:
    std::vector<Ref<Renderer>> renderers;
    AUTHORED(Component, renderers)

private:
    void Start() override;
};
