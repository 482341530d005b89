/*
 * Couples the engine's objects to a Bullet world. Refresh makes a solid collider either a static
 * obstacle or a child of a free body's compound shape, and Withdraw undoes both. Step takes over
 * poses that were changed from outside, simulates, writes the poses of the active bodies back and
 * compares the contacts with those of the step before. The notices from that wait for
 * TellContacts, so listeners run outside the step. Bodies fall asleep, so a change near them has
 * to wake them.
 */
#include "engine/physics/world/Dynamics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace Physics {
namespace {

constexpr LayerMask kSolidLayers{Layer::Default, Layer::Ground, Layer::GroundTraversable};
constexpr double kContactGap = 0.05;
constexpr double kFastestSpin = 10;  // Radians per second.
constexpr double kFriction = 0.6;

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

Object* OwnerOf(const btCollisionObject* object) {
    return static_cast<Object*>(object->getUserPointer());
}

// Bullet keeps a manifold for a pair whose bounds merely overlap, so its points decide. Their
// distance is negative where the shapes sink into each other.
bool IsTouching(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        if (manifold.getContactPoint(i).getDistance() < kContactGap) return true;
    }
    return false;
}

void TellContact(Object& object, Object& other, bool isStart) {
    object.ForEachComponent<ContactListener>(
        [&](ContactListener& listener) { isStart ? listener.OnContactStart(other) : listener.OnContactEnd(other); });
}

}  // namespace

void FreeBody::SetGravity(bool useGravity) {
    rigid.setGravity({0, useGravity ? kGravity : 0, 0});
    rigid.activate();
}

void FreeBody::SetVelocity(const btVector3& velocity) {
    // The factor is 0 on a locked axis, which removes that part of the velocity.
    rigid.setLinearVelocity(velocity * rigid.getLinearFactor());
    rigid.activate();
}

void FreeBody::SetSpin(const btVector3& spin) {
    const btVector3 allowed = spin * rigid.getAngularFactor();
    // The limit applies to what the locks leave over and keeps the axis: a spin of 25 about z
    // becomes 10 about z.
    rigid.setAngularVelocity(allowed.length() > kFastestSpin ? allowed.normalized() * kFastestSpin : allowed);
    rigid.activate();
}

void FreeBody::FollowObject() {
    // Taking over an unchanged pose in every step would activate the body each time, and it could
    // never sleep.
    if (owner.position() != knownPosition || owner.rotation() != knownRotation) TakeObjectPose();
}

void FreeBody::TakeObjectPose() {
    knownPosition = owner.position();
    knownRotation = owner.rotation();
    rigid.setCenterOfMassTransform(btTransform(ToBullet(knownRotation), ToBullet(knownPosition)));
    rigid.activate(true);
}

void FreeBody::PlaceObject() {
    const btTransform& pose = rigid.getWorldTransform();
    owner.SetPosition(FromBullet(pose.getOrigin()));
    // With all turning locked, the rotation stays entirely the object's own.
    if (!rigid.getAngularFactor().isZero()) owner.SetRotation(FromBullet(pose.getRotation()));
    // Read back from the object instead of from Bullet, so that rounding on the way does not look
    // like a foreign move to FollowObject.
    knownPosition = owner.position();
    knownRotation = owner.rotation();
}

void FreeBody::UpdateMass() {
    const double mass = owner.mass();
    // An empty compound has no extent to work out an inertia from, so the mass stands in on each
    // axis.
    btVector3 inertia(mass, mass, mass);
    if (!parts.empty()) compound.calculateLocalInertia(mass, inertia);
    rigid.setMassProps(mass, inertia);
    // setMassProps changes only the local inertia; the tensor in world space has to be derived
    // from it anew.
    rigid.updateInertiaTensor();
    rigid.activate();
}

