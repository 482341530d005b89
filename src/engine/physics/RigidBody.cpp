/*
 * Keeps a body's settings and decides when it is simulated, which is only while it is enabled and
 * not kinematic. Refresh makes that switch for enabling, disabling and the setters alike. The
 * velocity and impulse methods go through freeBody(), so they have no effect at other times.
 */
#include "engine/physics/RigidBody.h"

#include "engine/physics/world/World.h"

REGISTER(RigidBody);

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() = default;

void RigidBody::OnLoaded(const LoadContext& context) {
    // Written as a negation so that NaN fails too. AddImpulse divides by the mass.
    if (!(_mass > 0)) context.node.Fail("a RigidBody's mass must be above 0");
}

void RigidBody::SetKinematic(bool isKinematic) {
    _isKinematic = isKinematic;
    Refresh(isActiveAndEnabled());
}

void RigidBody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    if (Physics::FreeBody* body = freeBody()) body->SetGravity(useGravity);
}

void RigidBody::SetInterpolate(bool interpolate) {
    _interpolate = interpolate;
    Refresh(isActiveAndEnabled());
}

Vec3 RigidBody::velocity() const {
    return freeBody() ? Physics::FromBullet(simulation->rigid.getLinearVelocity()) : Vec3();
}

void RigidBody::SetVelocity(Vec3 velocity) {
    if (Physics::FreeBody* body = freeBody()) body->SetVelocity(Physics::ToBullet(velocity));
}

Vec3 RigidBody::angularVelocity() const {
    return freeBody() ? Physics::FromBullet(simulation->rigid.getAngularVelocity()) : Vec3();
}

void RigidBody::AddImpulse(Vec3 impulse) {
    SetVelocity(velocity() + impulse / _mass);
}

void RigidBody::AddTorqueImpulse(Vec3 impulse) {
    Physics::FreeBody* body = freeBody();
    if (!body) return;
    // Its inertia comes from its colliders, which may have joined it only now.
    Physics::World::Get().Sync();
    body->SetSpin(body->rigid.getAngularVelocity() +
                  body->rigid.getInvInertiaTensorWorld() * Physics::ToBullet(impulse));
}

void RigidBody::AddExplosionImpulse(float strength, Vec3 center, float radius, float lift) {
    // Falls off evenly: 2.5 away with radius 10 leaves 0.75. A radius of 0 or less means full
    // strength at any distance.
    const float falloff = radius > 0 ? Clamp01(1 - Distance(position(), center) / radius) : 1;
    const Vec3 away = Normalized(position() - center + kUp * lift);
    AddImpulse((away == Vec3() ? kUp : away) * strength * falloff);
}

void RigidBody::Refresh(bool isOn) {
    Physics::World& world = Physics::World::Get();
    // Comes before the early return because the interpolate setting can change while the body
    // stays dynamic or stays kinematic.
    world.interpolation.Watch(object(), isOn && _interpolate);

    const bool isFree = isOn && !_isKinematic;
    if (isFree == (freeBody() != nullptr)) return;
    if (!simulation) simulation = std::make_unique<Physics::FreeBody>(*this);
    if (isFree) {
        world.dynamics.Add(*simulation);
    } else {
        world.dynamics.Remove(*simulation);
    }
    // The colliders on and below the object must be matched anew to a body that has just come or
    // gone.
    object().ForEachComponentInChildren<Collider>([&](Collider& collider) { world.MarkStale(collider); });
}

Physics::FreeBody* RigidBody::freeBody() const {
    // The simulation object is kept after it leaves the world, so its existence alone proves
    // nothing.
    return simulation && simulation->rigid.isInWorld() ? simulation.get() : nullptr;
}
