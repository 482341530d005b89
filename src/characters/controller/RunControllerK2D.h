#pragma once

#include "characters/controller/ICharacterController.h"
#include "characters/controller/RunControllerConfig.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/RigidBody.h"

class LevelEntity;
class WorldCollider;

/// The running physics: it keeps a character's velocity, applies gravity, drag and acceleration to it, and hands it to
/// the motor. Unless content names them, it uses the motor and the body on its own object, and adds what is missing.
class RunControllerK2D : public Component, public ICharacterController {
public:
    bool collidingWithGround() const override { return motor().isGrounded() && !motor().isForcedNotGrounded(); }
    bool collidingWithRunPlatform() const override;
    /// Whether this step's forward velocity runs into a wall. It fills `collisionWallHitInfo`.
    bool collidingWithWall();
    bool collidingWithWater() const;
    LevelEntity* collidingGroundLevelEntity() const;
    WorldCollider* collidingGroundWorldCollider() const;
    /// As of the last collidingWithWall.
    LevelEntity* collidingWallLevelEntity() const;

    /// From the feet; 10 when there is nothing within that.
    float GetDistanceToNextObstacle(Vec3 direction) const;
    float distanceToGround() const { return GetDistanceToNextObstacle(kDown); }
    bool isAboveTraversablePlatform() const;
    bool isMovingDown() const { return _velocity.y <= 0; }
    /// Degrees; positive where the ground falls to the right.
    float slopeAngle() const { return -motor().slopeAngle(); }

    bool ignorePlatformCollision() const { return _ignorePlatformCollision; }
    /// While set it falls through one-way platforms. Setting it also forces the next step into the air.
    void SetIgnorePlatformCollision(bool ignore);
    Vec2 clampHeightTopBottom() const { return _clampHeightTopBottom; }
    void SetClampHeightTopBottom(Vec2 band) override { _clampHeightTopBottom = band; }

    /// Replaces any other. One that has run out stays, but no longer applies.
    void SetConfigModifier(std::optional<RunControllerConfigModifier> modifier) {
        configModifier = std::move(modifier);
    }
    bool hasConfigModifier() const { return configModifier && configModifier->timeRemaining() >= 0; }
    RunControllerConfig GetModifiedConfig() const;

    Vec3 velocity() const override { return _velocity; }
    void SetVelocity(Vec3 velocity) override { _velocity = velocity; }
    void CalculateVelocity(Vec3& velocity, float globalSpeedModifier) const;

    void Reset() override;
    void UpdatePhysics(float deltaTime, float globalSpeedModifier) override;
    /// Also keeps the velocity as its own.
    void MoveBy(Vec3& velocity) override;
    void MoveTo(Vec3 position) override { motor().Teleport(position); }
    /// Without the smoothing, which would show it sliding there.
    void Teleport(Vec3 position);
    void ForceNotGroundedState() override { motor().ForceNotGrounded(); }

    CharacterMotor& motor() const;
    RigidBody& rigidbody() const override;

    /// The tuning of the current state, which outlives it in the character's record. Without one nothing moves.
    const RunControllerConfig* config = nullptr;
    std::optional<RunControllerConfigModifier> configModifier;
    std::optional<CastHit> collisionWallHitInfo;

private:
    void StepMotor(float deltaTime);

    mutable Ref<CharacterMotor> characterController2D;
    mutable Ref<RigidBody> _rigidbody;
    AUTHORED(Component, characterController2D, _rigidbody)

    Vec3 _velocity;
    Vec2 _clampHeightTopBottom{100, -10};
    bool _ignorePlatformCollision = false;
};
