/*
 * Turns a distance field, negative inside, into a triangle mesh. Contour picks a spacing, samples
 * the field in a Lattice, draws a surface net through the sign changes, cuts the mesh at the
 * span's ends and simplifies it, then pulls the vertices back onto the field and gives them
 * normals. The lattice lies on multiples of the spacing rather than on the field's corner, so two
 * fields with the same spacing are sampled at the same points, which the matching of cut edges
 * rests on.
 */
#include "bake/model/Contour.h"

#include <meshoptimizer.h>

#include <bit>
#include <map>
#include <unordered_map>

namespace bake::model {
namespace {

using Cell = glm::ivec3;

/// Cells along a field's longest side.
constexpr float kUsualCells = 48, kMostCells = 150;
/// Vertices of a cut edge are merged in squares of this many cells.
constexpr float kSeamCells = 3;

float ChooseCell(const Field& field, const ContourOptions& options) {
    const float longest = field.extent().longest();
    if (options.cell > 0) return std::max(options.cell, longest / (3 * kMostCells));
    float cell = longest / kUsualCells;
    // With a longest side of 4.8 the usual cell is 0.1; a shape 0.1 thin at scale 1 lowers it to
    // 0.06, and the floor is 4.8 / 150 = 0.032.
    for (const Shape& shape : field.shapes) cell = std::min(cell, shape.solid->thinness * shape.pose.leastScale * 0.6f);
    if (field.hollow > 0) cell = std::min(cell, field.hollow * 0.4f);
    return std::max(cell, longest / kMostCells);
}

/// A field sampled at the multiples of a spacing.
class Lattice {
public:
    // Leaves a margin of samples around the extent: for spacing 0.5 and an extent from 0.25 to 1,
    // `first` is -1 and `count` is 5, so samples run from -0.5 to 1.5. The cube handed to Sample
    // has a power of two as its side, so that halving ends at exactly 1.
    Lattice(const Field& field, const Extent& extent, float cellSize)
        : spacing(cellSize),
          first(Cell(glm::floor(extent.min / spacing)) - 1),
          count(Cell(glm::ceil(extent.max / spacing)) + 2 - first),
          values(size_t(count.x) * count.y * count.z) {
        Sample(field, Cell(0), std::bit_ceil(unsigned(std::max({count.x, count.y, count.z}))));
    }

    // A lattice edge whose ends differ in sign becomes a quad between the vertices of the four
    // cells around it. Cells hand out their vertex through `vertexOf`, so neighbouring quads share
    // it and the mesh stays connected.
    Mesh Net() const {
        Mesh mesh;
        std::unordered_map<size_t, uint32_t> vertexOf;
        const auto vertex = [&](Cell cell) {
            const auto [entry, isNew] = vertexOf.emplace(Index(cell), uint32_t(mesh.vertices.size()));
            if (isNew) mesh.vertices.push_back({Crossing(cell)});
            return entry->second;
        };
        for (const Cell& at : nearSurface) {
            // The cells around an edge reach one sample down and one up, so samples on the border
            // would index outside the lattice.
            if (glm::any(glm::equal(at, Cell(0))) || glm::any(glm::equal(at, count - 1))) continue;
            for (int axis = 0; axis < 3; ++axis) {
                const bool isInside = values[Index(at)] < 0;
                if (isInside == (values[Index(at + Unit(axis))] < 0)) continue;
                // Swapping u and v with the sign turns the triangles over, so that their front
                // follows the way out of the solid.
                const Cell u = Unit((axis + (isInside ? 1 : 2)) % 3), v = Unit((axis + (isInside ? 2 : 1)) % 3);
                const uint32_t a = vertex(at - u - v), b = vertex(at - v), c = vertex(at), d = vertex(at - u);
                mesh.triangles.push_back({{a, b, c}});
                mesh.triangles.push_back({{a, c, d}});
            }
        }
        return mesh;
    }

private:
    static Cell Unit(int axis) { return {axis == 0, axis == 1, axis == 2}; }
    size_t Index(Cell cell) const { return (size_t(cell.z) * count.y + cell.y) * count.x + cell.x; }
    Vec3 Position(Vec3 cell) const { return (Vec3(first) + cell) * spacing; }

