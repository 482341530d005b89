/*
 * Builds and refines meshes whose triangles refer to shared vertices by index. JoinGrid makes
 * faces from vertices already added, without regard to which way they face, and Orient then turns
 * them to match the vertex normals. CutAlong hands SplitEdges a test, and SplitEdges has
 * AddSplitTriangle replace each triangle by its pieces. Splitting only appends vertices, so older
 * indices stay good until DropUnusedVertices renumbers them.
 */
#include "bake/model/Mesh.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace bake::model {
namespace {

constexpr uint32_t kNoVertex = ~0u;

/// `middles` holds the new vertex, if any, of the edge that starts at each corner.
void AddSplitTriangle(Mesh& mesh, Mesh::Triangle whole, std::array<uint32_t, 3> middles) {
    // An unsplit edge counts as -1, below any real length, so an unsplit edge comes out longest
    // only when none of the three is split.
    const auto length = [&](int edge) {
        if (middles[edge] == kNoVertex) return -1.0f;
        return glm::distance(mesh.vertices[whole.corners[edge]].position,
                             mesh.vertices[whole.corners[(edge + 1) % 3]].position);
    };
    const int first = std::ranges::max({0, 1, 2}, {}, length), second = (first + 1) % 3, third = (first + 2) % 3;
    if (middles[first] == kNoVertex) return mesh.triangles.push_back(whole);

    const auto& corners = whole.corners;
    // The cut runs from the new vertex to the opposite corner, and each half inherits one of the
    // other two edges with its middle. Each level uses up one middle, so the recursion ends; three
    // split edges give four triangles.
    AddSplitTriangle(mesh, {{corners[first], middles[first], corners[third]}, whole.coat},
                     {kNoVertex, kNoVertex, middles[third]});
    AddSplitTriangle(mesh, {{middles[first], corners[second], corners[third]}, whole.coat},
                     {kNoVertex, middles[second], kNoVertex});
}

}  // namespace

Extent Extent::Transformed(const Mat4& matrix) const {
    Extent result;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of `corner` choose max over min for x, y and z: corner 5 is max x, min y, max
        // z. The result encloses the turned box, so a unit cube turned 45 degrees about y becomes
        // about 1.41 wide.
        result.Add(TransformPoint(matrix, glm::mix(min, max, glm::bvec3(corner & 1, corner & 2, corner & 4))));
    }
    return result;
}

Pose::Pose(const Mat4& placement)
    : matrix(placement),
      inverse(glm::inverse(placement)),
      leastScale(std::min({glm::length(matrix[0]), glm::length(matrix[1]), glm::length(matrix[2])})) {}

// The grid must be the last vertices added, row by row. The modulo leads a ring's last column back
// to column 0, so 3 rows of 4 columns make 16 triangles as a ring and 12 when open.
void Mesh::JoinGrid(size_t rows, size_t columns, bool isRing) {
    const size_t first = vertices.size() - rows * columns;
    const auto at = [&](size_t row, size_t column) { return uint32_t(first + row * columns + column % columns); };
    for (size_t row = 0; row + 1 < rows; ++row) {
        for (size_t column = 0; column + !isRing < columns; ++column) {
            triangles.push_back({{at(row, column), at(row, column + 1), at(row + 1, column + 1)}});
            triangles.push_back({{at(row, column), at(row + 1, column + 1), at(row + 1, column)}});
        }
    }
}

void Mesh::Orient() {
    // The limit grows with the mesh: at 2 units long it is 2e-5 squared, or 4e-10, compared with
    // twice each triangle's area.
    const float leastArea = std::pow(extent().longest() * 1e-5f, 2.0f);
    std::erase_if(triangles, [&](const Triangle& triangle) { return glm::length(FaceNormal(triangle)) <= leastArea; });
    for (Triangle& triangle : triangles) {
        auto& [a, b, c] = triangle.corners;
        // The vertex normals must be set before this. Swapping two corners reverses the face
        // normal.
        const Vec3 outward = vertices[a].normal + vertices[b].normal + vertices[c].normal;
        if (glm::dot(FaceNormal(triangle), outward) < 0) std::swap(b, c);
    }
}

