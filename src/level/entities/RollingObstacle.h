#pragma once

#include "characters/entities/LevelEntity.h"
#include "characters/entities/WorldCollider.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundId.h"
#include "foundation/ObjectiveEvent.h"

class CapsuleCollider;
class ForceObjects;
class FXRef;
class RigidBody;

/// Waits until the hero comes within range, then rolls at him along the ground: downhill faster, uphill slower,
/// falling where the ground ends and turning like a wheel.
class RollingObstacle : public LevelEntity {
public:
    NESTED_ENUM(State, Idle, Rolling, Falling, Destroyed, Bounce);
    NESTED_ENUM(HitResponse, None, Destroy);

    void OnReset() override;
    bool isHazard() const override { return true; }
    bool givesWay() const override { return true; }
    void Kill(PlayableCharacter* player) override;

    virtual HitResponse hitResponse() const { return HitResponse::Destroy; }
    virtual void Fall();
    virtual void AddBounceForce(float velocity) { fallVelocity = velocity; }
    virtual void BounceUp();
    virtual void StartBounce(float force);
    virtual void Land() { state = State::Rolling; }
    virtual void Triggered();
    virtual void Destroy();

    State currentState() const { return state; }
    Vec3 positionStartFall() const { return _positionStartFall; }
    float currentMoveSpeed = 0;  ///< Units per step.
    float fallVelocity = 0;      ///< Units per step, positive downward.
    float bounceVelocity = 0;    ///< Units per step, positive upward.
    float slopeMultiplier = 1;

protected:
    void OnCreate() override;
    void FixedUpdate() override;
    /// Idle, rolling and falling, as the boulder, snowball and log do it.
    void RollingStep();
    /// Set off once the hero comes within range.
    void TriggerStep();
    /// In the air: down until it lands, turning as it goes.
    void FallingStep();
    /// Rolling, it has just found no ground under it, and is about to fall.
    virtual void RollOffTheGround() {}
    bool GroundDetect(CastHit& hit);
    void Move(const CastHit& hit);
    void Rotate(float multiplier);
    bool HitBreakableGround(const CastHit& hit);
    Vec3 bodyPosition() const;
    void MoveBody(Vec3 position);

    State state = State::Idle;
    float range = 45;
    float startFallVelocity = 0;
    float startBounceVelocity = 0;
    float moveSpeed = 8.5f;  ///< Units per second, toward -x.
    LayerMask layerMask = kGroundLayers;
    Ref<RigidBody> body;
    Ref<SphereCollider> sphereCollider;
    Ref<CapsuleCollider> capsuleCollider;
    Ref<Collider> collisionGround;
    Ref<Object> rotatingObject;
    std::vector<Ref<Object>> _disableOnPlayerHit;
    float ZSpeed = 0;  ///< Units per step, along +z.
    AUTHORED(LevelEntity, range, startFallVelocity, startBounceVelocity, moveSpeed, layerMask, body, sphereCollider,
             capsuleCollider, collisionGround, Required(rotatingObject), _disableOnPlayerHit, ZSpeed)

    Ref<Object> target;
    float dt = 0;
    float sphereRadius = 0;  ///< Of its collider, in the world; none has 0 and does not turn.

private:
    Vec3 _positionStartFall;
};

/// What the boulder and the snowball share: dust while it rolls, a rumble, and a burst when it breaks.
class RollingObstacle_Ball : public RollingObstacle {
public:
    void OnReset() override;
    void Triggered() override;
    void Land() override;
    void Destroy() override;

protected:
    /// Stops the dust once it is off the ground.
    void StopDustOffTheGround();
    void RollOffTheGround() override { StopDustOffTheGround(); }

    Ref<FXRef> FX_Destroy;
    Ref<FXRef> FX_Rolling;
    Ref<AudioSource> SFX_Rolling;
    AUTHORED(RollingObstacle, Required(FX_Destroy), Required(FX_Rolling), SFX_Rolling)
};

class RollingObstacle_Boulder : public RollingObstacle_Ball {
public:
    void Kill(PlayableCharacter* player) override;
    void Land() override;

private:
    void FixedUpdate() override;
};

/// Grows as it rolls through the snow.
class RollingObstacle_Snowball : public RollingObstacle_Ball {
public:
    void OnReset() override;
    void Kill(PlayableCharacter* player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    void Land() override;

private:
    void FixedUpdate() override;

    float customMoveSpeed = 8.5f;
    Ref<Object> scalingObject;
    AUTHORED(RollingObstacle_Ball, customMoveSpeed, Required(scalingObject))
};

/// Breaks into pieces, and splashes where it falls into the river.
class RollingObstacle_Log : public RollingObstacle {
public:
    void OnReset() override;
    void Kill(PlayableCharacter* player) override;
    void Triggered() override;
    void Land() override;
    void Destroy() override;
    void Fall() override;

protected:
    void OnCreate() override;
    virtual ObjectiveEvent destroyObjective() const { return ObjectiveEvent::Destroy_RollingLog; }

    Ref<FXRef> FX_Destroy;
    Ref<FXRef> FX_Triggered;
    Ref<FXRef> FX_Landed;
    Ref<FXRef> FX_LandedWater;
    Ref<AudioSource> SFX_Rolling;
    SoundId SFX_WaterSplash;
    AUTHORED(RollingObstacle, Required(FX_Destroy), Required(FX_Triggered), Required(FX_Landed),
             Required(FX_LandedWater), SFX_Rolling, SFX_WaterSplash)

private:
    void FixedUpdate() override;

    bool hitWater = false;
    Ref<ForceObjects> forceObjects;
};

/// A log that hops instead of rolling.
class RollingTumble : public RollingObstacle_Log {
private:
    void FixedUpdate() override;
    ObjectiveEvent destroyObjective() const override { return ObjectiveEvent::Destroy_RollingTumble; }

    float bounceForce = 0.3f;
    AUTHORED(RollingObstacle_Log, bounceForce)
};
