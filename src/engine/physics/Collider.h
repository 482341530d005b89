#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"

class Collider;

namespace Physics {
class Shape;
class World;
struct Proxy;
}  // namespace Physics

/// Where a ray or a moving sphere met a collider.
struct CastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Ref<Collider> collider;
};

/// A solid that queries find, on its object's layer. It follows the object's pose and scale, however they are changed,
/// and is in the world exactly while it is active and enabled.
class Collider : public Component {
public:
    ~Collider() override;

    /// A trigger stops nothing. It is still found by queries, and tells TriggerListeners what enters it.
    bool isTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger) { Change(_isTrigger, isTrigger); }
    /// In the object's space.
    Vec3 center() const { return _center; }
    void SetCenter(Vec3 center) { Change(_center, center); }
    Layer layer() const { return object().layer(); }

    // These two also work while the collider is switched off.
    Bounds bounds() const;
    /// The point itself when it is inside.
    Vec3 ClosestPoint(Vec3 point) const;
    /// Against this collider alone. The direction need not be of unit length.
    std::optional<CastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance) const;

    /// Throws its shape away and enters the world anew. Refs to the collider stay good.
    void Rebuild();

protected:
    Collider();

    template <class T>
    void Change(T& field, T value) {
        field = std::move(value);
        MarkStale();
    }

private:
    friend class Physics::World;

    /// Makes or resizes the shape for the object's scale. Gives the turn from the shape's axes to the object's.
    virtual Quat Fit(std::unique_ptr<Physics::Shape>& shape, Vec3 scale) = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnMoved() override { MarkStale(); }
    void OnParentChanged() override { MarkStale(); }
    void OnLayerChanged() override { MarkStale(); }
    void MarkStale();

    Vec3 _center;
    bool _isTrigger = false;
    AUTHORED_AS(Component, "center, isTrigger", _center, _isTrigger)

    std::unique_ptr<Physics::Proxy> proxy;
};

class BoxCollider : public Collider {
public:
    Vec3 size() const { return _size; }
    void SetSize(Vec3 size) { Change(_size, size); }

private:
    Quat Fit(std::unique_ptr<Physics::Shape>& shape, Vec3 scale) override;

    Vec3 _size{1, 1, 1};
    AUTHORED_AS(Collider, "size", _size)
};

/// It stays round, and takes the largest of its object's scales.
class SphereCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius) { Change(_radius, radius); }

private:
    Quat Fit(std::unique_ptr<Physics::Shape>& shape, Vec3 scale) override;

    float _radius = 0.5f;
    AUTHORED_AS(Collider, "radius", _radius)
};

class CapsuleCollider : public Collider {
public:
    NESTED_ENUM(Axis, X, Y, Z);

    float radius() const { return _radius; }
    void SetRadius(float radius) { Change(_radius, radius); }
    /// From tip to tip.
    float height() const { return _height; }
    Axis axis() const { return _axis; }

private:
    Quat Fit(std::unique_ptr<Physics::Shape>& shape, Vec3 scale) override;

    float _radius = 0.5f;
    float _height = 2;
    Axis _axis = Axis::Y;
    AUTHORED_AS(Collider, "radius, height, axis", _radius, _height, _axis)
};

/// Ground of any form: an outline in the x-y plane, drawn out along z into a band of triangles. It is hollow.
class MeshCollider : public Collider {
public:
    /// The corners of a closed polygon, in either direction.
    const std::vector<Vec2>& outline() const { return _outline; }
    float depth() const { return _depth; }
    void SetOutline(std::vector<Vec2> outline, float depth);

    void OnLoaded(const LoadContext& context) override;

private:
    Quat Fit(std::unique_ptr<Physics::Shape>& shape, Vec3 scale) override;

    std::vector<Vec2> _outline;
    float _depth = 4;
    AUTHORED_AS(Collider, "outline, depth", _outline, _depth)

    std::optional<Vec3> builtScale;
};
