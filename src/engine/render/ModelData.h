#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

/// What a glTF file holds, turned left-handed: a tree of named joints, some with a mesh.
struct ModelData {
    struct Joint {
        std::string name;
        int parent = -1;  ///< Always an earlier joint; -1 for the model's own object.
        Vec3 position;
        Quat rotation;
        Vec3 scale{1};
        Mat4 toModel;  ///< From its own space into the model's.

        std::shared_ptr<const Mesh> mesh;
        std::vector<Asset<Material>> materials;  ///< One for each part of the mesh.
        std::vector<int> bones;                  ///< The joint for each of the mesh's bones.
    };

    /// The baked recipe at an address, or a ".glb" file among the content. Each is read once, until it is forgotten.
    /// Throws a ContentError.
    static Resource<ModelData> Require(const Node& address);
    /// Lets go of the models, and their meshes in the driver, that nothing holds: those of a world that was left. Says
    /// how many it let go.
    static int ForgetUnused();
    static bool Exists(std::string_view address);
    /// Throws a ContentError that begins with `name`.
    static std::shared_ptr<ModelData> Read(const std::filesystem::path& file, std::string_view name);

    std::vector<Joint> joints;
    /// The joint that the model's own object stands for: the first unmoved one at the top with a mesh, or -1.
    int body = -1;
    Bounds bounds;  ///< Of all meshes, as they were made.
};
