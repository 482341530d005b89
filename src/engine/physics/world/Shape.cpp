/*
 * Answers ray, sphere, closest-point and overlap queries for boxes, capsules and triangle meshes,
 * and cuts them at a depth z into the edges of a flat outline. The casts and point queries of
 * Shape carry the question into the shape's own space, leave it to a Local method and carry the
 * answer back; distances survive this because a pose only turns and shifts. Cut works in world
 * space instead. The tolerance for touching is added in the shared layer, so a Local method gets a
 * radius that already includes it.
 */
#include "engine/physics/world/Shape.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <LinearMath/btAabbUtil2.h>

#include <array>
#include <numbers>

namespace Physics {
namespace {

constexpr double kNegligible = 1e-9;
constexpr double kGraze = 1e-4;  // A ray this close along a face or an edge hits, so none slips through a seam.
constexpr int kRoundSides = 24;

/// Moves a sphere toward a convex solid, each time by as much as is sure to be free.
template <class Closest>
std::optional<ShapeHit> Approach(const Path& path, double radius, Closest closestPoint) {
    // Nearly grazing paths close in by ever smaller steps, so the number of steps is limited.
    constexpr int kMostAdvances = 64;
    constexpr double kArrived = 1e-7;
    double distance = 0;
    for (int i = 0; i < kMostAdvances && distance <= path.length; ++i) {
        const btVector3 center = path.At(distance);
        const btVector3 point = closestPoint(center);
        const double gap = center.distance(point);
        // With the center on the solid there is no direction between them, so the normal faces
        // back along the path.
        const btVector3 normal = gap > kNegligible ? (center - point) / gap : -path.direction;
        if (gap - radius < kArrived) return ShapeHit{distance, point, normal};
        const double closing = -normal.dot(path.direction);
        // The sphere moves alongside or away, and a convex solid cannot come nearer again.
        if (closing < kNegligible) break;
        // The solid lies wholly behind the plane through the closest point, so the sphere is free
        // up to that plane. With a gap of 3, a radius of 1 and half of each unit of travel closing
        // in, it advances (3 - 1) / 0.5 = 4.
        distance += (gap - radius) / closing;
    }
    return std::nullopt;
}

void KeepNearer(std::optional<ShapeHit>& nearest, const std::optional<ShapeHit>& hit) {
    if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
}

// Needs a triangle with area, which ForEachTriangle ensures for meshes. Corners running
// counterclockwise as seen from outside give an outward normal.
btVector3 FaceNormal(const btVector3* triangle) {
    return (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]).normalized();
}

btVector3 ClosestOnTriangle(const btVector3& point, const btVector3* triangle) {
    // One solver is reused as scratch space, so two calls must not overlap in time.
    static btVoronoiSimplexSolver solver;
    btSubSimplexClosestResult result;
    solver.closestPtPointTriangle(point, triangle[0], triangle[1], triangle[2], result);
    return result.m_closestPointOnSimplex;
}

bool AreTouching(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                 const btTransform& poseB) {
    btGjkEpaSolver2::sResults result;
    // Both shapes must be convex. The distance is measured between their cores without margins,
    // hence the margins in the comparison below; false means that the cores themselves overlap.
    const bool areCoresApart =
        btGjkEpaSolver2::Distance(static_cast<const btConvexShape*>(&a), poseA, static_cast<const btConvexShape*>(&b),
                                  poseB, btVector3(1, 0, 0), result);
    return !areCoresApart || result.distance <= a.getMargin() + b.getMargin() + kTouch;
}

void AddEdge(glm::dvec2 a, glm::dvec2 b, glm::dvec2 outward, std::vector<Edge>& edges) {
    // A face that looks straight along z has no outward direction within the plane, and leaves no
    // edge.
    if (glm::distance(a, b) < kGraze || glm::length(outward) < kGraze) return;
    // Every edge runs from left to right.
    if (a.x > b.x) std::swap(a, b);
    edges.push_back({a, b, glm::normalize(outward)});
}

/// Appends the line along which a convex face passes through depth `z`.
void CutFace(std::span<const btVector3> corners, const btVector3& normal, double z, std::vector<Edge>& edges) {
    std::array<glm::dvec2, 2> ends;
    size_t found = 0;
    for (size_t i = 0; i < corners.size() && found < ends.size(); ++i) {
        const btVector3& a = corners[i];
        const btVector3& b = corners[(i + 1) % corners.size()];
        // A corner exactly at z counts as below, so the rim is crossed either twice or not at all.
        // It also means that the two depths differ in the division: from -1 to 3, the plane z = 0
        // is crossed at 0.25.
        if ((a.z() > z) == (b.z() > z)) continue;
        const btVector3 crossing = a.lerp(b, (z - a.z()) / (b.z() - a.z()));
        ends[found++] = {crossing.x(), crossing.y()};
    }
    if (found == ends.size()) AddEdge(ends[0], ends[1], {normal.x(), normal.y()}, edges);
}

}  // namespace

