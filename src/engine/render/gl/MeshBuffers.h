#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/gl/Gl.h"

namespace gl {

/// As the shaders number them.
enum Attribute { kPosition, kNormal, kColor, kUv, kJoints, kWeights, kFirstRow };

/// Describes one member of the bound buffer's vertices to the bound vertex array. Bytes are fractions when normalised.
void DescribeAttribute(int attribute, int count, GLenum type, bool isNormalised, size_t stride, size_t offset);

/// A mesh in the driver.
struct MeshBuffers {
    explicit MeshBuffers(const Mesh& mesh);

    /// Weights run from 0 to 100.
    void SetBlendWeights(const Mesh& mesh, std::span<const float> weights);

    VertexArray layout;

private:
    Buffer vertices, indices;
    std::vector<float> shownWeights;
    std::vector<MeshVertex> blended;
};

}  // namespace gl
