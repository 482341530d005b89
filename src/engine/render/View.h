#pragma once

#include <array>
#include <span>

#include "engine/base/Math.h"

/// Left, right, bottom, top, near, far; the normals point inward.
using Frustum = std::array<Plane, 6>;

/// A place to look from, and a lens.
struct View {
    Vec3 position;
    Quat rotation;
    float fieldOfView = 30;  ///< Degrees, from bottom to top.
    float aspect = 1;
    float nearClip = 1;
    float farClip = 1000;

    Vec3 right() const { return rotation * kRight; }
    Vec3 up() const { return rotation * kUp; }
    Vec3 forward() const { return rotation * kForward; }
    /// Half the picture's width and height, one unit ahead.
    Vec2 halfSpan() const;

    /// Takes points given relative to `position`, which keeps them exact far from the origin.
    Mat4 relativeViewProjection() const;
    Frustum frustum() const;
    /// x and y run from 0 to 1 across the picture; z is the distance ahead.
    Vec3 WorldToViewport(Vec3 point) const;
    Vec3 ViewportToWorld(Vec3 point) const;

    /// Moves, without turning, to where the points fill the share `fill` of the picture.
    void Frame(std::span<const Vec3> points, float fill);
};

bool Touches(const Frustum& frustum, const Bounds& bounds);