// The two points may be any opposite corners, in any order.
Region Region::Around(const btVector3& from, const btVector3& to, double margin) {
    Region region{from, from};
    region.min.setMin(to);
    region.max.setMax(to);
    const btVector3 padding(margin, margin, margin);
    return {region.min - padding, region.max + padding};
}

bool Region::Touches(const Region& other) const {
    for (int axis = 0; axis < 3; ++axis) {
        if (!(min[axis] <= other.max[axis] + kTouch && other.min[axis] <= max[axis] + kTouch)) return false;
    }
    return true;
}

// Gives the upright box around the turned one, which may be roomier than what it holds.
Region Region::Transformed(const btTransform& transform) const {
    Region region;
    btTransformAabb(min, max, 0, transform, region.min, region.max);
    return region;
}

Path Path::Along(Vec3 origin, Vec3 direction, float length) {
    constexpr double kLongest = 1e6;
    const btVector3 toward = ToBullet(direction);
    // Written so that NaN fails too. Such a path stays at its origin, with length 0.
    if (!(toward.length() > kNegligible && length >= 0)) return {ToBullet(origin), {0, 0, 0}, 0};
    return {ToBullet(origin), toward.normalized(), std::min<double>(length, kLongest)};
}

std::optional<ShapeHit> Shape::Raycast(const Path& ray) const {
    // It starts a little early, so that a ray from the surface itself finds it whichever way its origin was rounded.
    auto hit = ToWorld(LocalRaycast(ToLocal({ray.At(-kTouch), ray.direction, ray.length + kTouch + kGraze})));
    // Takes the early start off again. A surface right at the origin is met after kTouch and
    // reported at 0, and one found in the extra stretch at the far end is reported at the ray's
    // length.
    if (hit) hit->distance = std::clamp(hit->distance - kTouch, 0.0, ray.length);
    return hit;
}

std::optional<ShapeHit> Shape::SphereCast(const Path& path, double radius) const {
    return ToWorld(LocalSphereCast(ToLocal(path), radius + kTouch));
}

btVector3 Shape::ClosestPoint(const btVector3& point) const {
    const btVector3 local = pose.invXform(point);
    // A mesh may have no triangle with area to offer, and then the point itself is the answer.
    return pose * LocalClosestPoint(local, BT_LARGE_FLOAT).value_or(local);
}

bool Shape::OverlapsSphere(const btVector3& center, double radius) const {
    const btVector3 local = pose.invXform(center);
    const std::optional<btVector3> closest = LocalClosestPoint(local, radius + kTouch);
    // The reach only narrows down which triangles are looked at, and boxes and capsules ignore it,
    // so the distance is still checked here.
    return closest && closest->distance(local) <= radius + kTouch;
}

// One of the two has to be convex, and the other does the testing. Two meshes never overlap.
bool Shape::Overlaps(const Shape& other) const {
    if (other.bullet().isConvex()) return OverlapsConvex(other);
    return bullet().isConvex() && other.OverlapsConvex(*this);
}

