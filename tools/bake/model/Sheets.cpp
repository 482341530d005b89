/*
 * Builds the thin meshes of leaves, fronds and cloth from a recipe entry. Leaves and fronds sample
 * a Blade, which gives position, normal and ramp value for a place along and across the midrib.
 * Cloth instead draws splines through rows of points and then across them, and takes its normals
 * from the joined triangles. Whichever reader runs, ReadSheet orients the finished mesh last.
 */
#include "bake/model/Sheets.h"

#include "bake/model/Paths.h"

namespace bake::model {
namespace {

constexpr int kMostSteps = 64;

/// The midrib and outline of a leaf: it grows up y, droops toward +x and is wide along z.
class Blade {
public:
    // The clamp on belly keeps its logarithm finite and away from 0, which HalfWidth divides by.
    Blade(Vec2 leafSize, const Node& node)
        : size(leafSize),
          droop(node["droop"].Or(50.0f) * kDegToRad),
          fold(node["fold"].Or(0.3f)),
          belly(Clamp(node["belly"].Or(0.45f), 0.05f, 0.95f)) {}

    /// `out` runs from one edge, -1, to the other, 1, and `sweep` carries the edges toward the tip.
    Mesh::Vertex At(float along, float out, float sweep = 0) const {
        // Reach is signed and picks the side, while fold and sweep use its size, so both edges
        // rise and move toward the tip alike.
        const float angle = Angle(along), reach = out * HalfWidth(along);
        const Vec3 ahead(std::sin(angle), std::cos(angle), 0), face(-ahead.y, ahead.x, 0);
        return {Rib(along) + kForward * reach + (face * fold + ahead * sweep) * std::abs(reach),
                glm::normalize(face - kForward * (fold * Sign(out) * (out != 0))),
                Clamp01(along + std::abs(out) * kEdgeLightness)};
    }

private:
    /// The edges take the colour of a little farther on, which draws the midrib.
    static constexpr float kEdgeLightness = 0.2f;

    // The bend gathers toward the tip: with a droop of 50 degrees the angle is 17.5 halfway along
    // and 50 at the end.
    float Angle(float along) const { return droop * along * (0.4f + 0.6f * along); }

    float HalfWidth(float along) const {
        // The exponent maps belly to 0.5, where the sine peaks, so the blade is widest there. For
        // belly 0.45 it is about 0.87. Rounding can take the sine just below 0 at the tip, and a
        // fractional power of that would be NaN.
        const float hump = std::sin(kPi * std::pow(Clamp01(along), std::log(0.5f) / std::log(belly)));
        return size.y / 2 * std::pow(std::max(hump, 0.0f), 0.8f);
    }

    Vec3 Rib(float along) const {
        constexpr int kSlices = 16;
        Vec3 point;
        // Adds up short steps, using the angle in the middle of each. Their lengths sum to size.x
        // * along, so a drooping leaf bends without growing longer.
        for (int i = 0; i < kSlices; ++i) {
            const float angle = Angle(along * (float(i) + 0.5f) / kSlices);
            point += Vec3(std::sin(angle), std::cos(angle), 0) * (size.x * along / kSlices);
        }
        return point;
    }

    Vec2 size;
    float droop, fold, belly;
};

Mesh ReadLeaf(const Node& node) {
    constexpr float kNotch = 0.55f, kToothSweep = 0.45f;
    const Blade blade(node["leaf"].AsVec2(), node);
    const int teeth = Clamp(node["teeth"].Or(0), 0, kMostSteps);
    // Teeth need alternating rows: 3 teeth make 8 steps, where rows 1, 3, 5 and 7 reach full width
    // and the even ones draw in to kNotch.
    const int steps = teeth ? 2 * teeth + 2 : Clamp(node["steps"].Or(5), 2, kMostSteps);
    Mesh mesh;
    for (int step = 0; step <= steps; ++step) {
        // Without teeth the rows crowd toward base and tip: of 5 steps, the first lies at 0.152
        // instead of 0.2. Teeth stay evenly spaced.
        const float even = float(step) / float(steps), along = Lerp(even, SmoothStep(0, 1, even), teeth ? 0 : 0.5f);
        const bool isNotch = teeth && step % 2 == 0;
        for (const float out : {-1, 0, 1}) {
            mesh.vertices.push_back(blade.At(along, isNotch ? out * kNotch : out, teeth && !isNotch ? kToothSweep : 0));
        }
    }
    mesh.JoinGrid(steps + 1, 3, false);
    return mesh;
}

/// A row of pointed leaflets on either side of the midrib.
Mesh ReadFrond(const Node& node) {
    constexpr float kStalk = 0.08f, kSweep = 0.55f, kShoulder = 0.55f;
    const Blade blade(node["frond"].AsVec2(), node);
    const int pairs = Clamp(node["teeth"].Or(7), 1, kMostSteps);
    const float pitch = (1 - kStalk) / float(pairs);
    Mesh mesh;
    for (int pair = 0; pair < pairs; ++pair) {
        const float from = kStalk + pitch * float(pair), middle = from + pitch * 0.45f;
        for (const float side : {-1, 1}) {
            // Leaflets share no vertices with one another. The first pair starts at 0 instead of
            // kStalk, so the frond reaches its base, and the last one ends at 1.
            mesh.vertices.insert(mesh.vertices.end(),
                                 {blade.At(pair ? from : 0, 0), blade.At(middle, side, kSweep),
                                  blade.At(from + pitch, 0), blade.At(from + pitch * 0.9f, side * kShoulder, kSweep)});
            mesh.JoinGrid(2, 2, false);
        }
    }
    return mesh;
}

Mesh ReadCloth(const Node& node) {
    const Node& rows = node["sheet"];
    const int steps = Clamp(node["steps"].Or(3), 1, kMostSteps);
    std::vector<Path> curves;
    for (const Node& row : rows.items()) {
        if (row.size() != rows[0].size()) row.Fail("every row of a sheet has as many points as the first");
        // Two points make a straight line, which needs no steps between them. Equal point counts
        // give curves of equal length, which the column loop below indexes in step.
        curves.push_back(Spline(ReadPath(row), row.size() > 2 ? steps : 1));
    }
    if (curves.size() < 2) rows.Fail("a sheet has at least two rows of points");

    Mesh mesh;
    const size_t columns = curves[0].size();
    for (size_t column = 0; column < columns; ++column) {
        Path across;
        for (const Path& curve : curves) across.push_back(curve[column]);
        across = Spline(across, across.size() > 2 ? steps : 1);
        for (size_t i = 0; i < across.size(); ++i) {
            // The ramp runs from the first row, 0, to the last, 1. At least two rows are certain
            // by now, so the divisor is not 0.
            mesh.vertices.push_back({across[i], {}, float(i) / float(across.size() - 1)});
        }
    }
    mesh.JoinGrid(columns, mesh.vertices.size() / columns, false);
    // Normals come from the triangles, so the grid has to be joined first.
    const std::vector<Vec3> normals = mesh.MeanNormals();
    for (size_t i = 0; i < normals.size(); ++i) mesh.vertices[i].normal = normals[i];
    return mesh;
}

}  // namespace

std::optional<Mesh> ReadSheet(const Node& node) {
    if (!node["leaf"] && !node["frond"] && !node["sheet"]) return std::nullopt;
    Mesh mesh = node["leaf"] ? ReadLeaf(node) : node["frond"] ? ReadFrond(node) : ReadCloth(node);
    mesh.Orient();
    return mesh;
}

}  // namespace bake::model
