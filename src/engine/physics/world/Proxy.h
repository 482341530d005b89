#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/world/Shape.h"

namespace Physics {

struct FreeBody;

/// What the world keeps of a collider. It lasts while the collider is switched off, so pooling allocates nothing.
struct Proxy {
    explicit Proxy(Collider& collider) : collider(collider) {}

    bool isInWorld() const { return slot >= 0; }
    CastHit Describe(const ShapeHit& hit) const {
        return {FromBullet(hit.point), FromBullet(hit.normal), static_cast<float>(hit.distance), &collider};
    }

    Collider& collider;
    std::unique_ptr<Shape> shape;  ///< Null for a mesh without triangles.
    Region bounds;
    uint64_t serial = 0;  ///< Orders the results of queries.
    int slot = -1;
    bool isStale = false;   ///< The shape is not yet where its object is.
    bool isPlaced = false;  ///< It has been synced since it entered the world.
    bool hasMoved = false;  ///< Its trigger contacts are looked at in the next step.

    double rise = 0;  ///< Of its top, in its last move.
    int riseStep = 0;
    std::vector<Proxy*> touching;  ///< Pairs that have been told of their trigger contact.

    // A solid collider is either an obstacle to free bodies or a part of one.
    btCollisionObject obstacle;
    FreeBody* carrier = nullptr;
};

}  // namespace Physics
