#pragma once

#include "characters/entities/LevelEntity.h"
#include "characters/entities/LevelEntityConfig.h"
#include "engine/audio/SoundId.h"
#include "foundation/events/LevelEvents.h"

class Animator;
class FXRef;
class LevelSegment;

/// A swarm of bats that the hero runs into: it slows him, clings to him for a moment and then flies off.
class Underground_Bats : public LevelEntity {
public:
    NESTED_ENUM(State, Idle, CaughtPlayer, Flee);

    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void SetStartPosition();
    void SetNewRandomTarget(int index);
    void CaughtPlayer();
    void LosePlayer() { state = State::Flee; }
    void BT_SetStartPosition() { SetStartPosition(); }

    State state = State::Idle;
    float timer = 0;  ///< Seconds since the catch.

private:
    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;

    Asset<MoveSpeedModifierConfig> _config;
    float radius = 1;  ///< Of the swarm.
    std::vector<Ref<Object>> bats;
    float followTime = 1.5f;
    AUTHORED(LevelEntity, Required(_config), radius, bats, followTime)
    CALLABLE(LevelEntity, LosePlayer, BT_SetStartPosition)

    std::vector<Vec3> targetPositions;  ///< Local.
    std::vector<Vec3> directions;
    std::vector<float> timers;
    Ref<Object> target;
};

/// A ball of lava flung out of the lava as the hero comes. It bursts on anything but lava, killing whoever is near.
class Underground_Fireball : public LevelEntity {
public:
    NESTED_ENUM(State, Idle, Triggered, Exploded, Done);
    NESTED_ENUM(EnterType, Distance, AlwaysOn);

    void OnReset() override;
    bool isHazard() const override { return true; }
    void OnPlayerEnter(PlayableCharacter& player) override;

    void Triggered();
    void Explode();
    void Done();
    bool CollisionCheck();
    /// One step of gravity, then drag, on a velocity in units per second.
    void CalculateVelocity(Vec2& velocity, float dt) const;
    void BT_Reset() { OnReset(); }
    void DebugTest();

    State state = State::Idle;
    Vec2 currentVelocity;  ///< Units per second.
    float timer = 0;

private:
    void FixedUpdate() override;

    EnterType enterType = EnterType::Distance;
    float range = 20;
    float timeAlive = 2;  ///< Seconds of flight before it bursts by itself.
    bool loop = false;
    float timeOut = 3;  ///< Seconds before it is thrown again, with `loop`.
    Vec2 throwForce{6, 16};
    float gravityMultiplier = 1;
    float drag = 0;
    Ref<FXRef> FX_LavaOut, FX_LavaIn, FX_Triggered, FX_TriggeredFire, FX_Explode;
    Ref<Object> throwObject;
    Ref<Object> visuals;
    Ref<SphereCollider> collider;
    LayerMask collisionLM{Layer::Default, Layer::Ground, Layer::Water};
    float gravity = -9.81f;
    float explodeRadius = 2;
    AUTHORED(LevelEntity, enterType, range, timeAlive, loop, timeOut, throwForce, gravityMultiplier, drag, FX_LavaOut,
             FX_LavaIn, FX_Triggered, FX_TriggeredFire, FX_Explode, Required(throwObject), visuals, Required(collider),
             collisionLM, gravity, explodeRadius)
    CALLABLE(LevelEntity, BT_Reset, DebugTest)

    Ref<Object> target;
};

/// A skeleton propped against the cave wall. It stirs when the hero comes near, and slows him if he runs into it.
class Underground_Skeleton : public LevelEntity {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    bool playerInRange() const { return _playerInRange; }

private:
    void Update() override;

    float reachRange = 10;
    float reachWidth = 5;
    Ref<FXRef> _fxHit;
    Asset<MoveSpeedModifierConfig> _config;
    Ref<Animator> animator;
    AUTHORED(LevelEntity, reachRange, reachWidth, _fxHit, Required(_config), animator)

    bool _playerInRange = false;
};

/// A stalactite that lets go of the roof as the hero comes, falls through whatever breaks and shatters on the floor.
class Underground_Stalactite : public LevelEntity {
public:
    NESTED_ENUM(State, Idle, Falling, Landed);

    void OnReset() override;
    bool isHazard() const override { return true; }
    void Kill(PlayableCharacter* player) override;

    void FallDown();
    void HitGround(Object& hit);
    void HitObject() { velocity *= 0.75f; }
    void SetActiveDestructables(bool active);
    void SetActiveImpact(bool active);

    State state = State::Idle;
    float velocity = 0;  ///< Units per step.

private:
    void OnCreate() override;
    void FixedUpdate() override;

    float range = 35;
    SoundId SFX_Landed;
    Ref<FXRef> FX_Landed, FX_Destroyed;
    float groundCheckDistance = 1;  ///< The falling part's height above its landing point.
    Ref<Object> fallObject;
    Ref<Object> visuals;
    std::vector<Ref<Object>> disableOnPlayerHit, disableOnImpact;
    AUTHORED(LevelEntity, range, SFX_Landed, FX_Landed, FX_Destroyed, groundCheckDistance, Required(fallObject),
             visuals, disableOnPlayerHit, disableOnImpact)

    Ref<Object> target;
    LayerMask layerMask;
};

/// The lava along the whole track, in pieces that sink out of the way where a lava boat's segment brings its own.
class Underground_LavaRepeating : public Component {
public:
    void LevelPlacedSegmentEvent(::LevelPlacedSegmentEvent& event);

    std::vector<Ref<Object>> bones;  ///< Along x.
    AUTHORED(Component, bones)

private:
    void OnCreate() override;
    void OnDestroy() override;
    void LateUpdate() override;

    Tavrin::EventRegistration eventRegistration;
    Ref<LevelSegment> levelSegmentCurrent, levelSegmentPrev;
};