// The world points to the four members above it, so it has to be declared last: it is built after
// them and destroyed before them.
struct Dynamics::Simulation {
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

Dynamics::Dynamics() : simulation(std::make_unique<Simulation>()) {
    // Bullet then refreshes the bounds of active objects only, which is why RefreshObstacle
    // updates a moved obstacle itself.
    simulation->world.setForceUpdateAllAabbs(false);
}

Dynamics::~Dynamics() = default;

void Dynamics::Add(FreeBody& body) {
    using enum RigidBody::Lock;
    const RigidBody& owner = body.owner;
    const auto freedom = [&](RigidBody::Lock lock) { return HasAny(owner._locks, lock) ? 0.0 : 1.0; };

    btRigidBody& rigid = body.rigid;
    rigid.setUserPointer(&owner.object());
    rigid.setLinearFactor({freedom(X), freedom(Y), freedom(Z)});
    rigid.setAngularFactor({freedom(TurnX), freedom(TurnY), freedom(TurnZ)});
    rigid.setDamping(owner._drag, owner._angularDrag);
    // Two neighbours that cannot give way sideways would press each other so hard that friction held them up.
    rigid.setFriction(kFriction * freedom(X));
    // Remove leaves the velocities in the body, and they must not come back when it is added
    // again.
    body.SetVelocity({0, 0, 0});
    body.SetSpin({0, 0, 0});
    body.TakeObjectPose();
    body.UpdateMass();

    simulation->world.addRigidBody(&rigid);
    // Has to follow addRigidBody, which gives the body the world's gravity.
    body.SetGravity(owner._useGravity);
    // Listed only once it is in the world, because WakeAround reads the broadphase handle of each
    // listed body.
    bodies.push_back(&body);
}

// The parts go first, while the body still has the broadphase handle that Withdraw needs.
void Dynamics::Remove(FreeBody& body) {
    while (!body.parts.empty()) Remove(*body.parts.back());
    ForgetContacts(body.rigid);
    simulation->world.removeRigidBody(&body.rigid);
    std::erase(bodies, &body);
}

void Dynamics::Refresh(Proxy& proxy, const Region& before) {
    const Collider& collider = proxy.collider;
    if (!proxy.shape || collider.isTrigger() || !kSolidLayers.Contains(collider.layer()))
        return Withdraw(proxy, before);

    const RigidBody* owner = bodies.empty() ? nullptr : collider.GetComponentInParent<RigidBody>();
    FreeBody* carrier = owner ? owner->freeBody() : nullptr;
    // Covers a move from one body to another, and from obstacle to part or back. Afterwards the
    // proxy belongs to nothing, and the code below can enter it afresh.
    if (carrier != proxy.carrier) Withdraw(proxy, before);
    if (!carrier) {
        // A shape that is not convex, such as a mesh, becomes no part of a body.
        RefreshObstacle(proxy, before);
    } else if (proxy.shape->bullet().isConvex()) {
        RefreshPart(proxy, *carrier);
    }
}

void Dynamics::RefreshObstacle(Proxy& proxy, const Region& before) {
    btCollisionObject& obstacle = proxy.obstacle;
    obstacle.setCollisionShape(&proxy.shape->bullet());
    obstacle.setWorldTransform(proxy.shape->pose);
    if (obstacle.getBroadphaseHandle()) {
        simulation->world.updateSingleAabb(&obstacle);
        // Wakes bodies that leaned on the obstacle where it was; the call at the end wakes those
        // it has now reached.
        WakeAround(before);
    } else {
        obstacle.setUserPointer(&proxy.collider.object());
        obstacle.setFriction(kFriction);
        obstacle.setActivationState(ISLAND_SLEEPING);
        // The mask leaves out the static group, so obstacles are never paired with each other.
        simulation->world.addCollisionObject(&obstacle, btBroadphaseProxy::StaticFilter,
                                             btBroadphaseProxy::DefaultFilter);
    }
    WakeAround(proxy.bounds);
}

void Dynamics::RefreshPart(Proxy& proxy, FreeBody& body) {
    // The placement is relative to the body. Were its pose still the old one, moving the whole
    // object would shift the part within the compound.
    body.FollowObject();
    const btTransform ownerPose(ToBullet(body.knownRotation), ToBullet(body.knownPosition));
    // For an unturned owner at x = 5 and a shape at x = 7, the child sits at x = 2.
    const btTransform placement = ownerPose.inverseTimes(proxy.shape->pose);
    if (!proxy.carrier) {
        proxy.carrier = &body;
        body.parts.push_back(&proxy);
        body.compound.addChildShape(placement, &proxy.shape->bullet());
        body.UpdateMass();
        return;
    }
    const auto index = std::ranges::find(body.parts, &proxy) - body.parts.begin();
    body.compound.updateChildTransform(static_cast<int>(index), placement);
}

void Dynamics::Withdraw(Proxy& proxy, const Region& lastBounds) {
    if (FreeBody* body = std::exchange(proxy.carrier, nullptr)) {
        const auto part = std::ranges::find(body->parts, &proxy);
        // Bullet fills the gap with its last child.
        body->compound.removeChildShapeByIndex(static_cast<int>(part - body->parts.begin()));
        // Removal by index leaves the compound's local bounds as they were.
        body->compound.recalculateLocalAabb();
        *part = body->parts.back();
        body->parts.pop_back();
        body->UpdateMass();
        // While other parts remain, the body may still be touching the same things, so its
        // contacts stay until the next step compares them.
        if (body->parts.empty()) ForgetContacts(body->rigid);
        // Throws away the collision results that Bullet cached for the former set of children.
        simulation->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(body->rigid.getBroadphaseHandle(),
                                                                              &simulation->dispatcher);
    } else if (proxy.obstacle.getBroadphaseHandle()) {
        ForgetContacts(proxy.obstacle);
        simulation->world.removeCollisionObject(&proxy.obstacle);
    } else {
        return;
    }
    WakeAround(lastBounds);
}

// Contacts hold bare pointers, so they must go before the Bullet object can. A contact forgotten
// here brings no end notice.
void Dynamics::ForgetContacts(const btCollisionObject& object) {
    std::erase_if(contacts, [&](const Contact& contact) { return contact.Involves(object); });
}

void Dynamics::WakeAround(const Region& region) {
    const Region reach = Region::Around(region.min, region.max, kContactGap);
    for (FreeBody* body : bodies) {
        const btBroadphaseProxy& known = *body->rigid.getBroadphaseHandle();
        if (reach.Touches({known.m_aabbMin, known.m_aabbMax})) body->rigid.activate();
    }
}

void Dynamics::Step(double seconds) {
    // Comes before the test for activity, since an object moved from outside wakes its body here.
    for (FreeBody* body : bodies) body->FollowObject();
    if (std::ranges::none_of(bodies, [](const FreeBody* body) { return body->rigid.isActive(); })) return;

    // With 0 substeps Bullet advances once by exactly this time, without dividing it or saving up
    // a remainder.
    simulation->world.stepSimulation(seconds, 0);
    for (FreeBody* body : bodies) {
        if (body->rigid.isActive()) body->PlaceObject();
    }
    FindContacts();
}

void Dynamics::FindContacts() {
    std::swap(contacts, previousContacts);
    contacts.clear();
    const auto isIn = [](const std::vector<Contact>& list, Contact contact) {
        return std::ranges::any_of(
            list, [&](Contact known) { return known.Involves(*contact.a) && known.Involves(*contact.b); });
    };

    for (int i = 0; i < simulation->dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *simulation->dispatcher.getManifoldByIndexInternal(i);
        const Contact contact{manifold.getBody0(), manifold.getBody1()};
        // One pair may have several manifolds, and counts once. The order of its two bodies does
        // not matter either.
        if (!IsTouching(manifold) || isIn(contacts, contact)) continue;
        contacts.push_back(contact);
        if (!isIn(previousContacts, contact)) notices.push_back({OwnerOf(contact.a), OwnerOf(contact.b), true});
    }
    for (const Contact contact : previousContacts) {
        if (!isIn(contacts, contact)) notices.push_back({OwnerOf(contact.a), OwnerOf(contact.b), false});
    }
}

void Dynamics::TellContacts() {
    for (const auto& [a, b, isStart] : notices) {
        // The objects may have gone since the step that made the notice.
        if (!a || !b) continue;
        TellContact(*a, *b, isStart);
        TellContact(*b, *a, isStart);
    }
    notices.clear();
}

}  // namespace Physics
