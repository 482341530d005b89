#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

/// Draws a mesh at its object's pose, or a skinned one wherever its bones are.
class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    void Submit(RenderQueue& queue, const Bounds& bounds) override;

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    /// `ownMaterials` serve the slots that nothing else is set for.
    void SetMesh(std::shared_ptr<const Mesh> mesh, std::vector<Asset<Material>> ownMaterials = {});
    bool isSkinned() const { return mesh_ && !mesh_->bones.empty(); }

    /// One for each part of the mesh.
    int materialCount() const { return mesh_ ? int(mesh_->parts.size()) : 0; }
    /// Null for the standard material.
    Asset<Material> sharedMaterial(int slot = 0) const { return MaterialOf(slot); }
    const Material& materialAt(int slot = 0) const;
    void SetMaterial(int slot, Asset<Material> material);
    /// Gives the slot a copy of its material that is this renderer's alone, to be changed.
    Material& CopyMaterial(int slot);

    /// Takes the vertices that follow a bone from the mesh's space into the world.
    Mat4 BoneToWorld(size_t bone) const;

    void SetBlendShapeWeight(int shape, float weight);

    /// In the order of the mesh's bones. What hangs on a missing one stays with the object.
    std::vector<Ref<Object>> bones;
    Asset<Material> material;                ///< For every slot.
    std::vector<Asset<Material>> materials;  ///< Slot by slot, before `material`.
    Vec4 blendShapes;                        ///< The weights of the first four; a mesh's others stay at rest.
    AUTHORED(Renderer, bones, material, materials, blendShapes)

protected:
    void OnCloned(const Component& original, const CloneMap& map) override;

private:
    const Asset<Material>& MaterialOf(int slot) const;

    std::shared_ptr<const Mesh> mesh_;
    std::vector<Asset<Material>> ownMaterials;
    std::vector<Mat4> boneMatrices;
    mutable Bounds placedBounds;
    mutable std::optional<uint32_t> placedVersion;  ///< Of the pose that they were worked out for.
};
