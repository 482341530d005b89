/*
 * Loads binary glTF files into joints, meshes and materials, and keeps the results by address so
 * that later requests share them. ModelData::Require looks in that store first, then finds the
 * file and has a GltfReader read it. The reader takes the materials, then the joints, then the
 * meshes, because a mesh refers to both. On the way z is negated, triangles are rewound and
 * colours go from linear to sRGB. What the reader rejects ends in a ContentError that names the
 * file.
 */
#include "engine/render/ModelData.h"

#include <tiny_gltf.h>

#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "engine/base/Text.h"

namespace {

// Its own inverse, so putting it on both sides of a matrix carries that matrix over into the
// mirrored space.
const Mat4 kMirrorZ = PoseMatrix({}, {}, {1, 1, -1});

Vec3 MirroredZ(Vec3 v) {
    return {v.x, v.y, -v.z};
}

/// glTF keeps colours linear; we light them as they show on screen.
float EncodeSrgb(float linear) {
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
}

Color ScreenColor(Vec4 linear) {
    return {EncodeSrgb(linear.r), EncodeSrgb(linear.g), EncodeSrgb(linear.b), linear.a};
}

// Numbers that are missing come from `fallback`: an emissive factor of three numbers with {0, 0,
// 0, 1} gets an alpha of 1.
Vec4 ToVec4(const std::vector<double>& numbers, Vec4 fallback) {
    for (size_t i = 0; i < std::min<size_t>(numbers.size(), 4); ++i) fallback[i] = float(numbers[i]);
    return fallback;
}

// Copies the bytes because a value in the buffer need not be aligned for T. As a fraction, the
// largest T becomes 1: the byte 51 gives 51 / 255 = 0.2.
template <class T>
float ReadNumber(const unsigned char* at, bool isFraction) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return isFraction ? float(value) / float(std::numeric_limits<T>::max()) : float(value);
}

/// Takes the place of tinygltf's picture decoder.
bool KeepEncodedImage(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                      int size, void*) {
    // Stays encoded here; ReadTexture decodes only the pictures that a material asks for.
    image->image.assign(bytes, bytes + size);
    return true;
}

/// Reads one file.
class GltfReader {
public:
    // Keeps just a view of `name`, so the text has to live as long as the reader.
    GltfReader(const std::filesystem::path& path, std::string_view name) : name(name) {
        tinygltf::TinyGLTF loader;
        loader.SetImageLoader(KeepEncodedImage, nullptr);
        std::string error, warning;
        if (!loader.LoadBinaryFromFile(&file, &error, &warning, path)) Fail(Trim(error));
        // -1 marks a node that the scene has not reached.
        jointOfNode.assign(file.nodes.size(), -1);
    }

    // Call it once: the joints and materials are added to what the reader already holds.
    std::shared_ptr<ModelData> Read() {
        for (const tinygltf::Material& material : file.materials) materials.push_back(ReadMaterial(material));
        // The default scene is -1 if the file names none, and then the first scene is taken.
        for (const int node : At(file.scenes, std::max(file.defaultScene, 0)).nodes) AddJoint(node, -1);

        std::optional<Bounds> bounds;
        // Runs after all joints are in, since a skin may name a joint from anywhere in the tree.
        for (size_t node = 0; node < file.nodes.size(); ++node) {
            if (jointOfNode[node] < 0 || file.nodes[node].mesh < 0) continue;
            ModelData::Joint& joint = model->joints[jointOfNode[node]];
            ReadMesh(file.nodes[node], joint);
            // The bones place a skinned mesh and its node's pose has no say, so its box is taken
            // as it is.
            const Bounds placed = joint.mesh->bounds.Transformed(joint.bones.empty() ? joint.toModel : Mat4());
            bounds ? bounds->Encapsulate(placed) : void(bounds = placed);
        }
        model->bounds = bounds.value_or(Bounds());

        // The body is the first root joint with a mesh and exactly no pose of its own. Only such a
        // joint can be replaced by the model's object without its mesh moving.
        const auto body = std::ranges::find_if(model->joints, [](const ModelData::Joint& joint) {
            return joint.mesh && joint.parent < 0 && joint.toModel == Mat4();
        });
        if (body != model->joints.end()) model->body = int(body - model->joints.begin());
        return model;
    }

private:
    [[noreturn]] void Fail(std::string_view problem) const { throw ContentError(Format("{0}: {1}", name, problem)); }

