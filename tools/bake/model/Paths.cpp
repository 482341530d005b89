/*
 * Works on paths in space, whose fourth number travels along with the position, and on flat
 * outlines. Spline makes dense curves and Thinned removes the points that add little;
 * SmoothOutline chains the two. The outline functions take neighbours by wrapping indices round
 * when closed. OutwardNormals and Triangulate rely on anticlockwise order, which the sign of
 * SignedArea reveals.
 */
#include "bake/model/Paths.h"

#include <algorithm>
#include <numeric>

namespace bake::model {
namespace {

// Positive when b lies anticlockwise of a.
float Wedge(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

template <class Point>
float DistanceToSegment(Point point, Point from, Point to) {
    const Point edge = to - from;
    // The floor of 1e-12 avoids dividing by zero when both ends coincide, as they do in a closed
    // path; the result is then the distance to that point.
    const float t = glm::clamp(glm::dot(point - from, edge) / std::max(glm::dot(edge, edge), 1e-12f), 0.0f, 1.0f);
    return glm::distance(point, from + edge * t);
}

/// Adds all of the stretch that matters but its first point.
void AddThinned(Path& kept, std::span<const Vec4> stretch, float tolerance) {
    // Measured over all four numbers, so a point where only the radius changes can be kept too.
    const auto error = [&](Vec4 point) { return DistanceToSegment(point, stretch.front(), stretch.back()); };
    const size_t worst = std::ranges::max_element(stretch, {}, error) - stretch.begin();
    // If the worst point is an end, splitting there would recurse on the same stretch for ever.
    if (worst == 0 || worst + 1 == stretch.size() || error(stretch[worst]) <= tolerance) {
        return kept.push_back(stretch.back());
    }
    // Both halves include the worst point, but it is added once, as the last point of the first
    // half.
    AddThinned(kept, stretch.first(worst + 1), tolerance);
    AddThinned(kept, stretch.subspan(worst), tolerance);
}

void AddRoundCorner(Outline& rounded, Vec2 before, Vec2 corner, Vec2 after, float radius, float tolerance) {
    const Vec2 back = Normalized(before - corner), on = Normalized(after - corner);
    // Half the angle between the two edges, so 45 degrees at a square corner, where the cut below
    // equals the radius.
    const float halfAngle = std::acos(glm::clamp(glm::dot(back, on), -1.0f, 1.0f)) / 2;
    const float turn = kPi - 2 * halfAngle;
    if (turn < 0.05f) return rounded.push_back(corner);

    // A sharp tip would lose most of its length to the full radius.
    const float cut = std::min({radius / std::tan(halfAngle), radius * 2, Distance(before, corner) * 0.499f,
                                Distance(after, corner) * 0.499f});
    // The corner gets its share of a full circle's steps: radius 1 and tolerance 0.01 give 23, so
    // a square corner takes 5.75, rounded to 6.
    const int steps = std::max(1, RoundToInt(float(CircleSteps(radius, tolerance)) * turn / (2 * kPi)));
    for (int step = 0; step <= steps; ++step) {
        // With this weight on its middle point, a quadratic curve is an arc of a circle.
        const float t = float(step) / float(steps), s = 1 - t, weight = 2 * s * t * std::sin(halfAngle);
        rounded.push_back(corner + (back * s * s + on * t * t) * cut / (s * s + weight + t * t));
    }
}

}  // namespace

Path ReadPath(const Node& points) {
    Path path;
    for (const Node& point : points.items()) {
        if (!point.isList()) point.Fail("expected a point such as [0, 1, 0]");
        path.push_back(point.size() == 4 ? point.AsVec4() : Vec4(point.AsVec3(), -1));
    }
    if (path.size() < 2) points.Fail("expected at least two points");
    return path;
}

// A cubic Hermite curve that passes through each given point. With 8 steps, 4 points give 25
// points when open and 33 when closed, the last repeating the first.
Path Spline(const Path& points, int steps, bool isClosed) {
    const int count = int(points.size());
    // Clamping makes the length beyond an open end 0, so the end slope is simply the step to its
    // neighbour.
    const auto at = [&](int i) { return points[isClosed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
    // Each slope is shared out by the lengths on its two sides, so uneven spacing makes no loops.
    const auto slope = [&](int i, int span) {
        const auto length = [&](int from) { return glm::distance(Vec3(at(from)), Vec3(at(from + 1))); };
        return (at(i + 1) - at(i - 1)) * length(span) / std::max(length(i - 1) + length(i), 1e-9f);
    };
    Path curve;
    for (int span = 0; span < count - !isClosed; ++span) {
        for (int step = 0; step < steps; ++step) {
            const float t = float(step) / float(steps), s = 1 - t;
            curve.push_back(glm::mix(at(span), at(span + 1), t * t * (3 - 2 * t)) +
                            (slope(span, span) * s - slope(span + 1, span) * t) * s * t);
        }
    }
    curve.push_back(isClosed ? points.front() : points.back());
    return curve;
}

Path Thinned(const Path& path, float tolerance) {
    Path kept{path.front()};
    AddThinned(kept, path, tolerance);
    return kept;
}

Vec4 PointAlong(const Path& path, float share) {
    const auto length = [&](size_t i) { return glm::distance(Vec3(path[i]), Vec3(path[i + 1])); };
    float left = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) left += length(i) * Clamp01(share);
    for (size_t i = 0; i + 1 < path.size(); left -= length(i++)) {
        // The strict comparison skips pieces of no length, which would divide by zero.
        if (left < length(i)) return glm::mix(path[i], path[i + 1], left / length(i));
    }
    return path.back();
}

int CircleSteps(float radius, float tolerance) {
    // A circle cut into n pieces strays by about radius * (pi / n)² / 2, solved here for n. Above
    // 64 pieces the cap wins over the tolerance.
    return std::clamp(CeilToInt(kPi * std::sqrt(radius / (2 * tolerance))), 3, 64);
}

Outline SmoothOutline(const Outline& points, bool isClosed, float tolerance) {
    constexpr int kSteps = 12;
    Path path;
    for (const Vec2& point : points) path.emplace_back(point, 0, 0);
    Outline smooth;
    for (const Vec4& point : Thinned(Spline(path, kSteps, isClosed), tolerance)) smooth.emplace_back(point);
    // Spline closed the loop by repeating the first point.
    if (isClosed) smooth.pop_back();
    return smooth;
}

Outline RoundCorners(const Outline& points, bool isClosed, float radius, float tolerance) {
    const size_t count = points.size();
    Outline rounded;
    for (size_t i = 0; i < count; ++i) {
        if (!isClosed && (i == 0 || i + 1 == count)) {
            rounded.push_back(points[i]);
        } else {
            AddRoundCorner(rounded, points[(i + count - 1) % count], points[i], points[(i + 1) % count], radius,
                           tolerance);
        }
    }
    return rounded;
}

std::vector<Vec2> OutwardNormals(const Outline& points, bool isClosed) {
    const size_t count = points.size();
    std::vector<Vec2> normals(count);
    for (size_t i = 0; i + !isClosed < count; ++i) {
        const Vec2 edge = points[(i + 1) % count] - points[i];
        // The edge turned clockwise, which points out of an anticlockwise outline: a bottom edge
        // (1, 0) gives (0, -1). It keeps the edge's length as its weight.
        normals[i] += Vec2(edge.y, -edge.x);
        normals[(i + 1) % count] += Vec2(edge.y, -edge.x);
    }
    for (Vec2& normal : normals) normal = Normalized(normal);
    return normals;
}

float OutlineDistance(const Outline& points, bool isClosed, Vec2 point) {
    float nearest = kInfinity;
    bool isInside = false;
    // A closed outline starts with the edge from its last point to its first, an open one with the
    // edge from point 0 to 1.
    for (size_t i = !isClosed, before = isClosed ? points.size() - 1 : 0; i < points.size(); before = i++) {
        const Vec2 from = points[before], to = points[i];
        nearest = std::min(nearest, DistanceToSegment(point, from, to));
        // Counts the edges crossed by a ray towards +x; an odd count means inside. Treating a
        // point at exactly this height as below makes a corner shared by two rising edges count
        // once.
        if ((from.y > point.y) != (to.y > point.y) && (Wedge(to - from, point - from) > 0) == (to.y > from.y)) {
            isInside = !isInside;
        }
    }
    return isInside ? -nearest : nearest;
}

float SignedArea(const Outline& points) {
    float twice = 0;
    for (size_t i = 0; i < points.size(); ++i) twice += Wedge(points[i], points[(i + 1) % points.size()]);
    return twice / 2;
}

// Clips one ear at a time, so 5 points give 3 triangles and fewer than 3 give none. Each round
// costs every remaining corner against every remaining point, so time grows with the cube of the
// count.
std::vector<std::array<uint32_t, 3>> Triangulate(const Outline& points) {
    std::vector<uint32_t> left(points.size());
    std::iota(left.begin(), left.end(), 0);
    const auto earAt = [&](size_t i) {
        return std::array{left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
    };
    // The ear with the shortest cut goes first, which makes plump triangles.
    const auto cost = [&](size_t i) {
        const Vec2 a = points[earAt(i)[0]], b = points[earAt(i)[1]], c = points[earAt(i)[2]];
        const bool holdsAnother = std::ranges::any_of(left, [&](uint32_t other) {
            const Vec2 p = points[other];
            return Wedge(b - a, p - a) > 0 && Wedge(c - b, p - b) > 0 && Wedge(a - c, p - c) > 0;
        });
        // Reflex corners and ears that hold another point cost infinity. If all do, the first is
        // still clipped, so the loop ends.
        return holdsAnother || Wedge(b - a, c - b) < 0 ? kInfinity : glm::distance(a, c);
    };
    std::vector<std::array<uint32_t, 3>> triangles;
    while (left.size() >= 3) {
        std::vector<float> costs;
        for (size_t i = 0; i < left.size(); ++i) costs.push_back(cost(i));
        const auto best = std::ranges::min_element(costs) - costs.begin();
        triangles.push_back(earAt(best));
        left.erase(left.begin() + best);
    }
    return triangles;
}

}  // namespace bake::model
