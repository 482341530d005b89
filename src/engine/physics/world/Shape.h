#pragma once

// The headers of this folder are the only ones that include Bullet, and only the physics sources include them.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <optional>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/motor/Edge.h"

namespace Physics {

/// Shapes this close touch. It is well above what a float resolves where tracks start, so feet resting on the ground
/// always touch it.
inline constexpr double kTouch = 0.005;

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(Quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w).normalized();
}
inline Vec3 FromBullet(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline Quat FromBullet(const btQuaternion& q) {
    return Quat(glm::dquat(q.w(), q.x(), q.y(), q.z()));
}

/// A box along the axes, in double precision.
struct Region {
    btVector3 min{0, 0, 0}, max{0, 0, 0};

    /// Around a line, and `margin` wider on every side.
    static Region Around(const btVector3& from, const btVector3& to, double margin);
    bool Touches(const Region& other) const;
    Region Transformed(const btTransform& transform) const;
};

/// A straight path through space.
struct Path {
    btVector3 origin, direction;
    double length;

    /// Without a direction it has no length either.
    static Path Along(Vec3 origin, Vec3 direction, float length);
    Region Swept(double radius) const { return Region::Around(origin, At(length), radius); }
    btVector3 At(double distance) const { return origin + direction * distance; }
};

struct ShapeHit {
    double distance;
    btVector3 point, normal;
};

/// Bullet forgets a resting contact of a body's part as soon as their bounds are a hair apart, so these are padded.
template <class BulletShape>
struct Padded : BulletShape {
    using BulletShape::BulletShape;

    void getAabb(const btTransform& pose, btVector3& min, btVector3& max) const override {
        BulletShape::getAabb(pose, min, max);
        min -= btVector3(kTouch, kTouch, kTouch);
        max += btVector3(kTouch, kTouch, kTouch);
    }
};

/// The solid of a collider at its size and pose in the world.
class Shape {
public:
    virtual ~Shape() = default;

    virtual Region bounds() const = 0;
    virtual btCollisionShape& bullet() const = 0;

    /// Finds only the outside of a surface, so a ray from within misses.
    std::optional<ShapeHit> Raycast(const Path& ray) const;
    /// For a sphere that starts clear of the shape.
    std::optional<ShapeHit> SphereCast(const Path& path, double radius) const;
    /// The point itself when it is inside. A mesh is hollow.
    btVector3 ClosestPoint(const btVector3& point) const;
    bool OverlapsSphere(const btVector3& center, double radius) const;
    bool Overlaps(const Shape& other) const;
    /// Appends the outline in the plane at depth `z`: at least the edges within `region`.
    virtual void Cut(double z, const Region& region, std::vector<Edge>& edges) const = 0;

    btTransform pose = btTransform::getIdentity();

protected:
    // These work in the shape's own space.
    virtual std::optional<ShapeHit> LocalRaycast(const Path& ray) const = 0;
    virtual std::optional<ShapeHit> LocalSphereCast(const Path& path, double radius) const;
    /// May give nothing when the shape is farther than `reach`.
    virtual std::optional<btVector3> LocalClosestPoint(const btVector3& point, double reach) const = 0;
    virtual bool OverlapsConvex(const Shape& convex) const;

private:
    Path ToLocal(const Path& path) const;
    std::optional<ShapeHit> ToWorld(const std::optional<ShapeHit>& hit) const;
};

class BoxShape final : public Shape {
public:
    void Resize(const btVector3& halfSize);
    Region bounds() const override { return Region{-half, half}.Transformed(pose); }
    btCollisionShape& bullet() const override { return *box; }
    void Cut(double z, const Region& region, std::vector<Edge>& edges) const override;

private:
    std::optional<ShapeHit> LocalRaycast(const Path& ray) const override;
    std::optional<btVector3> LocalClosestPoint(const btVector3& point, double reach) const override;

    btVector3 half{0, 0, 0};
    mutable std::optional<Padded<btBoxShape>> box;
};

/// Everything within a radius of a stretch of its own y axis; a sphere when that has no length.
class CapsuleShape final : public Shape {
public:
    void Resize(double newRadius, double newHalfLength);
    Region bounds() const override;
    btCollisionShape& bullet() const override { return *capsule; }
    void Cut(double z, const Region& region, std::vector<Edge>& edges) const override;

private:
    std::optional<ShapeHit> LocalRaycast(const Path& ray) const override;
    std::optional<btVector3> LocalClosestPoint(const btVector3& point, double reach) const override;
    btVector3 NearestOnAxis(const btVector3& point) const;

    double radius = 0, halfLength = 0;
    mutable std::optional<Padded<btCapsuleShape>> capsule;
};

class MeshShape final : public Shape {
public:
    /// At least one triangle, each with its outside where Cross(b - a, c - a) points.
    MeshShape(std::span<const Vec3> vertices, std::span<const int> indices, Vec3 scale);
    Region bounds() const override;
    btCollisionShape& bullet() const override { return *mesh; }
    void Cut(double z, const Region& region, std::vector<Edge>& edges) const override;

private:
    std::optional<ShapeHit> LocalRaycast(const Path& ray) const override;
    std::optional<ShapeHit> LocalSphereCast(const Path& path, double radius) const override;
    std::optional<btVector3> LocalClosestPoint(const btVector3& point, double reach) const override;
    bool OverlapsConvex(const Shape& convex) const override;

    template <class Visit>
    void ForEachTriangle(const Region& localRegion, Visit visit) const;

    std::vector<btVector3> points;
    std::vector<int> corners;
    std::optional<btTriangleIndexVertexArray> triangles;
    mutable std::optional<btBvhTriangleMeshShape> mesh;
};

}  // namespace Physics