    // Indices come from the file, so each lookup through here ends in an error instead of a read
    // outside the list. This includes the -1 that stands for an absent reference.
    template <class T>
    const T& At(const std::vector<T>& list, int index) const {
        if (index < 0 || size_t(index) >= list.size()) Fail("the model refers to something that it does not hold");
        return list[index];
    }

    /// Components that the accessor lacks are those of `fallback`.
    std::vector<Vec4> ReadAccessor(int index, Vec4 fallback = {}) const {
        const tinygltf::Accessor& accessor = At(file.accessors, index);
        if (accessor.sparse.isSparse) Fail("sparse accessors are not supported");
        const tinygltf::BufferView& view = At(file.bufferViews, accessor.bufferView);
        const std::vector<unsigned char>& bytes = At(file.buffers, view.buffer).data;
        const int width = tinygltf::GetNumComponentsInType(accessor.type);
        const int step = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        const int stride = accessor.ByteStride(view);
        const size_t start = view.byteOffset + accessor.byteOffset;
        // The last item needs only its own bytes, not a whole stride: 3 items of 12 bytes at a
        // stride of 32 take 2 * 32 + 12 = 76. An accessor with no items fails too.
        if (accessor.count == 0 || accessor.count > bytes.size() || stride <= 0 || start > bytes.size() ||
            start + (accessor.count - 1) * stride + width * step > bytes.size()) {
            Fail("an accessor reaches outside its buffer");
        }

        // Up to four components fit one row: a vector of 3 takes (3 + 3) / 4 = 1, a 4x4 matrix (16
        // + 3) / 4 = 4, one row for each column.
        const int rowsPerItem = (width + 3) / 4;
        std::vector<Vec4> rows(accessor.count * rowsPerItem, fallback);
        for (size_t item = 0; item < accessor.count; ++item) {
            float* out = &rows[item * rowsPerItem].x;
            // Runs on from one row into the next for a matrix, as the rows lie side by side.
            for (int i = 0; i < width; ++i) out[i] = ReadComponent(accessor, &bytes[start + item * stride + i * step]);
        }
        return rows;
    }

