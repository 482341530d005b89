/*
 * Implements the scalar, vector, rotation and box arithmetic without shared state; what must last
 * between calls, such as a damping velocity, belongs to the caller. Normalized returns exact zero
 * for a vector without a usable direction, and the rotation functions compare against that zero to
 * pick their fallbacks.
 */
#include "engine/base/Math.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr float kShortestDirection = 1e-5f;

Vec3 AnyPerpendicular(Vec3 direction) {
    // Switches to the y axis when the direction lies within about 26 degrees of z, where the cross
    // product would shrink toward zero.
    return Normalized(Cross(direction, std::abs(direction.z) < 0.9f ? kForward : kUp));
}

// Two hash bits choose one of four diagonal slopes for the lattice point; the result is that
// slope's dot product with the offset from the point.
float LatticeSlope(int x, int y, float dx, float dy) {
    uint32_t hash = static_cast<uint32_t>(x) * 0x9e3779b1u ^ static_cast<uint32_t>(y) * 0x85ebca77u;
    hash = (hash ^ hash >> 15) * 0x2c1b3c6du;
    return (hash >> 31 ? dx : -dx) + (hash >> 30 & 1 ? dy : -dy);
}

}  // namespace

int TruncateToInt(float value) {
    using Limits = std::numeric_limits<int>;
    // Clamps as double because float cannot hold the largest int exactly, and casting an
    // out-of-range value is undefined.
    return std::isnan(value) ? 0 : static_cast<int>(Clamp<double>(value, Limits::min(), Limits::max()));
}

bool Approximately(float a, float b) {
    // The equality test covers zeros and equal infinities. The tolerance is relative, so 0 and
    // 1e-9 do not match.
    return a == b || std::abs(b - a) < 1e-6f * std::max(std::abs(a), std::abs(b));
}

float Repeat(float value, float length) {
    // Flooring wraps negatives upward: -30 over 360 gives 330. The clamp catches rounding past
    // either end.
    return length == 0 ? 0 : Clamp(value - std::floor(value / length) * length, 0, length);
}

float PingPong(float value, float length) {
    // A triangle wave: with length 3, the value 5 gives 3 - |5 - 3| = 1.
    return length - std::abs(Repeat(value, length * 2) - length);
}

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

float DeltaAngle(float from, float to) {
    // From 10 to 350 this is 340, returned as -20; an exact half turn comes out as +180.
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (deltaTime <= 0) return from;
    // Also keeps an infinite maxSpeed from being multiplied by zero below, which would give
    // not-a-number.
    smoothTime = std::max(smoothTime, 1e-4f);
    const float stiffness = 2 / smoothTime;
    const float decay = std::exp(-stiffness * deltaTime);
    // Limits speed by pulling the target closer; `from - offset` below is that nearer target.
    const Vec3 offset = ClampLength(from - to, maxSpeed * smoothTime);
    // The exact solution of a critically damped spring over the step, not an approximation by
    // small increments.
    const Vec3 drift = (velocity + offset * stiffness) * deltaTime;
    velocity = (velocity - drift * stiffness) * decay;
    const Vec3 result = from - offset + (offset + drift) * decay;
    // Past the real target, the result snaps to it and the velocity is dropped, so it cannot swing
    // back.
    const bool overshot = Dot(to - from, result - to) > 0;
    if (overshot) velocity = {};
    return overshot ? to : result;
}

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    Vec3 velocity3{velocity, 0, 0};
    const Vec3 result = SmoothDamp(Vec3{from, 0, 0}, Vec3{to, 0, 0}, velocity3, smoothTime, deltaTime, maxSpeed);
    velocity = velocity3.x;
    return result.x;
}

float Noise(float x, float y) {
    constexpr int kPeriod = 1 << 16;
    const float dx = x - std::floor(x), dy = y - std::floor(y);
    // The mask wraps negatives too, as the period is a power of two: -1 becomes 65535.
    const int ix = FloorToInt(x) & (kPeriod - 1), iy = FloorToInt(y) & (kPeriod - 1);
    const int jx = (ix + 1) % kPeriod, jy = (iy + 1) % kPeriod;
    const float low = SmoothStep(LatticeSlope(ix, iy, dx, dy), LatticeSlope(jx, iy, dx - 1, dy), dx);
    const float high = SmoothStep(LatticeSlope(ix, jy, dx, dy - 1), LatticeSlope(jx, jy, dx - 1, dy - 1), dx);
    // Slopes vanish at their own lattice points, so whole coordinates always give 0.5.
    return Clamp01(0.5f + 0.5f * SmoothStep(low, high, dy));
}

float Distance(Vec2 a, Vec2 b) {
    return Length(b - a);
}
float Distance(Vec3 a, Vec3 b) {
    return Length(b - a);
}
Vec3 Cross(Vec3 a, Vec3 b) {
    return glm::cross(a, b);
}
Vec2 Normalized(Vec2 v) {
    return Normalized(Vec3(v, 0));
}

Vec3 Normalized(Vec3 v) {
    const float length = Length(v);
    // A length that is not-a-number fails this comparison and gives zero as well.
    return length > kShortestDirection ? v / length : Vec3{};
}

Vec3 ClampLength(Vec3 v, float maxLength) {
    return Length(v) > maxLength ? Normalized(v) * maxLength : v;
}
Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
    // Without two directions there is no turn to follow, so the blend is straight.
    if (Length(a) <= kShortestDirection || Length(b) <= kShortestDirection) return Lerp(a, b, t);
    return Slerp(Quat{}, FromToRotation(a, b), t) * Normalized(a) * Lerp(Length(a), Length(b), t);
}

