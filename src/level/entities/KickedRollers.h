#pragma once

#include "engine/animation/AnimationName.h"
#include "engine/animation/Tween.h"
#include "level/entities/RollingObstacle.h"

class Animator;

/// A roller that the hero kicks forward rather than one that runs him down. It bounces with a squash where it lands,
/// and once past the end of its own segment it drifts off the track along +z.
class KickedRoller : public RollingObstacle {
public:
    void Land() override;
    void Triggered() override;
    void Destroy() override;

protected:
    void OnCreate() override;
    void OnReset() override;
    /// The base part, then the stages of `Idle` (as `IdleStep` decides), rolling and falling, then the drift.
    void FixedUpdate() override;
    virtual void IdleStep() = 0;
    /// Past its segment's end.
    bool IsBeyondSegment() const;

    Ref<Object> scalingObject;
    Ref<FXRef> FX_Destroy;
    Ref<FXRef> FX_Rolling;
    Ref<FXRef> FX_Land;
    AUTHORED(RollingObstacle, Required(scalingObject), Required(FX_Destroy), Required(FX_Rolling), Required(FX_Land))

    float startMoveSpeed = 0;
    TweenHandle bounce;  ///< The running squash.
};

/// The Beach's ball: it may roll at the hero once he is in range, or wait for him, and his kick sends it flying
/// forward to crush the crabs it meets. Nothing destroys it.
class RollingObstacle_Beachball : public KickedRoller {
public:
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnLevelEntityEnter(LevelEntity& other) override;
    void Kill(PlayableCharacter* /*player*/) override {}
    void OnPlayerPassed(PlayableCharacter& player) override;
    void OnReset() override;

    bool hitByPlayer = false;

private:
    void IdleStep() override;

    bool triggerByZabu = false;  ///< Only the hero's kick starts it.
    AUTHORED(KickedRoller, triggerByZabu)

    std::optional<CastHit> raycastHit;  ///< Of the last kick.
};

/// Australia's armadillo: it curls up when the hero comes near and waits for his kick, then rolls forward through
/// everything in its way. It is no hazard, and cannot be destroyed.
class RollingObstacle_Armadillo : public KickedRoller {
public:
    static inline const AnimationName idleAnimHash{"Idle"};
    static inline const AnimationName rollUpAnimHash{"RollUp"};

    bool isHazard() const override { return false; }
    HitResponse hitResponse() const override { return HitResponse::None; }
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnLevelEntityEnter(LevelEntity& other) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    void OnReset() override;

    /// Rolls off forward; `moveSpeed` is per step, negative toward +x.
    void StartRolling(float moveSpeed);
    /// A hop that peaks about `height` above where it is; a height below 0 counts as 0.
    void Jump(float height);

    bool isRolledUp = false;

private:
    void IdleStep() override;

    Ref<Animator> animationController;
    Ref<FXRef> FX_Start;
    AUTHORED(KickedRoller, Required(animationController), Required(FX_Start))
};
