/*
 * Packs a design and its meshed parts into one binary glTF file. The writer's constructor adds
 * nodes, meshes, materials and a skin to a JSON tree while vertex and index bytes gather in one
 * buffer; Bytes then completes the tree and frames both as chunks. Entries refer to each other by
 * index, so the order of adding matters. Geometry is mirrored in z because glTF is right-handed,
 * and positions, rotations, bind matrices and winding must agree on that.
 */
#include "bake/model/Gltf.h"

#include <meshoptimizer.h>

#include <glm/gtc/type_precision.hpp>
#include <nlohmann/json.hpp>

#include "engine/base/Json.h"

namespace bake::model {
namespace {

enum Component { kByte = 5121, kShort = 5123, kInt = 5125, kFloat = 5126 };
enum Target { kNoTarget = 0, kVertexData = 34962, kIndexData = 34963 };

const Vec3 kFlipZ{1, 1, -1};

Json List(Vec3 v) {
    return {v.x, v.y, v.z};
}

glm::u16vec4 LinearColor(Vec4 color) {
    const Vec3 shown = color;
    const Vec3 linear =
        glm::mix(glm::pow((shown + 0.055f) / 1.055f, Vec3(2.4f)), shown / 12.92f, glm::lessThan(shown, Vec3(0.04045f)));
    // glTF vertex colours are linear, so a shown 0.5 becomes about 0.214 and is stored as 14027.
    // Alpha is only scaled.
    return glm::round(Vec4(linear, color.a) * 65535.0f);
}

Vec3 Morphed(const Morph& morph, Vec3 point) {
    constexpr float kFullWithin = 0.5f;  ///< Of a pull's radius.
    Vec3 moved = point;
    for (const Pull& pull : morph.pulls) {
        const Vec3 offset = point - pull.center;
        // Full strength up to half the radius, half strength at three quarters, none from the rim
        // outwards. Offsets start from the unmoved point, so the order of pulls does not matter.
        const float strength = SmoothStep(0, 1, InverseLerp(1, kFullWithin, glm::length(offset / pull.radii)));
        moved += (TransformPoint(pull.change, offset) - offset) * strength;
    }
    return moved;
}

// Steps a little way along two tangents, morphs the ends and crosses the differences. As u cross v
// gives the normal back, an unmoved surface keeps its own.
Vec3 MorphedNormal(const Morph& morph, const Batch::Vertex& vertex) {
    constexpr float kStep = 0.01f;
    // A nearly vertical normal is crossed with kRight, since its product with kUp would be close
    // to zero.
    const Vec3 u = glm::normalize(glm::cross(vertex.normal, std::abs(vertex.normal.y) < 0.9f ? kUp : kRight));
    const Vec3 v = glm::cross(vertex.normal, u), origin = Morphed(morph, vertex.position);
    const auto tangent = [&](Vec3 way) { return (Morphed(morph, vertex.position + way * kStep) - origin) / kStep; };
    return Normalized(glm::cross(tangent(u), tangent(v)));
}

/// Merges equal vertices and orders everything for the vertex cache.
Batch Optimised(Batch batch) {
    auto& [vertices, indices] = batch;
    constexpr size_t kStride = sizeof(Batch::Vertex);
    std::vector<uint32_t> remap(vertices.size());
    // Vertices are compared byte for byte. Merging comes first because the later passes gain from
    // shared indices.
    meshopt_generateVertexRemap(remap.data(), indices.data(), indices.size(), vertices.data(), vertices.size(),
                                kStride);
    meshopt_remapVertexBuffer(vertices.data(), vertices.data(), vertices.size(), kStride, remap.data());
    meshopt_remapIndexBuffer(indices.data(), indices.data(), indices.size(), remap.data());
    meshopt_optimizeVertexCache(indices.data(), indices.data(), indices.size(), vertices.size());
    // Renumbers vertices by first use and returns how many are used, so the resize drops what
    // merging left over.
    vertices.resize(meshopt_optimizeVertexFetch(vertices.data(), indices.data(), indices.size(), vertices.data(),
                                                vertices.size(), kStride));
    return batch;
}

// Bytes may be called only once, as it appends the scene and buffer entries to the tree. The
// design is held by reference and must outlive the writer.
class GltfWriter {
public:
    GltfWriter(const Design& model, const std::map<std::string, Part>& parts) : design(model) {
        // The body comes first, as the node that the model's own object draws.
        if (parts.contains("")) AddNode({{"name", "body"}}, -1);
        // This is 1 if the body took node 0, else 0. Joints follow without a gap, so joint i is
        // node firstJoint + i, which AddPart and AddSkin rely on.
        firstJoint = int(nodes.size());
        for (const Joint& joint : design.skeleton.joints) AddJoint(joint);
        for (const auto& [name, part] : parts) AddPart(name, part);
        if (std::ranges::any_of(parts, [](const auto& entry) { return entry.second.isSkinned; })) AddSkin();
    }

