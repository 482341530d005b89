/*
 * Turns the placed pieces of a design into triangles with colours and bone weights, gathered into
 * batches by part and finish. BuildParts meshes a piece once, keeps that mesh in a map, and gives
 * every instance its own copy to trim and refine. The copy then passes through DropUnseen,
 * RefineShading and AddToBatch in that order, all asking the same Shading object about positions,
 * normals and colours. Mesh work is done in the piece's own space; FinishVertex is where positions
 * and normals are moved into the model's.
 */
#include "bake/model/Surface.h"

#include "bake/model/Shading.h"

namespace bake::model {
namespace {

/// How far a mesh may stray at a detail of 1, as a share of the mean of the piece's and the model's size.
constexpr float kUsualTolerance = 0.004f;

// A budget of 0 or less means a single pass at the given tolerance. Otherwise the first try always
// meshes again, so a mesh under budget gets finer: 500 triangles of 1000 scale the tolerance by
// 0.5 * 1.1 = 0.55, and 2000 scale it by 2.2. Later tries stop once the count fits. After the last
// try the mesh is returned even if it is still over.
Mesh TessellateWithin(const Solid& solid, Fineness fineness, int budget) {
    constexpr int kTries = 6;
    Mesh mesh = solid.Tessellate(fineness);
    for (int i = 0; budget > 0 && i < kTries; ++i) {
        const float excess = float(mesh.triangles.size()) / float(budget);
        if (excess <= 1 && i > 0) break;
        fineness.tolerance *= excess * 1.1f;
        mesh = solid.Tessellate(fineness);
    }
    return mesh;
}

/// Cuts the mesh along the edge of a coat of paint, after adding vertices where that edge curves.
void ApplyCoat(Mesh& mesh, const Field& paint, int coat, float tolerance) {
    constexpr int kRounds = 5;
    const auto distance = [&](Vec3 point) { return paint.Distance(point); };
    // Asks for a split at the middle where the paint's distance there differs from the average of
    // both ends, which means its edge bends in between. Short edges, and those whose middle is far
    // from the paint's edge, are left alone.
    const auto hidesCurve = [&](uint32_t from, uint32_t to) -> std::optional<float> {
        const Vec3 a = mesh.vertices[from].position, b = mesh.vertices[to].position;
        const float length = glm::distance(a, b), middle = distance((a + b) / 2.0f);
        if (length < 8 * tolerance || std::abs(middle) > length * 0.4f) return std::nullopt;
        return std::abs(middle - (distance(a) + distance(b)) / 2) > 1.5f * tolerance ? std::optional(0.5f)
                                                                                     : std::nullopt;
    };
    for (int round = 0; round < kRounds && mesh.SplitEdges(hidesCurve);) ++round;
    // The cut comes after the splitting because it can only follow the paint's edge as closely as
    // the vertices allow.
    mesh.CutAlong(distance);
    for (Mesh::Triangle& triangle : mesh.triangles) {
        float sum = 0;
        for (const uint32_t corner : triangle.corners) sum += distance(mesh.vertices[corner].position);
        // Corners on the cut have a distance near 0, so the remaining ones decide the side. The
        // small share of the centre settles triangles whose corners all lie on the cut. A later
        // coat overwrites the number of an earlier one.
        if (sum + 0.01f * distance(mesh.Center(triangle)) < 0) triangle.coat = coat;
    }
}

Mesh MeshPiece(const Design& design, const Instance& instance) {
    const Piece& piece = *instance.piece;
    const float size = instance.extent.longest();
    ContourOptions options = piece.contour;
    // Scaled by the instance, this comes to the geometric mean of both sizes. An instance 1 across
    // in a model 4 across, from a piece 2 across in its own space, gets 0.004 * sqrt(4 / 1) * 2 =
    // 0.016 at a detail of 1, which is 0.008 once placed.
    options.tolerance =
        kUsualTolerance / piece.detail * std::sqrt(design.extent.longest() / size) * piece.extent.longest();

    Mesh mesh;
    if (piece.sheet) {
        mesh = *piece.sheet;
    } else if (!piece.source["shapes"] && piece.field.isPlain() && !piece.source["span"]) {
        mesh = TessellateWithin(*piece.field.shapes[0].solid, {options.tolerance, piece.sides, piece.chain.size() > 1},
                                options.triangles);
    } else {
        mesh = Contour(piece.field, options);
    }
    if (mesh.triangles.empty()) piece.source.Fail("nothing is left of this piece");
    for (size_t i = 0; i < piece.coats.size(); ++i) {
        // Only coats with hard edges need a cut; a softness above 0 adds no geometry here.
        if (piece.coats[i].softness <= 0) ApplyCoat(mesh, piece.coats[i].field, int(i), options.tolerance);
    }
    return mesh;
}

void DropUnseen(Mesh& mesh, const Piece& piece, const Shading& shading) {
    constexpr float kFacingAway = 0.55f;
    std::erase_if(mesh.triangles, [&](const Mesh::Triangle& triangle) {
        const Vec3 normal = shading.ModelNormal(mesh.FaceNormal(triangle));
        // The back is towards positive z, and faces that also look up must point further back to
        // be dropped. At y = 0.6 the limit is 0.55 + 0.24 = 0.79, while a face that looks down
        // keeps the limit of 0.55.
        if (HasAny(piece.hidden, Faces::back) && normal.z > kFacingAway + std::max(normal.y, 0.0f) * 0.4f) return true;
        if (HasAny(piece.hidden, Faces::bottom) && normal.y < -0.9f) return true;
        const auto corner = [&](int i) { return mesh.vertices[triangle.corners[i]].position; };
        return shading.IsBuried(std::array{mesh.Center(triangle), corner(0), corner(1), corner(2)});
    });
    mesh.DropUnusedVertices();
}

/// Halves the long edges along which colours or weights do not change evenly, so that shadows and bends stay put.
void RefineShading(Mesh& mesh, const Shading& shading, float shortestEdge, bool isOnBudget) {
    constexpr int kRounds = 2;
    constexpr float kColorError = 0.09f, kWeightError = 0.12f;
    std::vector<Vec4> colors;
    // Weights are compared on any edge of at least a third of the shortest length, even for a
    // piece on a triangle budget, since bending depends on them. Colours count only from the full
    // length up and without a budget. If a bone weighs 1 and 0 at the ends but 0.7 in the middle,
    // the error of 0.2 asks for a split.
    const auto isUneven = [&](uint32_t from, uint32_t to) -> std::optional<float> {
        const Mesh::Vertex a = mesh.vertices[from], b = mesh.vertices[to];
        const float length = glm::distance(shading.ModelPosition(a.position), shading.ModelPosition(b.position));
        if (length < shortestEdge / 3) return std::nullopt;
        const Mesh::Vertex middle{(a.position + b.position) / 2.0f, a.normal + b.normal, (a.along + b.along) / 2};
        if (shading.isSkinned()) {
            const auto first = shading.WeightsAt(a), second = shading.WeightsAt(b), between = shading.WeightsAt(middle);
            for (size_t i = 0; i < between.size(); ++i) {
                if (std::abs((first[i] + second[i]) / 2 - between[i]) > kWeightError) return 0.5f;
            }
        }
        if (isOnBudget || length < shortestEdge) return std::nullopt;
        const Vec4 error = glm::abs((colors[from] + colors[to]) / 2.0f - shading.ColorAt(middle, -1));
        return std::max({error.r, error.g, error.b}) > kColorError ? std::optional(0.5f) : std::nullopt;
    };
    for (int round = 0; round < kRounds; ++round) {
        // Colours run parallel to the vertices, so those added by the last round must get theirs
        // before isUneven looks them up by index.
        while (colors.size() < mesh.vertices.size())
            colors.push_back(shading.ColorAt(mesh.vertices[colors.size()], -1));
        if (!mesh.SplitEdges(isUneven)) return;
    }
}

// Without a skeleton the vertex keeps the default of full weight on bone 0. Otherwise the heaviest
// weight is taken four times, each time cleared in the local copy so that the next one comes up.
// Weights below 0.01 become 0 on bone 0.
Batch::Vertex FinishVertex(const Mesh::Vertex& vertex, int coat, const Shading& shading) {
    Batch::Vertex done{shading.ModelPosition(vertex.position), shading.ModelNormal(vertex.normal),
                       shading.ColorAt(vertex, coat)};
    if (!shading.isSkinned()) return done;
    Skeleton::Weights weights = shading.WeightsAt(vertex);
    for (int slot = 0; slot < 4; ++slot) {
        constexpr float kLeastWeight = 0.01f;
        const auto heaviest = std::ranges::max_element(weights);
        done.weights[slot] = *heaviest < kLeastWeight ? 0 : *heaviest;
        done.bones[slot] = *heaviest < kLeastWeight ? 0 : uint8_t(heaviest - weights.begin());
        *heaviest = 0;
    }
    // Dropping the lighter bones leaves a sum below 1, so the rest is scaled up again: 0.6 of a
    // remaining 0.96 becomes 0.625.
    done.weights /= glm::dot(done.weights, Vec4(1));
    return done;
}

void AddToBatch(Batch& batch, const Mesh& mesh, const Instance& instance, const Shading& shading) {
    const Piece& piece = *instance.piece;
    // A mirroring pose turns the winding round, so the corners are written in reverse to face
    // outwards again. A sheet gets both windings, as it is seen from either side.
    const bool isInsideOut = glm::determinant(instance.pose.matrix) < 0;
    // Maps a mesh vertex and coat to its place in the batch. The coat is part of the key so that
    // triangles on both sides of a paint edge get separate vertices, and colours do not run across
    // it.
    std::map<std::pair<uint32_t, int>, uint32_t> finished;
    for (const Mesh::Triangle& triangle : mesh.triangles) {
        // Forgetting the vertices for each triangle gives it corners of its own, which can then
        // all take the flat normal of the face.
        if (piece.isFaceted) finished.clear();
        std::array<uint32_t, 3> corners = triangle.corners;
        for (uint32_t& corner : corners) {
            const auto [entry, isNew] = finished.emplace(std::pair(corner, triangle.coat), batch.vertices.size());
            if (isNew) batch.vertices.push_back(FinishVertex(mesh.vertices[corner], triangle.coat, shading));
            if (piece.isFaceted) batch.vertices.back().normal = shading.ModelNormal(mesh.FaceNormal(triangle));
            corner = entry->second;
        }
        if (!isInsideOut || piece.sheet) batch.indices.insert(batch.indices.end(), corners.begin(), corners.end());
        if (isInsideOut || piece.sheet) batch.indices.insert(batch.indices.end(), corners.rbegin(), corners.rend());
    }
}

}  // namespace

std::map<std::string, Part> BuildParts(const Design& design) {
    constexpr float kShortestShadedEdge = 0.16f;  ///< Of the model's size.
    std::map<const Piece*, Mesh> meshes;
    std::map<std::string, Part> parts;
    for (const Instance& instance : design.instances) {
        const Piece& piece = *instance.piece;
        if (!meshes.contains(&piece)) meshes[&piece] = MeshPiece(design, instance);
        // A copy, because dropping and refining depend on where this instance stands, and the
        // shared mesh must stay whole for the next one.
        Mesh mesh = meshes[&piece];
        const Shading shading(design, instance, mesh);
        DropUnseen(mesh, piece, shading);
        // Skipping before the lookup in `parts` keeps a wholly hidden instance from creating an
        // empty part.
        if (mesh.triangles.empty()) continue;
        const float shortestEdge = design.extent.longest() * kShortestShadedEdge / piece.detail;
        if (!piece.sheet) RefineShading(mesh, shading, shortestEdge, piece.contour.triangles > 0);

        Part& part = parts[instance.part()];
        // One skinned instance is enough to make the whole part skinned.
        part.isSkinned |= shading.isSkinned();
        AddToBatch(part.batches[piece.finish], mesh, instance, shading);
    }
    return parts;
}

}  // namespace bake::model
