/*
 * Turns a mesh, its materials and the poses of its bones into draws for the queue, one for each
 * part. A skinned mesh is measured anew from its bones at each call, a rigid one from a box that
 * is kept until the object's pose version or the mesh changes.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderQueue.h"

REGISTER(MeshRenderer);

Bounds MeshRenderer::bounds() const {
    if (!mesh_) return {object().position()};
    std::optional<Bounds> posed;
    for (size_t bone = 0; bone < mesh_->bones.size(); ++bone) {
        if (!mesh_->bones[bone].reach) continue;
        const Bounds reach = mesh_->bones[bone].reach->Transformed(BoneToWorld(bone));
        posed ? posed->Encapsulate(reach) : void(posed = reach);
    }
    if (posed) return *posed;

    const Mat4& world = object().matrix();
    const uint32_t version = object().poseVersion();
    // An empty version differs from every number, so after SetMesh the box is worked out again
    // even if the object has not moved.
    if (std::exchange(placedVersion, version) != version) placedBounds = mesh_->bounds.Transformed(world);
    return placedBounds;
}

void MeshRenderer::Submit(RenderQueue& queue, const Bounds& bounds) {
    if (!mesh_ || bounds.extents == Vec3()) return;
    boneMatrices.resize(mesh_->bones.size());
    for (size_t bone = 0; bone < boneMatrices.size(); ++bone) boneMatrices[bone] = BoneToWorld(bone);

    // The draw keeps plain pointers to the mesh and the materials, so these must outlive it.
    MeshDraw draw{.mesh = mesh_.get(), .world = object().matrix(), .order = order};
    if (isSkinned()) draw.bones = boneMatrices;
    if (blendShapes != Vec4()) draw.blendWeights = {&blendShapes.x, size_t(Vec4::length())};
    const bool isOverridden = hasOverrides();
    for (draw.part = 0; draw.part < materialCount(); ++draw.part) {
        draw.material = &materialAt(draw.part);
        // Without overrides the draw points straight at the material's values; otherwise the queue
        // provides room for the merged set.
        draw.values = isOverridden ? &(queue.NewValues() = ValuesOver(*draw.material)) : &draw.material->values;
        queue.Add(draw, bounds.center);
    }
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh, std::vector<Asset<Material>> own) {
    mesh_ = std::move(mesh);
    ownMaterials = std::move(own);
    placedVersion.reset();
}

const Material& MeshRenderer::materialAt(int slot) const {
    const Asset<Material>& chosen = MaterialOf(slot);
    return chosen ? *chosen : Material::standard();
}

void MeshRenderer::SetMaterial(int slot, Asset<Material> replacement) {
    if (slot < 0) return;
    if (size_t(slot) >= materials.size()) materials.resize(slot + 1);
    materials[slot] = std::move(replacement);
}

Material& MeshRenderer::CopyMaterial(int slot) {
    const auto copy = std::make_shared<Material>(materialAt(slot));
    SetMaterial(std::max(slot, 0), Asset<Material>(copy));
    return *copy;
}

void MeshRenderer::SetBlendShapeWeight(int shape, float weight) {
    if (shape >= 0 && shape < Vec4::length()) blendShapes[shape] = weight;
}

void MeshRenderer::OnCloned(const Component& original, const CloneMap& map) {
    Renderer::OnCloned(original, map);
    const auto& source = static_cast<const MeshRenderer&>(original);
    // The mesh and its own materials are not authored fields, so the clone takes them over here.
    // Both renderers then share one mesh.
    SetMesh(source.mesh_, source.ownMaterials);
}

// The slot's own choice wins, then `material`, then what came with the mesh. A negative slot
// becomes a huge size_t, lies beyond both lists and gives `material`, which may be null.
const Asset<Material>& MeshRenderer::MaterialOf(int slot) const {
    if (size_t(slot) < materials.size() && materials[slot]) return materials[slot];
    return material || size_t(slot) >= ownMaterials.size() ? material : ownMaterials[slot];
}

Mat4 MeshRenderer::BoneToWorld(size_t bone) const {
    if (bone >= bones.size() || !bones[bone]) return object().matrix();
    // Works from the right: out of the mesh's space into the bone's, then by the bone's present
    // pose into the world.
    return bones[bone]->matrix() * mesh_->bones[bone].fromMesh;
}
