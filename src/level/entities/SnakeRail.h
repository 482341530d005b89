#pragma once

#include "characters/entities/LevelEntity.h"

class MeshRenderer;
class Spline;

/// A branch or rope of the snake's ride, shaped by a spline, that the snake slides along. It sags under the snake,
/// most at its middle, and springs back once the snake has gone; the bone at the middle of its mesh bends with it.
class SnakeRail : public LevelEntity {
public:
    void OnReset() override;
    void OnPlayerUpdate(PlayableCharacter& player) override;
    /// 1 with the snake abreast of the middle, 0 abreast of either end.
    float SagWeight(Vec3 snake) const;
    Vec3 middleOffset() const { return midPoint - initPoint; }

    Ref<Spline> splineComputer;
    Ref<Object> boneCentre;
    Vec3 boneCentreOffset{0, 0, 0.5f};
    Ref<MeshRenderer> meshRenderer;
    bool isTraversable = true;  ///< The snake may drop through it.
    Vec3 target{0, -0.35f, 0};  ///< How far the middle sags with the snake over it.
    AUTHORED(LevelEntity, Required(splineComputer), boneCentre, boneCentreOffset, meshRenderer, isTraversable, target)

private:
    void OnCreate() override;
    void FixedUpdate() override;
    void Update() override;
    /// A box the physics has lost is made anew.
    void CheckContactBox();

    int midIndex = 0;
    Vec3 initPoint, midPoint;
    Vec3 targetLocalPosition;
    Vec3 velocity;
};
