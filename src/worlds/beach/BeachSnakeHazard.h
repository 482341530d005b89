#pragma once

#include "characters/entities/LevelEntity.h"
#include "engine/animation/AnimationName.h"
#include "engine/animation/Tween.h"
#include "engine/audio/SoundId.h"

class Animator;
class ParticleEmitter;
class SplineFollower;

/// A sand snake that rises from the beach on a stalk, slides along its path, keeps turning its head to a new aim and
/// snaps forward in a bite every two seconds or so. Its bite hurts through its colliders; a character who kills it
/// knocks it off its path, and it falls away with his momentum.
class Beach_SnakeHazard : public LevelEntity {
public:
    static inline const AnimationName resetAnimHash{"Reset"};
    static inline const AnimationName attackAnimHash{"Attack"};

    void Kill(PlayableCharacter* player) override;
    void OnReset() override;
    bool isDead() const { return falling; }

    void CalculateRandomTarget();
    float targetPosAlpha = 0;  ///< 0 at rest, -1 at the full lunge.
    Vec3 velocity;             ///< Of its fall, per frame.

private:
    void OnCreate() override;
    void LateUpdate() override;
    Sequence UpdateRandomTarget();

    float range = 3;
    Ref<ParticleEmitter> FX_bite;
    SoundId SFX_bite;
    Ref<SplineFollower> splineFollower;
    Ref<Object> sandSnake;
    Ref<Object> sandSnakeStalk;
    Ref<Animator> animator;
    Vec3 rotationOffset;
    std::vector<Ref<Object>> _disableOnPlayerHit;
    float gravity = -1.2f;
    AUTHORED(LevelEntity, range, Required(FX_bite), SFX_bite, splineFollower, Required(sandSnake),
             Required(sandSnakeStalk), Required(animator), rotationOffset, _disableOnPlayerHit, gravity)

    float rotationTimer = 0;
    Vec3 sandSnakeStartPos;
    Vec3 randomDirection, oldRandomDirection;
    TweenHandle tween;
    bool falling = false;
};
