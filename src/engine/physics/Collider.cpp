/*
 * Turns the authored fields of colliders into physics shapes and answers questions about a single
 * one. A changed field or a move only marks the proxy stale; the shape is made or resized through
 * Fit when the world brings it up to date. Enabling and disabling move the proxy in and out of the
 * world, but it lives as long as its collider.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/world/World.h"

REGISTER(BoxCollider);
REGISTER(SphereCollider);
REGISTER(CapsuleCollider);
REGISTER(MeshCollider);

namespace {

template <class T>
T& ShapeAs(std::unique_ptr<Physics::Shape>& shape) {
    // The shape is made once and then resized in place. The cast is unchecked, so a collider must
    // ask for the same T every time.
    if (!shape) shape = std::make_unique<T>();
    return static_cast<T&>(*shape);
}

/// Positive when the outline runs counter-clockwise.
float SignedArea(std::span<const Vec2> outline) {
    // Adds up a fan of triangles from corner 0. The unit square (0,0), (1,0), (1,1), (0,1) gives 1
    // + 1 = 2, so an area of 1. Fewer than three corners give 0.
    float twice = 0;
    for (size_t i = 1; i + 1 < outline.size(); ++i) {
        const Vec2 a = outline[i] - outline[0], b = outline[i + 1] - outline[0];
        twice += a.x * b.y - a.y * b.x;
    }
    return twice / 2;
}

}  // namespace

Collider::Collider() : proxy(std::make_unique<Physics::Proxy>(*this)) {}

Collider::~Collider() = default;

Bounds Collider::bounds() const {
    if (!Physics::World::CurrentShape(*proxy)) return {position(), {}};
    const Physics::Region& region = proxy->bounds;
    return {Physics::FromBullet((region.min + region.max) / 2), Physics::FromBullet((region.max - region.min) / 2)};
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
    const Physics::Shape* shape = Physics::World::CurrentShape(*proxy);
    return shape ? Physics::FromBullet(shape->ClosestPoint(Physics::ToBullet(point))) : position();
}

std::optional<CastHit> Collider::Raycast(Vec3 origin, Vec3 direction, float maxDistance) const {
    const Physics::Shape* shape = proxy->isInWorld() ? Physics::World::CurrentShape(*proxy) : nullptr;
    const auto hit = shape ? shape->Raycast(Physics::Path::Along(origin, direction, maxDistance)) : std::nullopt;
    return hit ? std::optional(proxy->Describe(*hit)) : std::nullopt;
}

void Collider::Rebuild() {
    const bool wasInWorld = proxy->isInWorld();
    if (wasInWorld) OnDisable();
    proxy->shape.reset();
    if (wasInWorld) OnEnable();
}

void Collider::OnEnable() {
    WatchPose();
    Physics::World::Get().Add(*proxy);
}

void Collider::OnDisable() {
    Physics::World::Get().Remove(*proxy);
}

void Collider::MarkStale() {
    if (proxy->isInWorld()) Physics::World::Get().MarkStale(*proxy);
}

Quat BoxCollider::Fit(std::unique_ptr<Physics::Shape>& shape, Vec3 scale) {
    ShapeAs<Physics::BoxShape>(shape).Resize(Physics::ToBullet(_size * scale).absolute() / 2);
    return {};
}

Quat SphereCollider::Fit(std::unique_ptr<Physics::Shape>& shape, Vec3 scale) {
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    ShapeAs<Physics::CapsuleShape>(shape).Resize(std::abs(_radius) * largest, 0);
    return {};
}

Quat CapsuleCollider::Fit(std::unique_ptr<Physics::Shape>& shape, Vec3 scale) {
    const int along = static_cast<int>(_axis);
    scale = glm::abs(scale);
    const float worldRadius = std::abs(_radius) * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    // The height includes both caps, so they come off: height 2 and radius 0.5 at scale 1 leave
    // 0.5. A height below the diameter leaves 0, which is a sphere.
    const float halfLength = std::max(_height * scale[along] / 2 - worldRadius, 0.0f);
    ShapeAs<Physics::CapsuleShape>(shape).Resize(worldRadius, halfLength);

    Vec3 direction;
    direction[along] = 1;
    return FromToRotation(kUp, direction);
}

void MeshCollider::SetOutline(std::vector<Vec2> outline, float depth) {
    _depth = depth;
    // Fit keeps the old triangles while the scale stays the same, so without this a new outline
    // would be ignored.
    builtScale.reset();
    Change(_outline, std::move(outline));
}

void MeshCollider::OnLoaded(const LoadContext& context) {
    if (SignedArea(_outline) == 0) context.node.Fail("a MeshCollider's outline must enclose an area");
}

Quat MeshCollider::Fit(std::unique_ptr<Physics::Shape>& shape, Vec3 scale) {
    // Turning an object blurs the last digits of its scale, which is no reason to build the triangles again.
    constexpr float kSameScale = 1e-5f;
    // The comparison is with the scale last built, so small drifts cannot add up unnoticed.
    if (shape && builtScale && Distance(*builtScale, scale) <= kSameScale * Length(scale)) return {};
    builtScale = scale;

    const int count = static_cast<int>(_outline.size());
    // The sign swaps the two z sides for a clockwise outline, so that the triangles face outward
    // whichever way it was drawn.
    const float halfDepth = _depth / 2 * Sign(SignedArea(_outline));
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    for (int i = 0; i < count; ++i) {
        vertices.insert(vertices.end(), {Vec3(_outline[i], -halfDepth), Vec3(_outline[i], halfDepth)});
        // Corner i owns vertices 2i and 2i + 1. The remainder closes the ring: with four corners
        // the last side runs from 6 back to 0.
        const int from = 2 * i, to = 2 * ((i + 1) % count);
        indices.insert(indices.end(), {from, to, to + 1, from, to + 1, from + 1});
    }
    shape = count > 0 ? std::make_unique<Physics::MeshShape>(vertices, indices, scale) : nullptr;
    return {};
}
