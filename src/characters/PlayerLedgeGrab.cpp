#include "characters/PlayerLedgeGrab.h"

#include "characters/entities/WorldCollider.h"
#include "engine/physics/Physics.h"

REGISTER(PlayerLedgeGrab);

namespace {

/// The face is looked for this far under the top.
constexpr float kFaceDepth = 0.1f;
/// Anything this close in front of the face would be in the way.
constexpr float kClearance = 0.5f;

}  // namespace

std::optional<PlayerLedgeGrab::Ledge> PlayerLedgeGrab::CheckLedgeGrab() const {
    const Vec3 probeStart = object().TransformPoint(ledgeGrabOffset);
    const auto top = Physics::Raycast(probeStart, rotation() * kDown, ledgeGrabLength, kGroundLayers);
    const WorldCollider* ledge = top ? WorldCollider::Of(top->collider) : nullptr;
    if (!ledge || !ledge->HasFlag(CollisionFlag::LedgeGrabbable)) return std::nullopt;

    const float reach = ledgeGrabOffset.x + 1;
    const Vec3 p = top->point;
    const auto face = Physics::Raycast({p.x - reach, p.y - kFaceDepth, p.z}, kRight, reach, kGroundLayers);
    if (!face) return std::nullopt;
    const Vec3 q = face->point;
    // A ray that starts inside the ledge does not see the ledge, so this finds only what stands before the face.
    if (Physics::Raycast({q.x + kClearance, q.y, q.z}, -kRight, 1, kGroundLayers)) return std::nullopt;

    const Ledge found{position().y - p.y, SignedAngle(top->normal, kUp, Vec3(0, 0, -1))};
    if (found.heightDifference >= 0) return std::nullopt;
    return found;
}
