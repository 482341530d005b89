#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace Physics {
class Dynamics;
struct FreeBody;
}  // namespace Physics

/// For a component beside a dynamic body, or beside a collider that one meets. Enabled or not, it is told after the
/// step. `other` is the other dynamic body's object, or else the collider's.
class ContactListener {
public:
    virtual void OnContactStart(Object& /*other*/) {}
    /// Not given when the contact ends because one side was switched off or made kinematic.
    virtual void OnContactEnd(Object& /*other*/) {}

protected:
    ~ContactListener() = default;
};

/// Lets an object, with the colliders on and below it, be moved by code (kinematic) or fall and bump (dynamic).
/// Dynamic bodies meet solid colliders on Default, Ground and GroundTraversable. One without a collider just flies.
class RigidBody : public Component {
public:
    NESTED_FLAGS(Lock, None = 0, X = 1, Y = 2, Z = 4, TurnX = 8, TurnY = 16, TurnZ = 32, Turn = TurnX | TurnY | TurnZ,
                 AllButY = X | Z | Turn);

    RigidBody();
    ~RigidBody() override;

    bool isKinematic() const { return _isKinematic; }
    /// A body that becomes dynamic starts at rest, and its contacts start anew.
    void SetKinematic(bool isKinematic);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    float mass() const { return _mass; }
    /// Smooths the motion between fixed steps, at the price of showing it up to one step late.
    bool interpolate() const { return _interpolate; }
    void SetInterpolate(bool interpolate);

    // These take effect at once, so position() and rotation() read back what was set.
    void MovePosition(Vec3 position) { SetPosition(position); }
    void MoveRotation(Quat rotation) { SetRotation(rotation); }

    /// Where a thing that `body` may carry is: the body's place, or without one the thing's own.
    static Vec3 PositionOf(const RigidBody* body, const Component& thing) {
        return body ? body->position() : thing.position();
    }
    /// Moves a thing there through `body`, or without one moves the thing itself.
    static void Move(RigidBody* body, Component& thing, Vec3 position) {
        if (body) {
            body->MovePosition(position);
        } else {
            thing.SetPosition(position);
        }
    }

    // Only a dynamic body on an active object has these; on any other they read as zero and do nothing.
    /// Units per second.
    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    /// Radians per second.
    Vec3 angularVelocity() const;
    void AddImpulse(Vec3 impulse);
    void AddTorqueImpulse(Vec3 impulse);
    /// Pushes away from a point `lift` below the centre. The strength falls off to nothing at `radius`.
    void AddExplosionImpulse(float strength, Vec3 center, float radius, float lift = 0);

    void OnLoaded(const LoadContext& context) override;

private:
    friend class Physics::Dynamics;

    void OnEnable() override { Refresh(true); }
    void OnDisable() override { Refresh(false); }
    void Refresh(bool isOn);
    /// Null unless it is being simulated.
    Physics::FreeBody* freeBody() const;

    bool _isKinematic = false;
    bool _useGravity = true;
    float _mass = 1;
    float _drag = 0;  ///< The part of its speed that it loses in a second, 0..1.
    float _angularDrag = 0.05f;
    Lock _locks = Lock::None;  ///< World axes that it neither moves along nor turns about.
    bool _interpolate = false;
    AUTHORED_AS(Component, "isKinematic, useGravity, mass, drag, angularDrag, locks, interpolate", _isKinematic,
                _useGravity, _mass, _drag, _angularDrag, _locks, _interpolate)

    std::unique_ptr<Physics::FreeBody> simulation;
};
