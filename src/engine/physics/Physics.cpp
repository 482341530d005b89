/*
 * Answers queries in two stages: the world lists the proxies near a region that encloses the whole
 * query, then an exact test on each shape decides. Results go into the caller's buffer, and the
 * single-answer queries are the same searches with a buffer of one. The functions at the end pass
 * the engine's step calls on to the world and its interpolation.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/world/World.h"

namespace Physics {
namespace {

/// Keeps the nearest hits that fit, sorted. Of two at one distance the earlier stays first.
template <class Cast>
std::span<CastHit> CollectHits(const Region& region, std::span<CastHit> buffer, LayerMask layers, Triggers triggers,
                               Cast cast) {
    size_t count = 0;
    for (const Proxy* proxy : World::Get().Near(region, layers, triggers)) {
        const std::optional<ShapeHit> hit = cast(*proxy->shape);
        if (!hit) continue;
        const CastHit found = proxy->Describe(*hit);
        const auto place = std::ranges::upper_bound(buffer.first(count), found.distance, {}, &CastHit::distance);
        // Reached only when the buffer is full and this hit is no nearer than the last one kept,
        // or when the buffer is empty.
        if (place == buffer.end()) continue;
        // The count grows first so that the shift has a free slot to move into. In a full buffer
        // the farthest hit is lost instead: 1, 4 in a buffer of two becomes 1, 2 when 2 is found.
        count = std::min(count + 1, buffer.size());
        std::shift_right(place, buffer.begin() + count, 1);
        *place = found;
    }
    return buffer.first(count);
}

template <class Overlaps>
std::span<Collider*> CollectOverlaps(const Region& region, std::span<Collider*> buffer, LayerMask layers,
                                     Triggers triggers, Overlaps overlaps) {
    size_t count = 0;
    for (const Proxy* proxy : World::Get().Near(region, layers, triggers)) {
        // Once the buffer is full the exact test is skipped. What stays is the first found, not
        // the nearest.
        if (count < buffer.size() && overlaps(*proxy->shape)) buffer[count++] = &proxy->collider;
    }
    return buffer.first(count);
}

}  // namespace

std::optional<CastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layers, Triggers triggers) {
    // One slot is enough, since a nearer hit found later replaces the one held.
    CastHit nearest;
    if (RaycastAll(origin, direction, maxDistance, {&nearest, 1}, layers, triggers).empty()) return std::nullopt;
    return nearest;
}

std::span<CastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::span<CastHit> buffer,
                              LayerMask layers, Triggers triggers) {
    const Path ray = Path::Along(origin, direction, maxDistance);
    return CollectHits(ray.Swept(0), buffer, layers, triggers, [&](const Shape& shape) { return shape.Raycast(ray); });
}

std::span<CastHit> SphereCastAll(Vec3 center, float radius, Vec3 direction, float maxDistance,
                                 std::span<CastHit> buffer, LayerMask layers, Triggers triggers) {
    const Path path = Path::Along(center, direction, maxDistance);
    return CollectHits(path.Swept(radius), buffer, layers, triggers, [&](const Shape& shape) {
        // Overlap is tested first, so SphereCast is only asked about shapes that the sphere does
        // not touch at its start.
        if (!shape.OverlapsSphere(path.origin, radius)) return shape.SphereCast(path, radius);
        return std::optional(ShapeHit{0, {0, 0, 0}, -path.direction});
    });
}

std::span<Collider*> OverlapSphere(Vec3 center, float radius, std::span<Collider*> buffer, LayerMask layers,
                                   Triggers triggers) {
    const btVector3 middle = ToBullet(center);
    // The region is a box and lets in too much: with radius 1, a point at (0.9, 0.9, 0) from the
    // centre is inside it but about 1.27 away. The exact test drops it.
    return CollectOverlaps(Region::Around(middle, middle, radius), buffer, layers, triggers,
                           [&](const Shape& shape) { return shape.OverlapsSphere(middle, radius); });
}

std::span<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, std::span<Collider*> buffer, LayerMask layers,
                                Triggers triggers) {
    BoxShape box;
    box.Resize(ToBullet(halfExtents).absolute());
    box.pose.setOrigin(ToBullet(center));
    return CollectOverlaps(box.bounds(), buffer, layers, triggers,
                           [&](const Shape& shape) { return shape.Overlaps(box); });
}

bool CheckBox(Vec3 center, Vec3 halfExtents, LayerMask layers, Triggers triggers) {
    Collider* first = nullptr;
    return !OverlapBox(center, halfExtents, {&first, 1}, layers, triggers).empty();
}

void Sync() {
    World::Get().Sync();
}

// Interpolate leaves objects at in-between poses for display, so the stepped poses must be back
// before anything in the step reads them.
void BeginStep() {
    World::Get().interpolation.BeginStep();
}

void Step() {
    World::Get().Step();
}

void Interpolate() {
    World::Get().interpolation.Show(Time::stepFraction());
}

}  // namespace Physics