std::optional<ShapeHit> Shape::LocalSphereCast(const Path& path, double radius) const {
    // Right for convex shapes only, where a closest point always exists; a mesh goes triangle by
    // triangle instead.
    return Approach(path, radius, [this](const btVector3& point) { return *LocalClosestPoint(point, BT_LARGE_FLOAT); });
}

bool Shape::OverlapsConvex(const Shape& convex) const {
    return AreTouching(bullet(), pose, convex.bullet(), convex.pose);
}

Path Shape::ToLocal(const Path& path) const {
    // A vector times the matrix is turned by its transpose, which for a rotation is the inverse.
    return {pose.invXform(path.origin), path.direction * pose.getBasis(), path.length};
}

std::optional<ShapeHit> Shape::ToWorld(const std::optional<ShapeHit>& hit) const {
    if (!hit) return std::nullopt;
    return ShapeHit{hit->distance, pose * hit->point, pose.getBasis() * hit->normal};
}

void BoxShape::Resize(const btVector3& halfSize) {
    if (box && halfSize == half) return;
    half = halfSize;
    box.emplace(half);
}

void BoxShape::Cut(double z, const Region&, std::vector<Edge>& edges) const {
    const btMatrix3x3& basis = pose.getBasis();
    for (int axis = 0; axis < 3; ++axis) {
        // The two axes that span the face follow in a cycle: the x faces use y and z, the y faces
        // z and x.
        const btVector3 u = basis.getColumn((axis + 1) % 3) * half[(axis + 1) % 3];
        const btVector3 v = basis.getColumn((axis + 2) % 3) * half[(axis + 2) % 3];
        for (const double side : {-1.0, 1.0}) {
            const btVector3 normal = basis.getColumn(axis) * side;
            const btVector3 middle = pose.getOrigin() + normal * half[axis];
            // The corners must go round the rim, since CutFace joins each to the next.
            CutFace(std::array{middle - u - v, middle + u - v, middle + u + v, middle - u + v}, normal, z, edges);
        }
    }
}

// Between each pair of opposite faces the ray has a stretch; it hits if all three stretches share
// some part. With a half size of 1, a ray from x = -3 along +x through the middle enters at 2 and
// leaves just past 4, with the normal along -x.
std::optional<ShapeHit> BoxShape::LocalRaycast(const Path& ray) const {
    double enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    btVector3 normal(0, 0, 0);
    for (int axis = 0; axis < 3; ++axis) {
        const double speed = std::abs(ray.direction[axis]);
        if (speed < kNegligible) {
            // A ray parallel to these faces never crosses them, so it has to run between them from
            // the start.
            if (std::abs(ray.origin[axis]) > half[axis] + kGraze) return std::nullopt;
            continue;
        }
        const double toMiddle = -ray.origin[axis] / ray.direction[axis];
        // Only the exit is widened by kGraze. A ray along an edge still gets a hit that way, and
        // the reported distance stays exact.
        leave = std::min(leave, toMiddle + (half[axis] + kGraze) / speed);
        if (toMiddle - half[axis] / speed <= enter) continue;
        enter = toMiddle - half[axis] / speed;
        normal.setZero();
        normal[axis] = ray.direction[axis] < 0 ? 1 : -1;
    }
    // A negative entry means that the ray starts inside the box or beyond it, and neither counts
    // as a hit.
    if (enter < 0 || enter > std::min(leave, ray.length)) return std::nullopt;
    return ShapeHit{enter, ray.At(enter), normal};
}

// A point inside is its own closest point.
std::optional<btVector3> BoxShape::LocalClosestPoint(const btVector3& point, double) const {
    btVector3 closest = point;
    closest.setMax(-half);
    closest.setMin(half);
    return closest;
}

void CapsuleShape::Resize(double newRadius, double newHalfLength) {
    if (capsule && newRadius == radius && newHalfLength == halfLength) return;
    radius = newRadius;
    halfLength = newHalfLength;
    // Bullet's height is the distance between the centers of the end spheres, without the caps.
    capsule.emplace(radius, 2 * halfLength);
}

Region CapsuleShape::bounds() const {
    return Region::Around(pose * btVector3(0, -halfLength, 0), pose * btVector3(0, halfLength, 0), radius);
}

