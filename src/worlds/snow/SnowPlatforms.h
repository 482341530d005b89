#pragma once

#include "characters/entities/LevelEntity.h"
#include "engine/audio/SoundId.h"
#include "level/entities/ObstacleStatic.h"
#include "level/entities/SpringPlatform.h"
#include "worlds/beach/BeachWater.h"

class FXRef;

/// A block of clear ice that the hero smashes; some hold bananas, which burst out of it.
class Snow_IceCube : public ObstacleStatic {
public:
    bool isHazard() const override { return false; }
    void Kill(PlayableCharacter* player) override;

    bool containsBananas = false;

private:
    Ref<FXRef> fxPickup;  ///< Where the bananas appear.
    AUTHORED(ObstacleStatic, containsBananas, fxPickup)
};

/// A springy shelf of ice that a character can smash; the world cannot.
class Snow_IcePlateau : public SpringPlatform {
public:
    void Kill(PlayableCharacter* player) override;
    void OnReset() override;

private:
    Ref<FXRef> destroyEffects;
    std::vector<Ref<Object>> disableOnPlayerHit;
    AUTHORED(SpringPlatform, destroyEffects, disableOnPlayerHit)
};

/// An icicle that hangs until the hero comes near, then drops; it slows on what it falls through, and stops on the
/// ground or the water.
class Snow_Icesticle : public LevelEntity {
public:
    NESTED_ENUM(State, Idle, Falling, Landed);

    bool isHazard() const override { return true; }
    void OnLoaded(const LoadContext& context) override;
    void Kill(PlayableCharacter* player) override;
    void OnReset() override;
    /// Slows it, as falling through an entity does.
    void HitObject() { velocity *= kSlowOnEntity; }

    State currentState() const { return state; }
    float currentVelocity() const { return velocity; }
    Object* fallPart() const { return fallObject; }

    static constexpr float kStartVelocity = 0.15f;
    static constexpr float kSlowOnEntity = 0.75f;

private:
    void OnCreate() override;
    void Update() override;
    void Fall(float deltaTime);
    void Land(const Object& ground);

    State state = State::Idle;
    float range = 35;
    SoundId SFX_Landed;
    Ref<FXRef> FX_Landed;
    Ref<FXRef> FX_Destroyed;
    float groundCheckDistance = 1;  ///< At least 1.
    Ref<Object> fallObject;
    Ref<Object> visuals;  ///< Turned and mirrored at each reset.
    std::vector<Ref<Object>> disableOnPlayerHit;
    std::vector<Ref<Object>> disableOnImpact;
    float velocity = 0;              ///< How far it falls in a frame.
    float velocityIncrease = 1.25f;  ///< Per second.
    AUTHORED(LevelEntity, range, SFX_Landed, FX_Landed, FX_Destroyed, groundCheckDistance, fallObject, visuals,
             disableOnPlayerHit, disableOnImpact, velocityIncrease)

    Ref<Object> target;  ///< The hero.
    LayerMask layerMask;
};

/// A block that only a character breaks: the penguin sliding into it, or the hero dashing.
class Snow_PenguinPlatform : public ObstacleStatic {
public:
    void Kill(PlayableCharacter* player) override;
    AUTHORED(ObstacleStatic)
};

/// The lip of a ramp: a penguin sliding up through it is launched into the air.
class PenguinRampRelease : public LevelEntity {
public:
    void OnPlayerEnter(PlayableCharacter& player) override;
    AUTHORED(LevelEntity)
};

/// A floe of ice that floats on the lake, sways and dips under whoever lands on it, and carries what stands on it.
class Snow_FloatingPlatform : public Beach_FloatingPlatform {
public:
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    AUTHORED(Beach_FloatingPlatform)
};
