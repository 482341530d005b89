#pragma once

#include "engine/base/Math.h"

class RigidBody;

/// What moves a character. Velocities are world units per fixed step, and take effect in the next move.
class ICharacterController {
public:
    virtual bool collidingWithGround() const = 0;
    /// It stands on a platform that it could drop through.
    virtual bool collidingWithRunPlatform() const = 0;
    /// The highest (x) and the lowest (y) height that its own velocity may take it to.
    virtual void SetClampHeightTopBottom(Vec2 band) = 0;
    virtual RigidBody& rigidbody() const = 0;

    virtual Vec3 velocity() const = 0;
    virtual void SetVelocity(Vec3 velocity) = 0;
    void AddVelocity(Vec3 change) { SetVelocity(velocity() + change); }
    void AddVelocityUp(float change) { SetVelocityUp(velocity().y + change); }
    void SetVelocityUp(float y) { SetVelocity({velocity().x, y, velocity().z}); }
    void SetVelocityForward(float x) { SetVelocity({x, velocity().y, velocity().z}); }
    void ResetVelocity() { SetVelocity({}); }
    void ResetVelocityForward() { SetVelocityForward(0); }

    virtual void Reset() = 0;
    /// One step by a velocity of the caller's own making, which the level may shorten.
    virtual void MoveBy(Vec3& velocity) = 0;
    /// Puts the body there at once.
    virtual void MoveTo(Vec3 position) = 0;
    /// One step by the controller's own rules.
    virtual void UpdatePhysics(float deltaTime, float globalSpeedModifier) = 0;
    /// The next step starts in the air.
    virtual void ForceNotGroundedState() = 0;

protected:
    ~ICharacterController() = default;
};
