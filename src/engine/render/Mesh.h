#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace gl {
struct MeshBuffers;
}

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    glm::u8vec4 color{255};
    Vec2 uv;
    glm::u8vec4 joints;
    Vec4 weights{1, 0, 0, 0};
};

/// Triangles, clockwise from outside. Once drawn it must not change.
class Mesh {
public:
    static constexpr int kMaxBones = 64;

    /// The triangles that share a material slot.
    struct Part {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    /// What it adds to each vertex at full weight.
    struct BlendShape {
        std::string name;
        std::vector<Vec3> positions, normals;
    };

    struct Bone {
        std::string name;
        Mat4 fromMesh;                ///< Into the bone's space, in the pose that the mesh was made in.
        std::optional<Bounds> reach;  ///< Around the vertices that it moves, in the mesh's space.
    };

    Mesh();
    ~Mesh();

    /// A cube of side 1 around the origin.
    static std::shared_ptr<const Mesh> Cube();

    /// Sets `bounds` and the bones' reach, and makes one part of all triangles if there is none.
    void Finish();

    /// For the renderer.
    gl::MeshBuffers& buffers() const;

    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Part> parts;
    std::vector<BlendShape> blendShapes;
    std::vector<Bone> bones;
    Bounds bounds;

private:
    mutable std::unique_ptr<gl::MeshBuffers> buffers_;
};