    /// Fills a cube of samples, with one value if the surface is nowhere near.
    void Sample(const Field& field, Cell from, int size) {
        constexpr float kSteepest = 1.5f;  ///< Noise and squashed balls are not true distances.
        if (glm::any(glm::greaterThanEqual(from, count))) return;
        const float middle = float(size - 1) / 2;
        const float distance = field.Distance(Position(Vec3(from) + middle));
        // The distance to the farthest sample plus one cell, times the steepness: for size 8 and
        // spacing 0.1, (3.5 * 1.73 + 1) * 0.1 * 1.5 = 1.06. Farther from the surface than this,
        // the cube is taken to hold no sign change, and one value will do for it.
        const float doubt = (middle * std::sqrt(3.0f) + 1) * spacing * kSteepest;
        if (size > 1 && std::abs(distance) < doubt + std::min(2 * field.noise.amount, doubt)) {
            for (int i = 0; i < 8; ++i) Sample(field, from + Cell(i & 1, i >> 1 & 1, i >> 2) * (size / 2), size / 2);
            return;
        }
        if (size == 1) nearSurface.push_back(from);
        const Cell to = glm::min(from + size, count);
        for (int z = from.z; z < to.z; ++z) {
            for (int y = from.y; y < to.y; ++y) std::fill_n(&values[Index({from.x, y, z})], to.x - from.x, distance);
        }
    }

    /// The mean of the points where the surface crosses a cell's edges.
    Vec3 Crossing(Cell cell) const {
        Vec4 sum;
        for (int corner = 0; corner < 8; ++corner) {
            const Cell from(corner & 1, corner >> 1 & 1, corner >> 2);
            for (int axis = 0; axis < 3; ++axis) {
                if (from[axis]) continue;
                const float a = values[Index(cell + from)], b = values[Index(cell + from + Unit(axis))];
                // Linear interpolation: a = -1 and b = 3 cross at 0.25 of the edge. `w` counts the
                // crossings; Net asks for cells beside a sign change, so it is not 0.
                if ((a < 0) != (b < 0)) sum += Vec4(Vec3(from) + Vec3(Unit(axis)) * (a / (a - b)), 1);
            }
        }
        return Position(Vec3(cell) + Vec3(sum) / sum.w);
    }

