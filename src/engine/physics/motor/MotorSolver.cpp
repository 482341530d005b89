#include "engine/physics/motor/MotorSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Physics {
namespace {

constexpr double kLongestStride = 0.25;
constexpr double kMostStrides = 512;
constexpr double kHeadGrace = 0.2;  // A face that overlaps only this much of the head is ducked under.
constexpr double kUpright = 1e-4;   // A smaller part of a normal is rounding.
// The stretch in front of a face in which ground is looked for. It spans a sloppy seam and stops short of the face.
constexpr double kApproachNear = 0.02;
constexpr double kApproachFar = 0.2;

bool IsFloor(const Edge& edge) {
    return edge.normal.y * MotorSolver::kMaxGradient >= std::abs(edge.normal.x);
}

bool IsCeiling(const Edge& edge) {
    return -edge.normal.y * MotorSolver::kMaxGradient >= std::abs(edge.normal.x);
}

bool BearsWeight(const Edge& edge) {
    return edge.stopsVertical && IsFloor(edge);
}

/// The heights of an edge at both ends of the part of it between two x, lowest first.
std::optional<std::pair<double, double>> HeightsBetween(const Edge& edge, double x0, double x1) {
    const double left = std::max(edge.left.x, std::min(x0, x1));
    const double right = std::min(edge.right.x, std::max(x0, x1));
    if (left > right) return std::nullopt;
    const double a = edge.HeightAt(left), b = edge.HeightAt(right);
    return std::pair(std::min(a, b), std::max(a, b));
}

}  // namespace

std::optional<MotorSolver::Bump> MotorSolver::Move(Stance& stance, glm::dvec2 displacement) const {
    const double longest = std::max(std::abs(displacement.x), std::abs(displacement.y));
    const double count = std::clamp(std::ceil(longest / kLongestStride), 1.0, kMostStrides);
    const double side = displacement.x < 0 ? -1 : 1;
    const double startX = stance.feet.x;

    std::optional<Bump> firstBump;
    for (int i = 0; i < count; ++i) {
        glm::dvec2 stride = displacement / count;
        const std::optional<Bump> bump = stride.x != 0 ? NearestWall(stance, side) : std::nullopt;
        if (bump && bump->distance < std::abs(stride.x)) {
            stride.x = side * std::max(bump->distance, 0.0);
            if (!firstBump) firstBump = Bump{bump->wall, bump->point, std::abs(stance.feet.x + stride.x - startX)};
        }
        Stride(stance, stride);
    }
    return firstBump;
}

void MotorSolver::Stride(Stance& stance, glm::dvec2 stride) const {
    glm::dvec2 to = stance.feet + stride;
    if (!stance.ground) to.y = std::min(to.y, HighestFeetUnderCeilings(stance.feet, to.x));

    const Footing footing = FindFooting(stance, to);
    if (!footing.edge) {
        stance = {to};
        SlideOffSteepFaces(stance, stride.y);
        return;
    }
    // A level or rising move is lifted by a ramp but does not land on it.
    if (stance.ground || stride.y < 0) stance.ground = *footing.edge;
    stance.feet = {to.x, footing.height};
}

MotorSolver::Footing MotorSolver::FindFooting(const Stance& from, glm::dvec2 to) const {
    Footing middle, farBelow;
    for (const Edge& edge : edges) {
        if (!BearsWeight(edge) || !edge.Covers(to.x)) continue;
        const Footing footing{&edge, edge.HeightAt(to.x)};
        Footing& best = CanReach(from, to, footing) ? middle : farBelow;
        if (&best == &farBelow && footing.height > to.y) continue;
        if (!best.edge || footing.height > best.height) best = footing;
    }
    if (middle.edge || (!from.ground && to.y >= from.feet.y)) return middle;

    Footing corner;
    for (const Edge& edge : edges) {
        const double x = std::clamp(to.x, edge.left.x, edge.right.x);
        if (!BearsWeight(edge) || x == to.x || std::abs(x - to.x) > box.halfWidth) continue;
        const Footing footing{&edge, edge.HeightAt(x)};
        const bool isSameSlope = farBelow.edge && footing.height < farBelow.edge->HeightAt(x) + kStepHeight;
        if (isSameSlope || !CanReach(from, to, footing)) continue;
        if (!corner.edge || footing.height > corner.height) corner = footing;
    }
    return corner;
}

