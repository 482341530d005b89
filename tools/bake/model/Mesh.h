#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/base/Math.h"

namespace bake::model {

/// The space that something takes up; empty at first.
struct Extent {
    Vec3 min{kInfinity}, max{-kInfinity};

    void Add(Vec3 point) { *this = {glm::min(min, point), glm::max(max, point)}; }
    void Add(const Extent& other) { *this = {glm::min(min, other.min), glm::max(max, other.max)}; }
    Extent Grown(float margin) const { return {min - margin, max + margin}; }
    Extent Transformed(const Mat4& matrix) const;

    Vec3 size() const { return max - min; }
    Vec3 center() const { return (min + max) / 2.0f; }
    float longest() const { return std::max({size().x, size().y, size().z}); }
    /// Negative inside, and never more than the distance to anything within.
    float DistanceTo(Vec3 point) const {
        const Vec3 outside = glm::max(min - point, point - max);
        return std::max({outside.x, outside.y, outside.z});
    }
};

inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) {
    return Vec3(matrix[0]) * point.x + Vec3(matrix[1]) * point.y + Vec3(matrix[2]) * point.z + Vec3(matrix[3]);
}

/// A placement that can carry a distance field.
struct Pose {
    Pose() = default;
    explicit Pose(const Mat4& placement);

    Mat4 matrix, inverse;
    float leastScale = 1;
};

/// The bare form of a piece, before colours and weights.
struct Mesh {
    struct Vertex {
        Vec3 position, normal;
        float along = 0;  ///< From a leaf's stalk, 0, to its tip, 1.
    };
    struct Triangle {
        std::array<uint32_t, 3> corners;  ///< The cross product of its first two edges points outward.
        int coat = -1;                    ///< Which paint covers it, if any.
    };
    /// Where to split the edge between two vertices, from 0 to 1, if at all.
    using EdgeTest = std::function<std::optional<float>(uint32_t from, uint32_t to)>;

    std::vector<Vertex> vertices;
    std::vector<Triangle> triangles;

    /// Joins the last `rows` times `columns` vertices into quads. A ring's last column joins its first.
    void JoinGrid(size_t rows, size_t columns, bool isRing);
    /// Winds every triangle to agree with its normals, and drops those without area.
    void Orient();
    /// Leaves no cracks. False if nothing was split.
    bool SplitEdges(const EdgeTest& test);
    /// Splits the edges on which the function changes sign, so that every triangle lies on one side.
    void CutAlong(const std::function<float(Vec3)>& side);
    void DropUnusedVertices();

    /// As long as twice the triangle's area.
    Vec3 FaceNormal(const Triangle& triangle) const;
    Vec3 Center(const Triangle& triangle) const;
    /// For each vertex, the mean direction of the faces around it, by area.
    std::vector<Vec3> MeanNormals() const;
    Extent extent() const;
};

}  // namespace bake::model