// The outline is drawn round the cuts of three spheres: the end ones, and the one between them nearest the plane.
void CapsuleShape::Cut(double z, const Region&, std::vector<Edge>& edges) const {
    const btVector3 a = pose * btVector3(0, -halfLength, 0), b = pose * btVector3(0, halfLength, 0);
    const double depth = b.z() - a.z();
    // For an axis that hardly changes depth either end will do, and the division by its depth is
    // avoided.
    const btVector3 nearest = std::abs(depth) < kGraze ? a : a.lerp(b, std::clamp((z - a.z()) / depth, 0.0, 1.0));
    if (std::abs(nearest.z() - z) >= radius) return;

    const auto outermost = [&](int side) {
        const double angle = 2 * std::numbers::pi * side / kRoundSides;
        const glm::dvec2 outward(std::cos(angle), std::sin(angle));
        std::optional<glm::dvec2> best;
        for (const btVector3& center : {nearest, a, b}) {
            // A sphere of radius 0.5 whose center is 0.3 off the plane is cut in a circle of
            // radius 0.4.
            const double radiusSquared = radius * radius - (center.z() - z) * (center.z() - z);
            if (radiusSquared < 0) continue;
            const glm::dvec2 point = glm::dvec2(center.x(), center.y()) + outward * std::sqrt(radiusSquared);
            if (!best || glm::dot(point - *best, outward) > 0) best = point;
        }
        // There is always a best point, because the check above made sure that the nearest sphere
        // reaches the plane.
        return *best;
    };
    glm::dvec2 from = outermost(0);
    for (int side = 1; side <= kRoundSides; ++side) {
        // The last side returns to exactly the first point, which closes the outline.
        const glm::dvec2 to = outermost(side % kRoundSides);
        // The outline runs counterclockwise, so outward is to the right of each side. Directions
        // that share a point give sides without length, and AddEdge drops them.
        AddEdge(from, to, {to.y - from.y, from.x - to.x}, edges);
        from = to;
    }
}

std::optional<ShapeHit> CapsuleShape::LocalRaycast(const Path& ray) const {
    // A ray from inside hits nothing, as with a box.
    if (ray.origin.distance(NearestOnAxis(ray.origin)) <= radius) return std::nullopt;
    auto hit = Approach(ray, radius, [this](const btVector3& point) { return NearestOnAxis(point); });
    // Approach measured against the axis and so reported a point on it. The ray's own point there
    // lies on the surface, and the normal already fits.
    if (hit) hit->point = ray.At(hit->distance);
    return hit;
}

std::optional<btVector3> CapsuleShape::LocalClosestPoint(const btVector3& point, double) const {
    const btVector3 onAxis = NearestOnAxis(point);
    const double distance = point.distance(onAxis);
    // With a radius of 1 and a point 4 from the axis, the surface is a quarter of the way out.
    return distance <= radius ? point : onAxis.lerp(point, radius / distance);
}

btVector3 CapsuleShape::NearestOnAxis(const btVector3& point) const {
    return {0, std::clamp(point.y(), -halfLength, halfLength), 0};
}

MeshShape::MeshShape(std::span<const Vec3> vertices, std::span<const int> indices, Vec3 scale)
    : corners(indices.begin(), indices.end()) {
    for (const Vec3& vertex : vertices) points.push_back(ToBullet(vertex * scale));
    // An odd number of negative scales turns the triangles inside out. Swapping two corners of
    // each turns their normals outward again.
    const bool isMirrored = scale.x * scale.y * scale.z < 0;
    for (size_t i = 0; isMirrored && i + 2 < corners.size(); i += 3) std::swap(corners[i], corners[i + 1]);

    // Bullet reads the corners and points in place without copying them, so neither vector may
    // change from here on. There must be at least one vertex.
    triangles.emplace(static_cast<int>(corners.size() / 3), corners.data(), static_cast<int>(3 * sizeof(int)),
                      static_cast<int>(points.size()), points[0].m_floats, static_cast<int>(sizeof(btVector3)));
    mesh.emplace(&*triangles, false);
}

