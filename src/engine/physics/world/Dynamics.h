#pragma once

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>
#include <vector>

#include "engine/physics/world/Proxy.h"

class RigidBody;

namespace Physics {

/// A RigidBody while it is dynamic.
struct FreeBody {
    explicit FreeBody(RigidBody& owner) : owner(owner) {}

    void SetGravity(bool useGravity);
    void SetVelocity(const btVector3& velocity);
    void SetSpin(const btVector3& spin);
    /// Takes over the object's pose, if anything but the simulation has changed it.
    void FollowObject();
    void TakeObjectPose();
    void PlaceObject();
    /// After its parts have changed.
    void UpdateMass();

    RigidBody& owner;
    std::vector<Proxy*> parts;  ///< In the order of the compound's children.
    btCompoundShape compound{false};
    btRigidBody rigid{1, nullptr, &compound};
    Vec3 knownPosition;
    Quat knownRotation;
};

/// Bullet's simulation of the dynamic bodies among the solid colliders. It stands still while they all sleep.
class Dynamics {
public:
    Dynamics();
    ~Dynamics();

    void Add(FreeBody& body);
    void Remove(FreeBody& body);
    /// A collider has entered the world, or has changed since its bounds were `before`.
    void Refresh(Proxy& proxy, const Region& before);
    void Remove(Proxy& proxy) { Withdraw(proxy, proxy.bounds); }

    void Step(double seconds);
    void TellContacts();

private:
    struct Simulation;

    struct Contact {
        const btCollisionObject *a, *b;

        bool Involves(const btCollisionObject& object) const { return a == &object || b == &object; }
    };

    struct Notice {
        Ref<Object> a, b;
        bool isStart;
    };

    void RefreshObstacle(Proxy& proxy, const Region& before);
    void RefreshPart(Proxy& proxy, FreeBody& body);
    void Withdraw(Proxy& proxy, const Region& lastBounds);
    void ForgetContacts(const btCollisionObject& object);
    void WakeAround(const Region& region);
    void FindContacts();

    std::unique_ptr<Simulation> simulation;
    std::vector<FreeBody*> bodies;
    std::vector<Contact> contacts, previousContacts;
    std::vector<Notice> notices;
};

}  // namespace Physics
