#pragma once

#include "characters/entities/LevelEntity.h"
#include "characters/entities/LevelEntityConfig.h"
#include "characters/hero/states/CarriedStates.h"

class Animator;
class Banana;
#include "engine/animation/Clip.h"

/// How a vine swings its rider.
class SwingVineConfig : public LevelEntityConfig {
public:
    float JumpHeight = 0.3125f;
    float JumpHeightAutoRelease = 0;
    float releaseSpeedMultiplier = 2;
    float boostSpeedMultiplier = 1;
    float boostDuration = 0;                                  ///< Seconds.
    Curve playerSlideDownSpeed = Curve{{0, 5}, {11.25f, 5}};  ///< Units per second, by distance from the top.
    Vec3 playerPositionOffset;
    Vec3 playerRotationOffset;  ///< Degrees.
    float maxVineLength = 10;
    AUTHORED(LevelEntityConfig, JumpHeight, JumpHeightAutoRelease, releaseSpeedMultiplier, boostSpeedMultiplier,
             boostDuration, playerSlideDownSpeed, playerPositionOffset, playerRotationOffset, maxVineLength)
};

/// What the hero's vine and the ghost runners' share: segments to grab, a hanging point that slides down them while
/// the vine's swing plays, and the two windows of that swing that its animation opens.
class SwingVine : public LevelEntity, public ISwingVine {
public:
    void OnReset() override;
    void OnPlayerUpdate(PlayableCharacter& player) override;

    Object& attachTarget() const override { return *_attachTarget; }
    bool isBonusActivated() const override { return BonusActivated; }
    bool shouldDropPlayer() const override { return ShouldDropPlayer; }
    Release release() const override;

    /// The swing animation's marks: "bonus" opens the well-timed window, "drop" lets the rider fall.
    void OnAnimationEvent(const ClipEvent& event);

    bool isSwinging = false;
    int attachedColliderIndex = -1;
    float attachmentHeight = 0;  ///< Below the upper end of the grabbed segment.
    bool ShouldDropPlayer = false;
    bool BonusActivated = false;

protected:
    /// The one kind of runner that may grab this vine.
    virtual bool CanGrab(const PlayableCharacter& player) const = 0;
    /// The rider's speed, by which the vine swings and the rider slides.
    virtual float speedFactor() const = 0;
    /// Where the rider's lane lies from the vine.
    virtual Vec3 laneOffset() const { return {}; }
    /// Before each touch that may be a grab.
    virtual void OnTouch(const PlayableCharacter& /*player*/) {}

    Ref<Object> _attachTarget;
    Asset<SwingVineConfig> config;
    Ref<Animator> animator;
    std::vector<Ref<CapsuleCollider>> colliders;  ///< From the top down; each points up along +x from its upper end.
    AUTHORED_AS(LevelEntity, "attachTarget, config, animator, colliders", Required(_attachTarget), Required(config),
                Required(animator), colliders)
    CALLABLE(LevelEntity, OnAnimationEvent)

private:
    void Start() override { OnReset(); }
    void OnDestroy() override;
    void FixedUpdate() override;
    void UpdateHangingPoint();
    bool TryGrab(PlayableCharacter& player);
    float Above(int segment) const;
    float LimitLength(int segment, float height) const;

    PlayerZabuState_Swing* rider = nullptr;
};

/// A vine to swing from. The hero grabs it where he touches it and slides slowly down while it swings; a tap lets go
/// with a jump, and a tap at the top of the swing lets go faster and shows a reward of bananas.
class RunSwingVine : public SwingVine {
public:
    void OnReset() override;
    void ShowReward(Vec3 position) override;

private:
    bool CanGrab(const PlayableCharacter& player) const override;
    float speedFactor() const override;

    Ref<Object> reward;
    std::vector<Ref<Banana>> pickups;
    AUTHORED(SwingVine, reward, pickups)
};

/// The ghost runners' copy of a vine, unseen until one of them touches it. A ghost lets go of it at a moment of the
/// swing that it draws as it grabs.
class RunSwingVineGhost : public SwingVine {
public:
    /// The normalized times of the "bonus" and "drop" marks in the swing.
    static constexpr float animTimeBonusEvent = 0.2301819771528244f;
    static constexpr float animTimeDropEvent = 0.3084632158279419f;

    void OnReset() override;
    void ShowReward(Vec3 /*position*/) override {}
    /// How far the swing has got toward its drop, from 0 to 1.
    float normalizedSwingTime() const override;

    float globalSpeedModifier = 1;  ///< The grabbing ghost's own.
    Vec3 ghostOffset{0, 0, 2};

private:
    bool CanGrab(const PlayableCharacter& player) const override;
    float speedFactor() const override { return globalSpeedModifier; }
    Vec3 laneOffset() const override { return ghostOffset; }
    /// Takes the ghost's speed, and shows itself whether or not the ghost grabs it.
    void OnTouch(const PlayableCharacter& player) override;

    Ref<Object> visuals;
    AUTHORED(SwingVine, Required(visuals), ghostOffset)
};
