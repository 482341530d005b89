/*
 * Colours the vertices of one placed mesh, shares them out between bones and tells whether another
 * solid hides them. The constructor gathers the state the other methods rely on: the box that
 * height ramps span, and the neighbours that can shade or bury the piece. ColorAt begins with the
 * blended base colour, lays paint over it, then applies brightness, mottling and crevice shadow.
 * The design and the instance are held by reference and have to outlive the object. The instance
 * must be an element of the design's own list, not a duplicate, because it is told apart from its
 * neighbours by address.
 */
#include "bake/model/Shading.h"

namespace bake::model {
namespace {

/// Crevices darken toward violet, never black.
const Vec4 kShadowTint{0.5f, 0.46f, 0.58f, 1};

bool Overlap(const Extent& a, const Extent& b) {
    return glm::all(glm::lessThanEqual(a.min, b.max)) && glm::all(glm::lessThanEqual(b.min, a.max));
}

bool HasShapeBones(const Piece& piece) {
    return std::ranges::any_of(piece.field.shapes, [](const Shape& shape) { return !shape.chain.empty(); });
}

// With a longer chain the weights change from point to point, so two pieces on it can shift
// against one another as it bends. Hence only an equal single bone on the same side, or no bone at
// all, counts.
bool MoveAsOne(const Instance& a, const Instance& b) {
    const Chain& chain = a.piece->chain;
    return chain == b.piece->chain && !HasShapeBones(*a.piece) && !HasShapeBones(*b.piece) &&
           (chain.empty() || (chain.size() == 1 && a.isOtherSide == b.isOtherSide));
}

}  // namespace

Shading::Shading(const Design& whole, const Instance& shaded, const Mesh& mesh)
    : design(whole), instance(shaded), piece(*shaded.piece) {
    // Placed vertices give a tighter box than the transformed corners would, so the ramp of a
    // turned piece still runs from its lowest vertex to its highest.
    for (const Mesh::Vertex& vertex : mesh.vertices) placedExtent.Add(ModelPosition(vertex.position));
    // Tiles differ in their meshes but have to agree in their colours.
    if (piece.contour.span != ContourOptions().span) placedExtent = instance.extent;
    const Extent reach = instance.extent.Grown(2 * design.shadowReach);
    // A solid instance finds itself here too, which lets its own field shade it. Occlusion samples
    // go out one reach and look less than one reach farther, so a box grown by two reaches misses
    // no neighbour.
    for (const Instance& other : design.instances) {
        if (other.piece->sheet || other.piece->finish.isTranslucent || other.part() != instance.part()) continue;
        if (Overlap(reach, other.extent)) neighbours.push_back(&other);
    }
}

bool Shading::isSkinned() const {
    return !piece.chain.empty() || HasShapeBones(piece);
}

Vec3 Shading::ModelNormal(Vec3 normal) const {
    // With the vector on the left this multiplies by the transposed inverse, which keeps normals
    // perpendicular under uneven scaling. A zero result cannot be normalized, hence the fallback.
    const Vec3 turned = normal * glm::mat3(instance.pose.inverse);
    if (glm::length(turned) == 0) return kUp;
    if (!piece.sheet) return glm::normalize(turned);
    // Both sides of a leaf are lit alike, as the side that faces the sky and the viewer.
    const Vec3 bright(0, 0.8f, -0.6f);
    return glm::normalize(glm::normalize(turned) * Sign(glm::dot(turned, bright)) + bright * 0.35f);
}

Vec4 Shading::ColorAt(const Mesh::Vertex& vertex, int coat) const {
    Vec4 color = BaseColor(vertex);
    // For -1 this walks the whole list and takes the soft coats. Otherwise it begins at the given
    // coat, which gets cover 1, skips those before it and still lays later soft coats on top.
    for (int i = std::max(coat, 0); i < int(piece.coats.size()); ++i) {
        const Coat& paint = piece.coats[i];
        if (i != coat && paint.softness <= 0) continue;
        // The soft edge is centred on the paint's boundary: with softness 0.2 the cover is 1 at
        // 0.1 inside, 0.5 on the boundary and 0 at 0.1 outside.
        const float cover =
            i == coat ? 1 : SmoothStep(0, 1, 0.5f - paint.field.Distance(vertex.position) / paint.softness);
        const Vec4 tint = paint.color.At(RampHeight(vertex, nullptr, piece.extent, placedExtent));
        color = glm::mix(color, Vec4(Vec3(tint), color.a), cover * tint.a);
    }
    color *= Vec4(Vec3(instance.brightness * (1 + piece.mottle.At(vertex.position))), 1);
    if (piece.occlusion > 0 && design.shadowReach > 0) {
        const float shadow = piece.occlusion * Occlusion(ModelPosition(vertex.position), ModelNormal(vertex.normal));
        color *= glm::mix(Vec4(1), kShadowTint, std::min(shadow, 1.0f));
    }
    return glm::clamp(color, 0.0f, 1.0f);
}

Vec4 Shading::BaseColor(const Mesh::Vertex& vertex) const {
    if (piece.sheet) return piece.color.At(RampHeight(vertex, nullptr, piece.extent, placedExtent));
    const std::vector<float> shares = piece.field.Shares(vertex.position);
    Vec4 sum;
    for (size_t i = 0; i < shares.size(); ++i) {
        if (shares[i] == 0) continue;
        const Shape& shape = piece.field.shapes[i];
        // A shape with its own ramp spans it over its own box. One without takes the piece's ramp
        // over the whole piece, so that colours run on from shape to shape.
        const Vec4 color = shape.color ? shape.color.At(RampHeight(vertex, &shape, shape.extent,
                                                                   shape.extent.Transformed(instance.pose.matrix)))
                                       : piece.color.At(RampHeight(vertex, &shape, piece.extent, placedExtent));
        sum += color * Vec4(Vec3(shape.brightness), 1) * shares[i];
    }
    return sum;
}

float Shading::RampHeight(const Mesh::Vertex& vertex, const Shape* shape, const Extent& local,
                          const Extent& placed) const {
    const Vec3 within = (vertex.position - local.min) / glm::max(local.size(), 1e-6f);
    switch (piece.fade) {
        case Fade::up: return InverseLerp(placed.min.y, placed.max.y, ModelPosition(vertex.position).y);
        case Fade::x: return within.x;
        case Fade::y: return within.y;
        case Fade::z: return within.z;
        // For a cube with sides of 2 this is 0 at the centre, 1 in the middle of a face and about
        // 1.73 at a corner.
        case Fade::out: return 2 * glm::distance(vertex.position, local.center()) / local.longest();
        case Fade::facing: return 0.5f + ModelNormal(vertex.normal).y / 2;
        case Fade::length: break;
    }
    return shape ? shape->solid->Along(TransformPoint(shape->pose.inverse, vertex.position)) : vertex.along;
}

float Shading::Occlusion(Vec3 position, Vec3 normal) const {
    constexpr std::pair<float, float> kSamples[] = {{0.15f, 0.3f}, {0.35f, 0.3f}, {0.65f, 0.25f}, {1, 0.2f}};
    /// Stretched and bumpy fields fall short of true distances, which must not read as shadow.
    constexpr float kSlack = 0.85f;
    float shadow = 0;
    for (const auto& [share, weight] : kSamples) {
        const float away = design.shadowReach * share;
        const Vec3 sample = position + normal * away;
        float room = away * kSlack;
        for (const Instance* other : neighbours) {
            if (other == &instance && piece.field.isPlain()) continue;
            if (other->extent.DistanceTo(sample) < room) room = std::min(room, other->Distance(sample));
        }
        // With a reach of 1, the second sample lies 0.35 out and expects 0.2975 of room. A
        // neighbour 0.1 away leaves a third of that, which adds about 0.2. The weights sum to
        // 1.05, so the caller has to cap the result.
        shadow += weight * Clamp01(1 - room / (away * kSlack));
    }
    return shadow;
}

Skeleton::Weights Shading::WeightsAt(const Mesh::Vertex& vertex) const {
    Skeleton::Weights weights{};
    const auto add = [&](const Chain& chain, bool isOtherSide, float amount) {
        if (amount == 0) return;
        if (chain.empty()) {
            weights[0] += amount;
        } else {
            design.skeleton.AddWeights(weights, isOtherSide ? design.skeleton.Mirrored(chain) : chain,
                                       ModelPosition(vertex.position), amount);
        }
    };
    if (!HasShapeBones(piece)) {
        add(piece.chain, instance.isOtherSide, 1);
        return weights;
    }
    const std::vector<float> shares = piece.field.Shares(vertex.position);
    for (size_t i = 0; i < shares.size(); ++i) {
        const Shape& shape = piece.field.shapes[i];
        // Two mirrorings cancel: a mirrored shape in a mirrored instance is back on the side its
        // chain names.
        add(shape.chain.empty() ? piece.chain : shape.chain, instance.isOtherSide != shape.isOtherSide, shares[i]);
    }
    return weights;
}

bool Shading::IsBuried(std::span<const Vec3> positions) const {
    constexpr float kMargin = 0.04f;  ///< Of the hiding piece's size, whose mesh lies a little within its field.
    return design.morphs.empty() && std::ranges::any_of(neighbours, [&](const Instance* other) {
               const Piece& cover = *other->piece;
               if (other == &instance || cover.contour.span != ContourOptions().span || !MoveAsOne(instance, *other))
                   return false;
               // A cover 2 across has to hide the points by more than 0.08, and by 0.16 at detail
               // 0.5, as a coarser mesh strays farther from its field. Detail above 1 does not
               // shrink the margin.
               const float depth = other->extent.longest() * kMargin / std::min(cover.detail, 1.0f);
               return std::ranges::all_of(positions, [&](Vec3 position) {
                   const Vec3 point = ModelPosition(position);
                   return other->extent.DistanceTo(point) < 0 && other->Distance(point) < -depth;
               });
           });
}

}  // namespace bake::model