// Bullet picks triangles by their bounds, so a visitor may get some that lie outside the region
// and has to measure for itself. Triangles without area are left out because they have no normal.
template <class Visit>
void MeshShape::ForEachTriangle(const Region& localRegion, Visit visit) const {
    struct Callback : btTriangleCallback {
        explicit Callback(Visit& visit) : visit(visit) {}
        void processTriangle(btVector3* triangle, int, int) override {
            const bool hasArea = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]).length() > kNegligible;
            if (hasArea) visit(triangle);
        }
        Visit& visit;
    } callback(visit);
    mesh->processAllTriangles(&callback, localRegion.min, localRegion.max);
}

Region MeshShape::bounds() const {
    return Region{mesh->getLocalAabbMin(), mesh->getLocalAabbMax()}.Transformed(pose);
}

void MeshShape::Cut(double z, const Region& region, std::vector<Edge>& edges) const {
    // The region goes into the mesh's space to choose triangles, and the chosen ones come back to
    // the world to be cut.
    ForEachTriangle(region.Transformed(pose.inverse()), [&](const btVector3* local) {
        const std::array triangle{pose * local[0], pose * local[1], pose * local[2]};
        CutFace(triangle, FaceNormal(triangle.data()), z, edges);
    });
}

std::optional<ShapeHit> MeshShape::LocalRaycast(const Path& ray) const {
    std::optional<ShapeHit> nearest;
    ForEachTriangle(ray.Swept(kGraze), [&](const btVector3* triangle) {
        const btVector3 normal = FaceNormal(triangle);
        const double closing = -normal.dot(ray.direction);
        // Only faces that look toward the ray stop it; it passes through a face from behind.
        if (closing < kNegligible) return;
        const double distance = normal.dot(ray.origin - triangle[0]) / closing;
        if (distance < 0 || distance > ray.length) return;
        const btVector3 point = ray.At(distance);
        // The point lies in the triangle's plane but perhaps outside its rim. The small allowance
        // closes the seam between neighbours.
        if (point.distance(ClosestOnTriangle(point, triangle)) < kGraze)
            KeepNearer(nearest, {{distance, point, normal}});
    });
    return nearest;
}

// Each triangle is a convex solid of its own to Approach, and unlike a ray the sphere is stopped
// from either side.
std::optional<ShapeHit> MeshShape::LocalSphereCast(const Path& path, double radius) const {
    std::optional<ShapeHit> nearest;
    ForEachTriangle(path.Swept(radius), [&](const btVector3* triangle) {
        const auto closestPoint = [triangle](const btVector3& point) { return ClosestOnTriangle(point, triangle); };
        KeepNearer(nearest, Approach(path, radius, closestPoint));
    });
    return nearest;
}

// Gives nothing when no triangle is near the reach. One picked by its bounds may still lie farther
// away than that.
std::optional<btVector3> MeshShape::LocalClosestPoint(const btVector3& point, double reach) const {
    std::optional<btVector3> closest;
    ForEachTriangle(Region::Around(point, point, reach), [&](const btVector3* triangle) {
        const btVector3 candidate = ClosestOnTriangle(point, triangle);
        if (!closest || candidate.distance2(point) < closest->distance2(point)) closest = candidate;
    });
    return closest;
}

bool MeshShape::OverlapsConvex(const Shape& convex) const {
    const Region local = convex.bounds().Transformed(pose.inverse());
    bool overlaps = false;
    ForEachTriangle(Region::Around(local.min, local.max, kTouch), [&](const btVector3* triangle) {
        btTriangleShape face(triangle[0], triangle[1], triangle[2]);
        // Bullet gives a new shape a margin of its own, which would thicken the face.
        face.setMargin(0);
        // The walk over the triangles cannot be stopped early, but after the first overlap the
        // costly test is skipped.
        overlaps = overlaps || AreTouching(face, pose, convex.bullet(), convex.pose);
    });
    return overlaps;
}

}  // namespace Physics
