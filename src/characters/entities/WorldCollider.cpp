/*
 * Labels colliders and checks that ground can still be hit by a ray. Enabling a component gives it
 * one of a few frame slots, and FixedUpdate probes the collider only in that slot. A probe that
 * finds nothing leads to a rebuild and a warning in the log.
 */
#include "characters/entities/WorldCollider.h"

#include <cmath>

#include "characters/entities/LevelEntity.h"
#include "engine/physics/Physics.h"

REGISTER(WorldCollider);

namespace {

/// The colliders enabled so far, which spreads their checks over the frames.
int spreadUpdateGlobalCount = 0;
AT_SHUTDOWN {
    spreadUpdateGlobalCount = 0;
}

/// How far above a shape its probe starts, and so half the length of a probe.
constexpr float kProbeClearance = 0.2f;

/// The name of the nearest object at or above `object` that carries a component of `pointerType`.
std::string NameOfNearest(const Object& object, const std::type_info& pointerType) {
    // Starts with the object itself and climbs; with no match up to the root the name is empty.
    for (const Object* above = &object; above; above = above->parent()) {
        for (const Component* component : above->components()) {
            if (component->IsA(pointerType)) return above->name();
        }
    }
    return {};
}

/// Whether the physics still finds the collider where it should be.
bool Answers(const Collider& collider) {
    const Object& object = collider.object();
    const LayerMask ownLayer{object.layer()};
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        const Vec3 topCentre = object.TransformPoint(box->center() + Vec3(0, box->size().y / 2, 0));
        const Vec3 up = object.up();
        // The ray runs along the box's own up axis, so a tilted box is probed squarely. It starts
        // 0.2 above the top face and ends 0.2 below it.
        return Physics::Raycast(topCentre + up * kProbeClearance, -up, 2 * kProbeClearance, ownLayer).has_value();
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        const Vec3 scale = glm::abs(object.worldScale());
        // The largest axis scale sets the radius: 0.5 under a scale of (1, 2, 1) becomes 1, so the
        // ray starts 1.2 above the centre.
        const float radius = sphere->radius() * std::max({scale.x, scale.y, scale.z});
        const Vec3 top = object.TransformPoint(sphere->center()) + Vec3(0, radius + kProbeClearance, 0);
        return Physics::Raycast(top, kDown, 2 * kProbeClearance, ownLayer).has_value();
    }
    if (dynamic_cast<const MeshCollider*>(&collider)) {
        const Bounds bounds = collider.bounds();
        const Vec3 origin{bounds.center.x, bounds.max().y + kProbeClearance, bounds.center.z};
        // The surface under the centre may lie at any height within the bounds, so the ray crosses
        // them all: a mesh 3 high gets a ray of 3.4. The collider itself is asked here, not the
        // whole layer.
        return collider.Raycast(origin, kDown, 2 * bounds.extents.y + 2 * kProbeClearance).has_value();
    }
    // Other shapes have no probe and count as answering, so they are never rebuilt.
    return true;
}

}  // namespace

WorldCollider* WorldCollider::Of(const Collider* collider) {
    return collider ? collider->object().GetComponent<WorldCollider>() : nullptr;
}

void WorldCollider::OnEnable() {
    // Slots go round 0, 1, 2, 3 and back to 0, so neighbours in enabling order are checked in
    // different frames.
    spreadUpdateFrameIndex = spreadUpdateGlobalCount;
    spreadUpdateGlobalCount = (spreadUpdateGlobalCount + 1) % spreadUpdateFrameAmount;
}

void WorldCollider::FixedUpdate() {
    if (Time::frameCount() % spreadUpdateFrameAmount != spreadUpdateFrameIndex) return;
    // Either flag is enough; hazards, water and the like without one of them are not probed.
    if (!HasAny(_collisionFlags, CollisionFlag::Ground | CollisionFlag::Traversable)) return;
    Collider* collider = GetComponent<Collider>();
    // A disabled collider is not expected to answer, so it must not be rebuilt for its silence.
    if (!collider || !collider->enabled()) return;
    if (!Answers(*collider)) Recreate(*collider);
}

void WorldCollider::Recreate(Collider& lost) {
    lost.Rebuild();
    // Rounds to the nearest thousand for the log: 12600 is reported as 13000.
    const int roundedX = static_cast<int>(std::nearbyint(position().x / 1000) * 1000);
    Log::Warning("Recreated ground collider to avoid falling through ground. ({0} {1} in {2} x: {3})", lost.typeName(),
                 NameOfNearest(object(), typeid(LevelEntity*)), NameOfNearest(object(), typeid(LevelSegment*)),
                 roundedX);
}