bool Mesh::SplitEdges(const EdgeTest& test) {
    const size_t countBefore = vertices.size();
    std::unordered_map<uint64_t, uint32_t> middles;
    const auto middle = [&](uint32_t from, uint32_t to) {
        if (from > to) std::swap(from, to);
        // The smaller index comes first in the key, so triangles that share an edge also share its
        // new vertex. A declined edge is remembered as kNoVertex and not tested again.
        const auto [entry, isNew] = middles.emplace(uint64_t(from) << 32 | to, kNoVertex);
        if (const std::optional<float> t = isNew ? test(from, to) : std::nullopt) {
            const Vertex a = vertices[from], b = vertices[to];
            entry->second = uint32_t(vertices.size());
            vertices.push_back({glm::mix(a.position, b.position, *t), Normalized(glm::mix(a.normal, b.normal, *t)),
                                glm::mix(a.along, b.along, *t)});
        }
        return entry->second;
    };
    // The old triangles are moved out first because AddSplitTriangle appends to the same list. The
    // test therefore sees only vertices that existed before the call, which lets CutAlong look
    // them up in `isInside`.
    for (const Triangle& triangle : std::exchange(triangles, {})) {
        const auto [a, b, c] = triangle.corners;
        AddSplitTriangle(*this, triangle, {middle(a, b), middle(b, c), middle(c, a)});
    }
    return vertices.size() > countBefore;
}

void Mesh::CutAlong(const std::function<float(Vec3)>& side) {
    constexpr int kHalvings = 14;
    std::vector<bool> isInside;
    for (const Vertex& vertex : vertices) isInside.push_back(side(vertex.position) < 0);
    SplitEdges([&](uint32_t from, uint32_t to) -> std::optional<float> {
        if (isInside[from] == isInside[to]) return std::nullopt;
        float t = 0.5f;
        for (int i = 0; i < kHalvings; ++i) {
            const bool isPast = (side(glm::mix(vertices[from].position, vertices[to].position, t)) < 0) == isInside[to];
            // Bisection with steps of 0.25, 0.125 and so on. For a crossing at 0.3, t goes 0.5,
            // 0.25, 0.375, 0.3125.
            t += std::ldexp(isPast ? -0.25f : 0.25f, -i);
        }
        return t;
    });
}

// Numbers vertices by first use: corners 5, 2, 5 become 0, 1, 0.
void Mesh::DropUnusedVertices() {
    std::vector<uint32_t> renamed(vertices.size(), kNoVertex);
    const std::vector<Vertex> all = std::exchange(vertices, {});
    for (Triangle& triangle : triangles) {
        for (uint32_t& corner : triangle.corners) {
            if (renamed[corner] == kNoVertex) {
                renamed[corner] = uint32_t(vertices.size());
                vertices.push_back(all[corner]);
            }
            corner = renamed[corner];
        }
    }
}

Vec3 Mesh::FaceNormal(const Triangle& triangle) const {
    const auto [a, b, c] = triangle.corners;
    return glm::cross(vertices[b].position - vertices[a].position, vertices[c].position - vertices[a].position);
}

Vec3 Mesh::Center(const Triangle& triangle) const {
    const auto [a, b, c] = triangle.corners;
    return (vertices[a].position + vertices[b].position + vertices[c].position) / 3.0f;
}

std::vector<Vec3> Mesh::MeanNormals() const {
    std::vector<Vec3> normals(vertices.size());
    for (const Triangle& triangle : triangles) {
        for (const uint32_t corner : triangle.corners) normals[corner] += FaceNormal(triangle);
    }
    // Vertices without faces, or whose faces cancel out, get kUp, since a zero vector has no
    // direction to normalize.
    for (Vec3& normal : normals) normal = glm::length(normal) > 0 ? glm::normalize(normal) : kUp;
    return normals;
}

Extent Mesh::extent() const {
    Extent result;
    for (const Vertex& vertex : vertices) result.Add(vertex.position);
    return result;
}

}  // namespace bake::model
