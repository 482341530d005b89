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

/// A vine to swing from. The hero grabs it where he touches it and slides slowly down while it swings; a tap lets go
/// with a jump, and a tap at the top of the swing lets go faster and shows a reward of bananas.
class RunSwingVine : public LevelEntity, public ISwingVine {
public:
    void OnReset() override;
    void OnPlayerUpdate(PlayableCharacter& player) override;

    Object& attachTarget() const override { return *_attachTarget; }
    bool isBonusActivated() const override { return BonusActivated; }
    bool shouldDropPlayer() const override { return ShouldDropPlayer; }
    void ShowReward(Vec3 position) override;
    Release release() const override;

    /// The swing animation's marks: "bonus" opens the well-timed window, "drop" lets the rider fall.
    void OnAnimationEvent(const ClipEvent& event);

    bool isSwinging = false;
    int attachedColliderIndex = -1;
    float attachmentHeight = 0;  ///< Below the upper end of the grabbed segment.
    bool ShouldDropPlayer = false;
    bool BonusActivated = false;

private:
    void Start() override { OnReset(); }
    void OnDestroy() override;
    void FixedUpdate() override;
    void UpdateHangingPoint();
    float Above(int segment) const;
    float LimitLength(int segment, float height) const;

    Ref<Object> _attachTarget;
    Asset<SwingVineConfig> config;
    Ref<Object> reward;
    Ref<Animator> animator;
    std::vector<Ref<CapsuleCollider>> colliders;  ///< From the top down; each points up along +x from its upper end.
    std::vector<Ref<Banana>> pickups;
    AUTHORED_AS(LevelEntity, "attachTarget, config, reward, animator, colliders, pickups", Required(_attachTarget),
                Required(config), reward, Required(animator), colliders, pickups)
    CALLABLE(LevelEntity, OnAnimationEvent)

    PlayerZabuState_Swing* rider = nullptr;
};
