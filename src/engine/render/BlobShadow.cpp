#include "engine/render/BlobShadow.h"

#include "engine/physics/Physics.h"

REGISTER(BlobShadow);

namespace {

constexpr int kShadowSides = 16;
constexpr float kShadowCore = 0.55f;  ///< The share of the radius that is fully dark.
/// The look for ground starts this far up, because feet stand in it a little.
constexpr float kShadowHeadroom = 0.5f;
/// Clear of the bumps that a model has and its collider has not.
constexpr float kShadowLift = 0.07f;
constexpr float kSmallestShadow = 0.55f;
constexpr int kLedgeSteps = 4;

}  // namespace

Bounds BlobShadow::bounds() const {
    return {position() + kDown * (reach / 2), {radius, reach / 2 + radius, radius}};
}

void BlobShadow::Draw(DrawList& list, const View&) {
    const std::optional<CastHit> ground =
        Physics::Raycast(position() + kUp * kShadowHeadroom, kDown, reach + kShadowHeadroom, layers, Triggers::Ignore);
    if (!ground) return;

    const float height = Clamp01((ground->distance - kShadowHeadroom) / reach);
    const float size = radius * Lerp(1, kSmallestShadow, height) * std::min(std::abs(object().worldScale().y), 1.0f);
    const Color dark = color.WithAlpha(color.a * values.opacity() * (1 - height * height));
    const Vec3 center = ground->point + ground->normal * kShadowLift;
    const Vec3 along = Normalized(Cross(ground->normal, kForward)) * size;
    const Vec3 across = Cross(along, ground->normal);

    // It must not hang in the air past a ledge.
    const auto roomToward = [&](float side) {
        int steps = kLedgeSteps;
        while (steps > 0 && !HasGroundAt(center + along * (side * steps / kLedgeSteps))) --steps;
        return float(steps) / kLedgeSteps;
    };
    const float left = roomToward(-1), right = roomToward(1);

    std::array<DrawVertex, 2 * (kShadowSides + 1)> core, fringe;
    for (int side = 0; side <= kShadowSides; ++side) {
        const float angle = 2 * kPi * side / kShadowSides;
        const auto vertex = [&](float share, Color tint) {
            const float x = Clamp(std::cos(angle) * share, -left, right);
            return DrawVertex{.position = center + along * x + across * (std::sin(angle) * share), .color = tint};
        };
        core[2 * side] = vertex(0, dark);
        core[2 * side + 1] = fringe[2 * side] = vertex(kShadowCore, dark);
        fringe[2 * side + 1] = vertex(1, dark.WithAlpha(0));
    }
    list.AddStrip({}, core);
    list.AddStrip({}, fringe);
}

bool BlobShadow::HasGroundAt(Vec3 point) const {
    return Physics::Raycast(point + kUp * radius, kDown, 2 * radius, layers, Triggers::Ignore).has_value();
}
