#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/base/Node.h"

namespace bake::model {

/// Points with a radius as their fourth number.
using Path = std::vector<Vec4>;
/// Points in a plane, anticlockwise.
using Outline = std::vector<Vec2>;

/// A list of `[x, y]`, `[x, y, z]` or `[x, y, z, radius]`; a missing radius is negative.
Path ReadPath(const Node& points);
/// A smooth curve through the points, in `steps` pieces from each to the next.
Path Spline(const Path& points, int steps, bool isClosed = false);
/// Keeps both ends, and only those points between that matter by more than the tolerance.
Path Thinned(const Path& path, float tolerance);
/// The point at a share of the path's length.
Vec4 PointAlong(const Path& path, float share);

/// How many straight pieces follow a circle within the tolerance.
int CircleSteps(float radius, float tolerance);

Outline SmoothOutline(const Outline& points, bool isClosed, float tolerance);
Outline RoundCorners(const Outline& points, bool isClosed, float radius, float tolerance);
/// Long edges count for more, which keeps flat sides flat beside a bevel.
std::vector<Vec2> OutwardNormals(const Outline& points, bool isClosed);
/// Negative inside. An open outline starts and ends on the y axis, which does not count as an edge.
float OutlineDistance(const Outline& points, bool isClosed, Vec2 point);
float SignedArea(const Outline& points);
std::vector<std::array<uint32_t, 3>> Triangulate(const Outline& points);

}  // namespace bake::model