Vec3 Project(Vec3 v, Vec3 onto) {
    // Makes the length of `onto` irrelevant. A zero `onto` projects to zero, so ProjectOnPlane
    // then returns its vector unchanged.
    const Vec3 direction = Normalized(onto);
    return direction * Dot(v, direction);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
    return v - Project(v, normal);
}
float Angle(Vec3 from, Vec3 to) {
    // Needs no unit vectors and stays accurate near 0 and 180. Adding 0.0f turns a negative zero
    // into a positive one, for which atan2 would otherwise answer 180.
    return std::atan2(Length(Cross(from, to)), Dot(from, to) + 0.0f) * kRadToDeg;
}
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}
float SignedAngle(Vec2 from, Vec2 to) {
    return SignedAngle(Vec3(from, 0), Vec3(to, 0), kForward);
}

Quat Euler(Vec3 degrees) {
    const Vec3 half = degrees * (kDegToRad / 2);
    const float sx = std::sin(half.x), sy = std::sin(half.y), sz = std::sin(half.z);
    const float cx = std::cos(half.x), cy = std::cos(half.y), cz = std::cos(half.z);
    // The product of the y, x and z turns written out, with w first.
    return {cx * cy * cz + sx * sy * sz, sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz,
            cx * cy * sz - sx * sy * cz};
}

Quat Euler(float x, float y, float z) {
    return Euler(Vec3{x, y, z});
}

Vec3 EulerAngles(Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // The horizontal length of the turned forward axis, which is column 2.
    const float level = std::hypot(m[2].x, m[2].z);
    Vec3 angles{std::atan2(-m[2].y, level), std::atan2(m[2].x, m[2].z), std::atan2(m[0].y, m[1].y)};
    // Looking straight up or down, y and z turn about the same axis: y takes it all.
    if (level < 1e-3f) angles = {angles.x, std::atan2(-m[0].z, m[0].x), 0};
    const auto wrap = [](float radians) {
        // Tiny negative angles become about 0 instead of nearly 360; -90 becomes 270.
        return radians > -1e-6f ? std::abs(radians) * kRadToDeg : radians * kRadToDeg + 360;
    };
    return {wrap(angles.x), wrap(angles.y), wrap(angles.z)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    axis = Normalized(axis);
    return axis == Vec3{} ? Quat{} : glm::angleAxis(degrees * kDegToRad, axis);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    const Vec3 right = Normalized(Cross(up, forward));
    // Reached when `up` is parallel to `forward` or either is zero; a zero `forward` ends as the
    // identity.
    if (right == Vec3{}) return FromToRotation(kForward, forward);
    return glm::quat_cast(glm::mat3(right, Cross(forward, right), forward));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    const Vec3 axis = Normalized(Cross(from, to));
    if (axis != Vec3{}) return AngleAxis(Angle(from, to), axis);
    // Parallel vectors have no cross product: opposite ones take a half turn about any
    // perpendicular, others need no turn.
    return Dot(from, to) < 0 ? AngleAxis(180, AnyPerpendicular(from)) : Quat{};
}

Quat Inverse(Quat rotation) {
    // The conjugate is the inverse only for a unit quaternion.
    return glm::conjugate(rotation);
}

Quat Lerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    // A quaternion and its negative are the same rotation, so flipping the sign takes the shorter
    // way.
    return glm::normalize(a * (1 - t) + b * (glm::dot(a, b) < 0 ? -t : t));
}

Quat Slerp(Quat a, Quat b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}
Quat SlerpUnclamped(Quat a, Quat b, float t) {
    return glm::normalize(glm::slerp(a, b, t));
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    // The zero test prevents a division by zero when maxDegrees is negative.
    return angle <= maxDegrees || angle == 0 ? to : SlerpUnclamped(from, to, maxDegrees / angle);
}

float Angle(Quat a, Quat b) {
    const Quat turn = Inverse(a) * b;
    return 2 * std::atan2(Length(Vec3{turn.x, turn.y, turn.z}), std::abs(turn.w)) * kRadToDeg;
}

Mat4 PoseMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Scaling the columns applies scale first, then rotation, then position.
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

Bounds Bounds::FromMinMax(Vec3 min, Vec3 max) {
    return {(min + max) / 2.0f, (max - min) / 2.0f};
}
bool Bounds::Contains(Vec3 point) const {
    return Intersects({point, {}});
}

bool Bounds::Intersects(const Bounds& other) const {
    return std::abs(center.x - other.center.x) <= extents.x + other.extents.x &&
           std::abs(center.y - other.center.y) <= extents.y + other.extents.y &&
           std::abs(center.z - other.center.z) <= extents.z + other.extents.z;
}

// A default Bounds already holds the origin, so start from the first point to enclose only a set
// of points.
void Bounds::Encapsulate(Vec3 point) {
    Encapsulate(Bounds{point, {}});
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    Bounds result{Vec3(matrix[3]), {}};
    Vec3 offset;
    for (int axis = 0; axis < 3; ++axis) {
        offset += Vec3(matrix[axis]) * center[axis];
        // Absolute values keep the axes from cancelling: a quarter turn about z makes extents (2,
        // 1, 1) into (1, 2, 1). The matrix's last row is not read.
        result.extents += glm::abs(Vec3(matrix[axis])) * extents[axis];
    }
    result.center += offset;
    return result;
}

bool Plane::Raycast(const Ray& ray, float& hitDistance) const {
    const float approach = Dot(ray.direction, normal);
    const bool parallel = std::abs(approach) < std::numeric_limits<float>::epsilon();
    // Solves the plane equation along the ray: from height 5 straight down to y = 0, -5 / -1 = 5.
    // A start on the plane gives 0 and counts as a miss.
    hitDistance = parallel ? 0 : -DistanceTo(ray.origin) / approach;
    return hitDistance > 0;
}