bool MotorSolver::CanReach(const Stance& from, glm::dvec2 to, Footing footing) const {
    const Edge& edge = *footing.edge;
    const double run = to.x - from.feet.x;
    const double alongNew = run * edge.gradient();
    const double alongOld = from.ground ? run * from.ground->gradient() : 0;

    // A one-way platform takes only feet that were above it, or that walk onto its end.
    const bool mayStepUp = !edge.isOneWay || (from.ground && !edge.Covers(from.feet.x));
    const double climb = std::max({alongNew, alongOld, 0.0}) + edge.recentRise + (mayStepUp ? kStepHeight : box.skin);
    if (footing.height > from.feet.y + climb) return false;
    if (!from.ground) return footing.height >= to.y;

    const double drop = box.followsSlopesDown ? kStepHeight - std::min({alongNew, alongOld, 0.0}) : box.skin;
    return footing.height >= from.feet.y - drop;
}

double MotorSolver::HighestFeetUnderCeilings(glm::dvec2 from, double toX) const {
    double highest = std::numeric_limits<double>::infinity();
    for (const Edge& edge : edges) {
        if (edge.isOneWay || !edge.stopsVertical || !IsCeiling(edge)) continue;
        const auto heights = HeightsBetween(edge, toX - box.halfWidth, toX + box.halfWidth);
        if (!heights) continue;
        const double feet = heights->first - box.height;
        const double duck = kHeadGrace + std::abs((toX - from.x) * edge.gradient());
        if (feet >= from.y - duck) highest = std::min(highest, feet);
    }
    return highest;
}

void MotorSolver::SlideOffSteepFaces(Stance& stance, double fall) const {
    for (const Edge& edge : edges) {
        const bool isMovedInto = std::abs(edge.normal.y) > kUpright && edge.normal.y * fall < 0;
        if (!isMovedInto || !edge.stopsHorizontal || edge.isOneWay || IsFloor(edge) || IsCeiling(edge)) continue;
        const double side = edge.normal.x < 0 ? 1 : -1;
        const std::optional<Bump> bump = Clearance(stance, edge, side);
        // Only the overlap that this stride made is undone, so a body that is already deep inside is not popped out.
        const double madeNow = std::abs(fall / edge.gradient()) + box.skin;
        if (bump && bump->distance < 0 && bump->distance >= -madeNow) stance.feet.x += side * bump->distance;
    }
}

std::optional<MotorSolver::Bump> MotorSolver::NearestWall(const Stance& stance, double side) const {
    std::optional<Bump> nearest;
    for (const Edge& edge : edges) {
        if (edge.normal.x * side > -kUpright || !edge.stopsHorizontal || edge.isOneWay || IsFloor(edge)) continue;
        // In the air a sloping ceiling pushes the body down instead.
        if (!stance.ground && IsCeiling(edge)) continue;
        const std::optional<Bump> bump = Clearance(stance, edge, side);
        if (bump && (!nearest || bump->distance < nearest->distance)) nearest = bump;
    }
    return nearest;
}

std::optional<MotorSolver::Bump> MotorSolver::Clearance(const Stance& stance, const Edge& edge, double side) const {
    const double low = std::max(std::min(edge.left.y, edge.right.y), stance.feet.y + kStepHeight);
    const double high = std::min(std::max(edge.left.y, edge.right.y), stance.feet.y + box.height - kHeadGrace);
    if (low >= high) return std::nullopt;

    // The part of the edge between knee and brow is nearest at one of its ends.
    const double y = edge.normal.y >= 0 ? low : high;
    const double x = glm::mix(edge.left.x, edge.right.x, (y - edge.left.y) / (edge.right.y - edge.left.y));
    const double ahead = (x - stance.feet.x) * side;
    if (ahead <= 0 || IsLevelWithGround(stance, edge, side)) return std::nullopt;
    return Bump{&edge, {x, y}, ahead - box.halfWidth - box.skin};
}

// Up a slope, the sides of the pieces ahead are higher than the feet, but the ground gets to their top before we do.
bool MotorSolver::IsLevelWithGround(const Stance& stance, const Edge& face, double side) const {
    const glm::dvec2 top = face.left.y > face.right.y ? face.left : face.right;
    const double reach = stance.feet.y + kStepHeight + std::abs(top.x - stance.feet.x) * kMaxGradient;
    return std::ranges::any_of(edges, [&](const Edge& edge) {
        if (!BearsWeight(edge)) return false;
        if (edge.isOneWay && edge.HeightAt(stance.feet.x) > stance.feet.y + kStepHeight) return false;
        const auto heights = HeightsBetween(edge, top.x - side * kApproachFar, top.x - side * kApproachNear);
        return heights && heights->first <= reach && top.y <= heights->second + kStepHeight;
    });
}

}  // namespace Physics
