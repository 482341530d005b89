#pragma once

#include "characters/entities/LevelEntity.h"

class Animator;
class FXRef;
class Renderer;

/// An obstacle that stands still until something breaks it: rocks, skulls, stalactites, boar blocks. What it does to
/// a character who runs into it is the character's rule; breaking it is its own.
class ObstacleStatic : public LevelEntity {
public:
    void OnReset() override;
    bool isHazard() const override { return true; }
    void Kill(PlayableCharacter* player) override;
    void OnLevelEntityEnter(LevelEntity& other) override;

    void SetActiveDestructables(bool active);

protected:
    Ref<Object> visuals;

private:
    Ref<FXRef> destroyEffects;
    Vec2 randomRotationVisuals;  ///< Degrees of yaw, drawn anew at each reset; (0, 0) for none.
    std::vector<Ref<Object>> disableOnPlayerHit;
    AUTHORED(LevelEntity, destroyEffects, visuals, randomRotationVisuals, disableOnPlayerHit)
};

/// Plays out its breaking through an animation.
class ObstacleStatic_Animated : public ObstacleStatic {
public:
    void OnReset() override;
    void Kill(PlayableCharacter* player) override;

private:
    Ref<Animator> animationController;
    std::string triggered;  ///< A bool of the animation.
    AUTHORED(ObstacleStatic, Required(animationController), triggered)
};

class ObstacleStatic_BeachStatue : public ObstacleStatic {
public:
    void Kill(PlayableCharacter* player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    AUTHORED(ObstacleStatic)
};

/// Blinks red.
class ObstacleStatic_Mine : public ObstacleStatic {
public:
    void OnReset() override;
    void Kill(PlayableCharacter* player) override;

private:
    void Update() override;

    Ref<Renderer> renderer;
    AUTHORED(ObstacleStatic, Required(renderer))

    float randomTimerOffset = 0;
};

class ObstacleStatic_Rock : public ObstacleStatic {
public:
    void Kill(PlayableCharacter* player) override;
    AUTHORED(ObstacleStatic)
};

class ObstacleStatic_Skull : public ObstacleStatic {
public:
    void Kill(PlayableCharacter* player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    AUTHORED(ObstacleStatic)
};

/// Breaks from the part that the hero hits onward; the parts above it stay.
class ObstacleStatic_Stalactite : public ObstacleStatic {
public:
    void OnReset() override;
    void Kill(PlayableCharacter* player) override;
    void OnPlayerEnter(PlayableCharacter& player) override;

private:
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<Object>> parts;  ///< One for each collider.
    std::vector<Ref<FXRef>> destroyFX;
    AUTHORED(ObstacleStatic, colliders, parts, destroyFX)

    int collisionHitIndex = -1;
};

/// Only the boar counts it as his.
class ObstacleBoarBlock : public ObstacleStatic {
public:
    void Kill(PlayableCharacter* player) override;
    AUTHORED(ObstacleStatic)
};