    std::string Bytes() {
        file["asset"] = {{"version", "2.0"}, {"generator", "zorvi-bake"}};
        file["scene"] = 0;
        file["scenes"].push_back({{"nodes", roots}});
        file["nodes"] = nodes;
        file["buffers"].push_back({{"byteLength", buffer.size()}});
        std::string text = PrintJson(file);
        // The JSON chunk must be a multiple of four bytes long: 10 bytes of text get 2 spaces.
        text.append(-text.size() % 4, ' ');

        const auto word = [](size_t value) {
            return std::string{char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
        };
        // The zero is added as a char, because a string literal would end before it.
        const std::string chunks = word(text.size()) + "JSON" + text + word(buffer.size()) + "BIN" + '\0' + buffer;
        return "glTF" + word(2) + word(chunks.size() + 12) + chunks;
    }

private:
    int AddNode(Json node, int parent) {
        (parent < 0 ? roots : nodes[parent]["children"]).push_back(nodes.size());
        nodes.push_back(std::move(node));
        return int(nodes.size()) - 1;
    }

    // Joints are held in model space, but glTF wants them relative to their parent. The parent's
    // node has to exist already, so parents must precede children in the skeleton.
    void AddJoint(const Joint& joint) {
        const Joint parent = joint.parent < 0 ? Joint() : design.skeleton.joints[joint.parent];
        const Quat turn = Inverse(parent.rotation) * joint.rotation;
        // Mirroring z reverses turns about x and y and leaves those about z as they are.
        AddNode({{"name", joint.name},
                 {"translation", List(Inverse(parent.rotation) * (joint.position - parent.position) * kFlipZ)},
                 {"rotation", {-turn.x, -turn.y, turn.z, turn.w}}},
                joint.parent < 0 ? -1 : firstJoint + joint.parent);
    }

    /// A rigid part pivots on the point or bone of its name, or else on its own middle.
    void AddPart(const std::string& name, const Part& part) {
        const int joint = part.isSkinned ? -1 : design.skeleton.Find(name);
        Joint pivot = joint < 0 ? Joint() : design.skeleton.joints[joint];
        int node = joint < 0 ? 0 : firstJoint + joint;
        // A named part without a joint gets a node of its own. If it is rigid and spans x from 2
        // to 4, the node sits at 3 and its vertices run from -1 to 1. A skinned part stays at the
        // origin, because the inverse bind matrices start from model space.
        if (joint < 0 && !name.empty()) {
            Extent extent;
            for (const auto& [finish, batch] : part.batches) {
                for (const Batch::Vertex& vertex : batch.vertices) extent.Add(vertex.position);
            }
            if (!part.isSkinned) pivot.position = extent.center();
            node = AddNode({{"name", name}, {"translation", List(pivot.position * kFlipZ)}}, -1);
        }

        Json mesh;
        for (const auto& [finish, batch] : part.batches) {
            mesh["primitives"].push_back(Primitive(Optimised(batch), pivot, part.isSkinned));
            mesh["primitives"].back()["material"] = MaterialIndex(finish);
        }
        // Each mesh lists every morph, even one that leaves it still, so a target index means the
        // same morph in them all.
        for (const Morph& morph : design.morphs) mesh["extras"]["targetNames"].push_back(morph.name);
        nodes[node]["mesh"] = file["meshes"].size();
        if (part.isSkinned) nodes[node]["skin"] = 0;
        file["meshes"].push_back(mesh);
    }

    Json Primitive(Batch batch, const Joint& pivot, bool isSkinned) {
        using Vertex = Batch::Vertex;
        const auto column = [&](auto value) {
            std::vector<decltype(value(Vertex()))> values;
            for (const Vertex& vertex : batch.vertices) values.push_back(value(vertex));
            return values;
        };
        // Takes a direction into the pivot's frame, then mirrors it. Positions need the pivot
        // subtracted first; normals and morph differences do not.
        const auto local = [back = Inverse(pivot.rotation)](Vec3 direction) { return back * direction * kFlipZ; };

        Json primitive;
        Json& attributes = primitive["attributes"];
        attributes["POSITION"] =
            AddVectors(column([&](const Vertex& v) { return local(v.position - pivot.position); }));
        attributes["NORMAL"] = AddVectors(column([&](const Vertex& v) { return local(v.normal); }));
        attributes["COLOR_0"] =
            AddAccessor(column([](const Vertex& v) { return LinearColor(v.color); }), kShort, "VEC4");
        file["accessors"].back()["normalized"] = true;
        if (isSkinned) {
            // Bone numbers index the skin's joint list, which AddSkin fills in skeleton order, so
            // firstJoint is not added here.
            attributes["JOINTS_0"] = AddAccessor(column([](const Vertex& v) { return v.bones; }), kByte, "VEC4");
            attributes["WEIGHTS_0"] = AddAccessor(column([](const Vertex& v) { return v.weights; }), kFloat, "VEC4");
        }
        for (const Morph& morph : design.morphs) {
            const auto moves = column([&](const Vertex& v) { return local(Morphed(morph, v.position) - v.position); });
            const auto turns = column([&](const Vertex& v) { return local(MorphedNormal(morph, v) - v.normal); });
            primitive["targets"].push_back({{"POSITION", AddVectors(moves)}, {"NORMAL", AddVectors(turns)}});
        }
        // Negating z turns every triangle over.
        for (size_t i = 0; i < batch.indices.size(); i += 3) std::swap(batch.indices[i], batch.indices[i + 1]);
        primitive["indices"] = AddAccessor(batch.indices, kInt, "SCALAR", kIndexData);
        return primitive;
    }

    size_t MaterialIndex(const Finish& finish) {
        // The size is read before the insertion, so a new finish gets the next free index, which
        // is also its place in the materials array.
        const auto [entry, isNew] = materials.emplace(finish, materials.size());
        if (isNew) {
            // The metallic factor has to be written, as glTF takes 1 when it is left out.
            file["materials"].push_back({{"name", finish.material.empty() ? "painted" : finish.material},
                                         {"pbrMetallicRoughness", {{"metallicFactor", 0}}},
                                         {"alphaMode", finish.isTranslucent ? "BLEND" : "OPAQUE"},
                                         {"extras", {{"lighting", 1 - finish.glow}}}});
        }
        return entry->second;
    }

    void AddSkin() {
        Json joints;
        std::vector<Mat4> inverseBinds;
        const Mat4 flip = PoseMatrix({}, {}, kFlipZ);
        // Only the first boneCount joints go into the skin, so bones must come first in the
        // skeleton.
        for (size_t i = 0; i < design.skeleton.boneCount; ++i) {
            const Joint& bone = design.skeleton.joints[i];
            joints.push_back(firstJoint + i);
            // Flipping on both sides gives the mirrored matrix, as flip is its own inverse.
            inverseBinds.push_back(flip * glm::inverse(PoseMatrix(bone.position, bone.rotation, Vec3(1))) * flip);
        }
        const size_t accessor = AddAccessor(inverseBinds, kFloat, "MAT4", kNoTarget);
        file["skins"].push_back({{"joints", joints}, {"inverseBindMatrices", accessor}});
    }

    size_t AddVectors(const std::vector<Vec3>& vectors) {
        Extent extent;
        for (const Vec3& vector : vectors) extent.Add(vector);
        const size_t accessor = AddAccessor(vectors, kFloat, "VEC3");
        file["accessors"].back().update({{"min", List(extent.min)}, {"max", List(extent.max)}});
        return accessor;
    }

    /// Every element is a multiple of four bytes long, so nothing needs padding.
    template <class Element>
    size_t AddAccessor(const std::vector<Element>& values, Component component, const char* type,
                       Target target = kVertexData) {
        static_assert(sizeof(Element) % 4 == 0);
        // Each accessor gets a buffer view of its own, so one index serves for both. The offset
        // must be noted before the bytes are appended.
        const size_t index = file["accessors"].size(), length = values.size() * sizeof(Element);
        file["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", buffer.size()}, {"byteLength", length}});
        if (target != kNoTarget) file["bufferViews"].back()["target"] = target;
        file["accessors"].push_back(
            {{"bufferView", index}, {"componentType", component}, {"count", values.size()}, {"type", type}});
        buffer.append(reinterpret_cast<const char*>(values.data()), length);
        return index;
    }

    const Design& design;
    Json file, nodes, roots;
    int firstJoint = 0;
    std::map<Finish, size_t> materials;
    std::string buffer;
};

}  // namespace

std::string WriteGltf(const Design& design, const std::map<std::string, Part>& parts) {
    return GltfWriter(design, parts).Bytes();
}

}  // namespace bake::model
