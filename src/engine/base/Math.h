#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

// x runs right, y up and z away from the camera. Angles are degrees; a positive turn about z takes +x toward +y.
// Vectors start as zero, quaternions and matrices as the identity.
using Vec2 = glm::vec2;
using Vec2i = glm::ivec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kLeft{-1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kDown{0, -1, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kBack{0, 0, -1};

/// The lower bound wins when the bounds cross.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    if (value > max) value = max;
    return value < min ? min : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}

/// 1 for zero.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
constexpr float InverseLerp(float a, float b, float value) {
    return a == b ? 0 : Clamp01((value - a) / (b - a));
}

/// Eases from a to b as t goes from 0 to 1.
constexpr float SmoothStep(float a, float b, float t) {
    t = Clamp01(t);
    return LerpUnclamped(a, b, t * t * (3 - 2 * t));
}

/// Halves go to the even neighbour.
inline float Round(float value) {
    return std::nearbyint(value);
}
/// These saturate, and give 0 for not-a-number.
int TruncateToInt(float value);
inline int RoundToInt(float value) {
    return TruncateToInt(Round(value));
}
inline int FloorToInt(float value) {
    return TruncateToInt(std::floor(value));
}
inline int CeilToInt(float value) {
    return TruncateToInt(std::ceil(value));
}

bool Approximately(float a, float b);
/// Wraps into 0..length, negative values too.
float Repeat(float value, float length);
float PingPong(float value, float length);
float MoveTowards(float from, float to, float maxStep);
/// The shortest turn, in -180..180.
float DeltaAngle(float from, float to);
/// Critically damped approach that takes about `smoothTime` seconds; the caller keeps `velocity` between calls.
float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime, float maxSpeed = kInfinity);
Vec3 SmoothDamp(Vec3 from, Vec3 to, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed = kInfinity);
/// Smooth noise in 0..1 with features about one unit wide.
float Noise(float x, float y);

inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float LengthSquared(Vec2 v) {
    return Dot(v, v);
}
inline float LengthSquared(Vec3 v) {
    return Dot(v, v);
}
inline float Length(Vec2 v) {
    return std::sqrt(Dot(v, v));
}
inline float Length(Vec3 v) {
    return std::sqrt(Dot(v, v));
}
float Distance(Vec2 a, Vec2 b);
float Distance(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
/// Zero for a vector too short to have a direction.
Vec2 Normalized(Vec2 v);
Vec3 Normalized(Vec3 v);
Vec3 ClampLength(Vec3 v, float maxLength);
Vec2 Lerp(Vec2 a, Vec2 b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t);
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t);
/// Turns the direction and blends the length.
Vec3 Slerp(Vec3 a, Vec3 b, float t);
Vec3 Project(Vec3 v, Vec3 onto);
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);
float Angle(Vec3 from, Vec3 to);
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
float SignedAngle(Vec2 from, Vec2 to);

/// Turns about z, then x, then y.
Quat Euler(Vec3 degrees);
Quat Euler(float x, float y, float z);
/// Each angle in 0..360.
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// Points +z along `forward`, with +y as near `up` as it can be.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat FromToRotation(Vec3 from, Vec3 to);
Quat Inverse(Quat rotation);
Quat Lerp(Quat a, Quat b, float t);
Quat Slerp(Quat a, Quat b, float t);
Quat SlerpUnclamped(Quat a, Quat b, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
float Angle(Quat a, Quat b);

Mat4 PoseMatrix(Vec3 position, Quat rotation, Vec3 scale);

/// A box along the axes. Its faces count as inside.
struct Bounds {
    Vec3 center;
    Vec3 extents;  ///< Half the size.

    static Bounds FromMinMax(Vec3 min, Vec3 max);

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }

    bool Contains(Vec3 point) const;
    bool Intersects(const Bounds& other) const;
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    /// The box around this one after it has been transformed.
    Bounds Transformed(const Mat4& matrix) const;
};

/// A rectangle from its lower left corner. Its upper and right edges are outside.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

struct Ray {
    Vec3 origin;
    Vec3 direction;  ///< Of unit length.

    Vec3 At(float distance) const { return origin + direction * distance; }
};

/// The points p with Dot(normal, p) + distance = 0.
struct Plane {
    Vec3 normal;
    float distance = 0;

    float DistanceTo(Vec3 point) const { return Dot(normal, point) + distance; }
    /// False when the ray runs along the plane or away from it.
    bool Raycast(const Ray& ray, float& hitDistance) const;
};
