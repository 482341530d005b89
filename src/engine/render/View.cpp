/*
 * Works out what a camera sees: its projection, its frustum planes, and the way between world
 * points and picture points. All of it rests on halfSpan, the picture's half size one unit ahead,
 * which grows in proportion to depth. Frame solves the same relation backwards to place the
 * camera.
 */
#include "engine/render/View.h"

#include <glm/gtc/matrix_transform.hpp>

Vec2 View::halfSpan() const {
    // With a field of 90 degrees and an aspect of 2, tan(45°) = 1 gives (2, 1).
    const float halfHeight = std::tan(fieldOfView * kDegToRad / 2);
    return {halfHeight * aspect, halfHeight};
}

Mat4 View::relativeViewProjection() const {
    return glm::perspectiveLH_NO(fieldOfView * kDegToRad, aspect, nearClip, farClip) *
           glm::mat4_cast(Inverse(rotation));
}

Frustum View::frustum() const {
    const Vec2 span = halfSpan();
    const auto plane = [&](Vec3 inward, float ahead) {
        // The left plane's (1, 0, span.x) is at right angles to the picture's left edge, where x =
        // -span.x * z.
        const Vec3 normal = rotation * Normalized(inward);
        return Plane{normal, -Dot(normal, position + forward() * ahead)};
    };
    return {plane({1, 0, span.x}, 0),  plane({-1, 0, span.x}, 0), plane({0, 1, span.y}, 0),
            plane({0, -1, span.y}, 0), plane(kForward, nearClip), plane(kBack, farClip)};
}

Vec3 View::WorldToViewport(Vec3 point) const {
    const Vec3 local = Inverse(rotation) * (point - position);
    // A point level with the camera has no place in the picture and would divide by 0.
    if (local.z == 0) return {};
    return {Vec2(local) / (halfSpan() * local.z) / 2.0f + 0.5f, local.z};
}

Vec3 View::ViewportToWorld(Vec3 point) const {
    return position + rotation * Vec3((Vec2(point) * 2.0f - 1.0f) * halfSpan() * point.z, point.z);
}

void View::Frame(std::span<const Vec3> points, float fill) {
    if (points.empty()) return;
    // Slides the four sides of the frustum in until each touches a point.
    const Vec2 span = halfSpan() * fill;
    const glm::mat3 toView = glm::mat3_cast(Inverse(rotation));
    Vec2 high(-kInfinity), low(kInfinity);
    float nearest = kInfinity, farthest = -kInfinity;
    for (const Vec3& point : points) {
        const Vec3 local = toView * (point - points[0]);
        // A camera at c and depth d sees x when |x - c| <= span * (z - d). So high is the least c
        // - span * d that serves every point, and low the greatest c + span * d.
        high = glm::max(high, Vec2(local) - span * local.z);
        low = glm::min(low, Vec2(local) + span * local.z);
        nearest = std::min(nearest, local.z);
        farthest = std::max(farthest, local.z);
    }
    // Points at x = -1 and 1 with a span of 0.5 give (-1 - 1) / 1 = -2: two units back.
    const Vec2 depths = (low - high) / (2.0f * span);
    // The least depth is the farthest back, so both directions fit and the nearest point stays
    // ahead, even when there is just one point.
    const float depth = std::min({depths.x, depths.y, nearest - 0.01f});
    position = points[0] + rotation * Vec3((low + high) / 2.0f, depth);
    nearClip = (nearest - depth) / 4;
    farClip = std::max(farClip, (farthest - depth) * 2);
}

bool Touches(const Frustum& frustum, const Bounds& bounds) {
    for (const Plane& plane : frustum) {
        const Vec3& n = plane.normal;
        const Vec3& e = bounds.extents;
        // How far the box reaches from its centre along the plane's normal.
        const float reach = std::abs(n.x) * e.x + std::abs(n.y) * e.y + std::abs(n.z) * e.z;
        // Written as a negation so that a NaN distance counts as outside.
        if (!(plane.DistanceTo(bounds.center) >= -reach)) return false;
    }
    return true;
}