    float spacing;
    Cell first, count;
    std::vector<float> values;
    std::vector<Cell> nearSurface;
};

/// Drops what lies beyond the plane at `x`, and thins the open edge in a way that depends on the edge alone.
void CutSeam(Mesh& mesh, float x, float outward, float cell) {
    const float onPlane = cell * 1e-3f;
    mesh.CutAlong([&](Vec3 point) { return (point.x - x) * outward; });
    std::erase_if(mesh.triangles, [&](const Mesh::Triangle& face) { return (mesh.Center(face).x - x) * outward > 0; });
    mesh.DropUnusedVertices();

    std::map<std::pair<int, int>, std::vector<uint32_t>> squares;
    std::vector<uint32_t> merged(mesh.vertices.size());
    for (uint32_t i = 0; i < merged.size(); ++i) {
        merged[i] = i;
        const Vec3 point = mesh.vertices[i].position;
        // The offset keeps the squares' borders off round heights, where flat faces lie.
        const Vec3 square = glm::floor(point / (cell * kSeamCells) + 0.4142f);
        if (std::abs(point.x - x) < onPlane) squares[{int(square.y), int(square.z)}].push_back(i);
    }
    for (const auto& [square, members] : squares) {
        Extent extent;
        for (const uint32_t member : members) {
            extent.Add(mesh.vertices[member].position);
            merged[member] = members[0];
        }
        // Contour later finds seam vertices by comparing x with the span for equality, so x is set
        // exactly.
        mesh.vertices[members[0]].position = {x, extent.center().y, extent.center().z};
    }
    for (Mesh::Triangle& triangle : mesh.triangles) {
        for (uint32_t& corner : triangle.corners) corner = merged[corner];
    }
    std::erase_if(mesh.triangles, [](const Mesh::Triangle& triangle) {
        const auto [a, b, c] = triangle.corners;
        return a == b || b == c || c == a;
    });
}

void Simplify(Mesh& mesh, const ContourOptions& options) {
    std::vector<uint32_t> indices;
    for (const Mesh::Triangle& face : mesh.triangles)
        indices.insert(indices.end(), face.corners.begin(), face.corners.end());
    // The simplifier takes its error relative to the mesh's size: a tolerance of 0.01 on a mesh 2
    // long is 0.005. With a budget the error limit is loosened to 1, and the triangle count
    // decides.
    const float error = options.triangles ? 1 : options.tolerance / mesh.extent().longest();
    indices.resize(meshopt_simplify(indices.data(), indices.data(), indices.size(), &mesh.vertices[0].position.x,
                                    mesh.vertices.size(), sizeof(Mesh::Vertex),
                                    std::min(size_t(std::max(options.triangles, 12)) * 3, indices.size()), error,
                                    meshopt_SimplifyLockBorder, nullptr));
    mesh.triangles.clear();
    for (size_t i = 0; i < indices.size(); i += 3)
        mesh.triangles.push_back({{indices[i], indices[i + 1], indices[i + 2]}});
    mesh.DropUnusedVertices();
}

}  // namespace

Mesh Contour(const Field& field, const ContourOptions& options) {
    if (glm::any(glm::lessThanEqual(field.extent().size(), Vec3(0)))) return {};
    const float cell = ChooseCell(field, options);
    float swell = field.blend;
    for (const Shape& shape : field.shapes) swell = std::max(swell, shape.blend);
    Extent extent = field.extent().Grown(swell + field.noise.amount * 1.3f + cell);
    // Two cells beyond the cut leave a surface on both sides of the plane for CutSeam to slice.
    extent.min.x = std::max(extent.min.x, options.span.x - 2 * cell);
    extent.max.x = std::min(extent.max.x, options.span.y + 2 * cell);
    if (extent.size().x <= 0) return {};

    Mesh mesh = Lattice(field, extent, cell).Net();
    if (std::isfinite(options.span.x)) CutSeam(mesh, options.span.x, -1, cell);
    if (std::isfinite(options.span.y)) CutSeam(mesh, options.span.y, 1, cell);
    // Simplify takes the address of the first vertex, so an empty mesh has to stop here.
    if (mesh.triangles.empty()) return {};
    Simplify(mesh, options);

    const auto distance = [&](Vec3 point) { return field.Distance(point); };
    const std::vector<Vec3> meanNormals = mesh.MeanNormals();
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Mesh::Vertex& vertex = mesh.vertices[i];
        const bool isOnSeam = vertex.position.x == options.span.x || vertex.position.x == options.span.y;
        const Vec3 slope = Gradient(distance, vertex.position, cell * 0.7f);
        // Seam vertices keep their x, or the edge would leave the plane. The clamp to half a cell
        // limits how far an inexact distance can throw a vertex.
        vertex.position -= slope * Vec3(!isOnSeam, 1, 1) * Clamp(distance(vertex.position), -cell / 2, cell / 2);
        // Where the field turns faster than the mesh can, as at the edge of a wide face, the faces know better.
        const float trustInFaces = isOnSeam ? 0 : InverseLerp(0.99f, 0.8f, glm::dot(slope, meanNormals[i])) * 0.7f;
        // On a seam the mean normal knows the faces of one side alone and would differ from the
        // neighbour's, so the slope is used by itself.
        vertex.normal = glm::normalize(glm::mix(slope, meanNormals[i], trustInFaces));
    }
    return mesh;
}

}  // namespace bake::model