    // Signed types end in the error. Bytes and shorts become fractions if the accessor says that
    // they are normalised.
    float ReadComponent(const tinygltf::Accessor& accessor, const unsigned char* at) const {
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: return ReadNumber<float>(at, false);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return ReadNumber<uint8_t>(at, accessor.normalized);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return ReadNumber<uint16_t>(at, accessor.normalized);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadNumber<uint32_t>(at, false);
            default: Fail("quantised meshes are not supported");
        }
    }

    // Gives exactly `count` values, so the callers can index them by vertex. An absent attribute
    // is `fallback` throughout.
    std::vector<Vec4> ReadAttribute(const std::map<std::string, int>& attributes, const char* key, size_t count,
                                    Vec4 fallback) const {
        const auto found = attributes.find(key);
        if (found == attributes.end()) return std::vector(count, fallback);
        std::vector<Vec4> values = ReadAccessor(found->second, fallback);
        if (values.size() != count) Fail(Format("{0} does not have a value for every vertex", key));
        return values;
    }

    // Adds the node before its children, which is why a parent's index is always lower than its
    // child's.
    void AddJoint(int index, int parent) {
        const tinygltf::Node& node = At(file.nodes, index);
        // Also ends the recursion if nodes form a ring.
        if (jointOfNode[index] >= 0) Fail("a node has two parents");
        // An index rather than a reference, because the list may move while the children are
        // added.
        const int self = jointOfNode[index] = int(model->joints.size());

        ModelData::Joint joint{.name = node.name, .parent = parent};
        // What the node leaves out means no move, no turn and a scale of 1.
        Vec3 position = ToVec4(node.translation, {});
        Vec4 turn = ToVec4(node.rotation, {0, 0, 0, 1});
        joint.scale = ToVec4(node.scale, Vec4(1));
        // A matrix replaces the three separate values. The length of each axis column is the scale
        // and its direction the rotation: a column (0, 2, 0) gives a scale of 2 along (0, 1, 0).
        if (node.matrix.size() == 16) {
            const Mat4 matrix(glm::make_mat4(node.matrix.data()));
            position = matrix[3];
            const glm::mat3 axes(Normalized(Vec3(matrix[0])), Normalized(Vec3(matrix[1])), Normalized(Vec3(matrix[2])));
            const Quat rotation = glm::quat_cast(axes);
            turn = {rotation.x, rotation.y, rotation.z, rotation.w};
            joint.scale = {glm::length(matrix[0]), glm::length(matrix[1]), glm::length(matrix[2])};
        }
        joint.position = MirroredZ(position);
        // Quat takes w first. Negating z reverses turns about x and y but leaves those about z, so
        // only x and y change sign.
        joint.rotation = Quat(turn.w, -turn.x, -turn.y, turn.z);
        joint.toModel = PoseMatrix(joint.position, joint.rotation, joint.scale);
        // The parent's toModel is complete here, since it was stored before its children were
        // visited.
        if (parent >= 0) joint.toModel = model->joints[parent].toModel * joint.toModel;
        model->joints.push_back(std::move(joint));
        for (const int child : node.children) AddJoint(child, self);
    }

    void ReadMesh(const tinygltf::Node& node, ModelData::Joint& joint) {
        const tinygltf::Mesh& source = At(file.meshes, node.mesh);
        const auto mesh = std::make_shared<Mesh>();
        // The bones come first because AddPrimitive checks the vertices' joints against their
        // number.
        if (node.skin >= 0) ReadSkin(At(file.skins, node.skin), *mesh, joint);

        const tinygltf::Value& shapeNames = source.extras.IsObject() ? source.extras.Get("targetNames") : source.extras;
        // The first primitive sets the number of shapes. The lookup also rejects a mesh without
        // primitives, which the check after Finish relies on.
        mesh->blendShapes.resize(At(source.primitives, 0).targets.size());
        // The names are optional; shapes beyond the end of their list stay unnamed.
        for (size_t i = 0; i < std::min(shapeNames.ArrayLen(), mesh->blendShapes.size()); ++i) {
            mesh->blendShapes[i].name = shapeNames.Get(int(i)).Get<std::string>();
        }

        for (const tinygltf::Primitive& primitive : source.primitives) {
            AddPrimitive(primitive, *mesh);
            // Goes in step with the part that AddPrimitive just added, so slot and part share an
            // index. Null ends up as the standard material.
            joint.materials.push_back(primitive.material < 0 ? Asset<Material>() : At(materials, primitive.material));
        }
        mesh->Finish();
        // Has to follow Finish, which sets the bounds that the projection divides by. The first
        // primitive decides for the whole mesh.
        if (!source.primitives[0].attributes.contains("TEXCOORD_0")) ProjectFromSide(*mesh);
        joint.mesh = mesh;
    }

    /// So that a picture drawn over the model's side view fits it.
    static void ProjectFromSide(Mesh& mesh) {
        // Keeps x and y and drops z. With x running from -1 to 3, a vertex at 0 gets u = (0 + 1) /
        // 4 = 0.25.
        const Vec2 corner = mesh.bounds.min();
        // The lower limit keeps a mesh without width or height from dividing by zero.
        const Vec2 size = glm::max(Vec2(mesh.bounds.size()), 1e-4f);
        for (MeshVertex& vertex : mesh.vertices) vertex.uv = (Vec2(vertex.position) - corner) / size;
    }

    void ReadSkin(const tinygltf::Skin& skin, Mesh& mesh, ModelData::Joint& joint) const {
        if (skin.joints.size() > Mesh::kMaxBones) Fail(Format("a mesh has more than {0} bones", Mesh::kMaxBones));
        const std::vector<Vec4> columns = ReadAccessor(skin.inverseBindMatrices);
        // Each matrix fills four rows, one for each column.
        if (columns.size() < skin.joints.size() * 4) Fail("a bone has no bind pose");
        for (size_t i = 0; i < skin.joints.size(); ++i) {
            const Mat4 fromMesh(columns[i * 4], columns[i * 4 + 1], columns[i * 4 + 2], columns[i * 4 + 3]);
            // A bone outside the scene gives -1 here and fails at the next lookup.
            joint.bones.push_back(At(jointOfNode, skin.joints[i]));
            // Vertices are stored mirrored, so the matrix mirrors them back, applies the file's
            // transform and mirrors the result again.
            mesh.bones.push_back({At(model->joints, joint.bones.back()).name, kMirrorZ * fromMesh * kMirrorZ});
        }
    }

    // Appends to the vertices and indices of the primitives before it, so the whole mesh shares
    // one list of each.
    void AddPrimitive(const tinygltf::Primitive& primitive, Mesh& mesh) const {
        const auto& attributes = primitive.attributes;
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES || !attributes.contains("POSITION") || primitive.indices < 0) {
            Fail("a mesh must be made of indexed triangles");
        }
        const std::vector<Vec4> positions = ReadAccessor(attributes.at("POSITION"));
        const size_t first = mesh.vertices.size(), count = positions.size();
        const std::vector<Vec4> normals = ReadAttribute(attributes, "NORMAL", count, {0, 1, 0, 0});
        const std::vector<Vec4> colors = ReadAttribute(attributes, "COLOR_0", count, Vec4(1));
        const std::vector<Vec4> uvs = ReadAttribute(attributes, "TEXCOORD_0", count, {});
        const std::vector<Vec4> joints = ReadAttribute(attributes, "JOINTS_0", count, {});
        const std::vector<Vec4> weights = ReadAttribute(attributes, "WEIGHTS_0", count, {1, 0, 0, 0});
        // Without a skin the limit is what a byte can hold, because MeshVertex stores its joints
        // as bytes.
        const float boneCount = float(mesh.bones.empty() ? 256 : mesh.bones.size());
        // Exactly the room needed: a model stays read for the whole run, and growing by halves would leave up to
        // half of its vertices' room unused.
        mesh.vertices.reserve(first + count);
        for (size_t i = 0; i < count; ++i) {
            const Vec4& bones = joints[i];
            // All four entries are checked, even those without weight.
            if (std::max({bones.x, bones.y, bones.z, bones.w}) >= boneCount) Fail("a vertex has an unknown bone");
            // Adding a half rounds to the nearest step: a linear 0.5 shows as about 0.735, which
            // is stored as 188. Alpha is not encoded.
            const glm::u8vec4 color(glm::clamp(ScreenColor(colors[i]).rgba(), 0.0f, 1.0f) * 255.0f + 0.5f);
            // glTF counts v from the top of the picture, hence 1 - v.
            mesh.vertices.push_back(
                {MirroredZ(positions[i]), MirroredZ(normals[i]), color, {uvs[i].x, 1 - uvs[i].y}, bones, weights[i]});
        }

        // Each shape needs one entry per vertex, as Mesh::Finish reads both by the same index. A
        // target without positions or normals adds zeros, and a primitive with fewer targets than
        // the first fails.
        for (size_t i = 0; i < mesh.blendShapes.size(); ++i) {
            Mesh::BlendShape& shape = mesh.blendShapes[i];
            const auto& target = At(primitive.targets, int(i));
            shape.positions.reserve(first + count);
            shape.normals.reserve(first + count);
            for (const Vec4& move : ReadAttribute(target, "POSITION", count, {}))
                shape.positions.push_back(MirroredZ(move));
            for (const Vec4& turn : ReadAttribute(target, "NORMAL", count, {}))
                shape.normals.push_back(MirroredZ(turn));
        }

        const std::vector<Vec4> indices = ReadAccessor(primitive.indices);
        // Leftover indices that make no full triangle are dropped: 8 become 8 / 3 * 3 = 6.
        mesh.parts.push_back({uint32_t(mesh.indices.size()), uint32_t(indices.size() / 3 * 3)});
        mesh.indices.reserve(mesh.indices.size() + indices.size() / 3 * 3);
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            // glTF winds triangles counter-clockwise and Mesh wants them clockwise, so the last
            // two corners swap: 4, 5, 6 becomes 4, 6, 5.
            for (const float index : {indices[i].x, indices[i + 2].x, indices[i + 1].x}) {
                // Written as a negation so that NaN fails as well.
                if (!(index >= 0 && index < count)) Fail("a triangle has an unknown vertex");
                // The file counts vertices within the primitive: index 2 after 100 earlier
                // vertices is 102.
                mesh.indices.push_back(uint32_t(first) + uint32_t(index));
            }
        }
    }

    Asset<Material> ReadMaterial(const tinygltf::Material& source) const {
        // A name with a slash is the address of a material in the content, and the file's own
        // settings for it are ignored.
        const bool isAddress = source.name.find('/') != std::string::npos;
        if (isAddress) return Content::Load<Material>(source.name);

        const auto material = std::make_shared<Material>();
        MaterialValues& values = material->values;
        material->doubleSided = source.doubleSided;
        // Any other alpha mode, masking included, becomes opaque.
        material->blend = source.alphaMode == "BLEND" ? Blend::Alpha : Blend::Opaque;
        values.baseTint = ScreenColor(ToVec4(source.pbrMetallicRoughness.baseColorFactor, Vec4(1)));
        values.emissionColor = ScreenColor(ToVec4(source.emissiveFactor, {0, 0, 0, 1}));
        values.mainTex = ReadTexture(source.pbrMetallicRoughness.baseColorTexture.index);
        // An extra that glTF itself does not define; without it the lighting stays at 1.
        if (source.extras.Has("lighting")) values.lighting = float(source.extras.Get("lighting").GetNumberAsDouble());
        return Asset<Material>(material);
    }

    Resource<Texture> ReadTexture(int index) const {
        // No texture is not an error; the material's resource just stays empty.
        if (index < 0) return {};
        const std::vector<unsigned char>& bytes = At(file.images, At(file.textures, index).source).image;
        std::optional<Bitmap> pixels = Bitmap::Decode({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        if (!pixels) Fail("a texture is neither PNG nor JPEG");
        return Resource<Texture>(std::make_shared<Texture>(std::move(*pixels), Texture::Wrap::Repeat));
    }

    std::string_view name;
    tinygltf::Model file;
    std::vector<int> jointOfNode;
    std::vector<Asset<Material>> materials;
    std::shared_ptr<ModelData> model = std::make_shared<ModelData>();
};

// Holds one reference to each model, which ForgetUnused has to allow for when it counts.
TextMap<std::shared_ptr<ModelData>> loadedModels;
AT_SHUTDOWN {
    loadedModels.clear();
}

std::optional<std::filesystem::path> FindModelFile(std::string_view address) {
    // The source folder is asked first, so its file wins if both have one.
    for (const std::filesystem::path& folder : {Content::sourceFolder(), Content::bakedFolder()}) {
        const std::filesystem::path file = folder / (std::string(address) + ".glb");
        if (Files::Exists(file)) return file;
    }
    return std::nullopt;
}

}  // namespace

Resource<ModelData> ModelData::Require(const Node& node) {
    const std::string address = Content::Address(node);
    if (const auto found = loadedModels.find(address); found != loadedModels.end()) return {found->second};
    const std::optional<std::filesystem::path> file = FindModelFile(address);
    if (!file) node.Fail("there is no model \"{0}\" (a new recipe is baked by the build)", address);
    // The right side runs first, so a file that fails to load leaves no empty entry behind.
    return {loadedModels[address] = Read(*file, address + ".glb")};
}

// A model stays while anyone else holds it or one of its meshes; a renderer may still hold a mesh
// after the model itself was let go. A count of 1 is the store's own reference, or the joint's for
// a mesh. Returns how many were dropped.
int ModelData::ForgetUnused() {
    return int(std::erase_if(loadedModels, [](const auto& entry) {
        const auto isHeld = [](const Joint& joint) { return joint.mesh && joint.mesh.use_count() > 1; };
        return entry.second.use_count() == 1 && std::ranges::none_of(entry.second->joints, isHeld);
    }));
}

// Looks only for the file, without reading it or asking the store.
bool ModelData::Exists(std::string_view address) {
    return FindModelFile(address).has_value();
}

// Reads anew at each call and leaves the store alone; Require does the keeping.
std::shared_ptr<ModelData> ModelData::Read(const std::filesystem::path& file, std::string_view name) {
    return GltfReader(file, name).Read();
}
