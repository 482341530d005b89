/*
 * Puts a mesh's vertices and indices into driver buffers and records their layout in a vertex
 * array, which the painter binds to draw. SetBlendWeights mixes blend shapes on the CPU and
 * uploads the vertices again, but only when a weight has changed.
 */
#include "engine/render/gl/MeshBuffers.h"

#include <algorithm>

namespace gl {

void DescribeAttribute(int attribute, int count, GLenum type, bool isNormalised, size_t stride, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, count, type, isNormalised, GLsizei(stride), reinterpret_cast<void*>(offset));
}

MeshBuffers::MeshBuffers(const Mesh& mesh) : shownWeights(mesh.blendShapes.size()) {
    // Bound first because the vertex array records the index buffer bound after it; drawing then
    // needs only `layout`.
    glBindVertexArray(layout);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(mesh.indices).size_bytes(), mesh.indices.data(), GL_STATIC_DRAW);
    // Each attribute remembers the buffer that is bound here when it is described, so this must
    // come before the calls below.
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, std::span(mesh.vertices).size_bytes(), mesh.vertices.data(), GL_STATIC_DRAW);

    constexpr size_t kStride = sizeof(MeshVertex);
    DescribeAttribute(kPosition, 3, GL_FLOAT, false, kStride, offsetof(MeshVertex, position));
    DescribeAttribute(kNormal, 3, GL_FLOAT, false, kStride, offsetof(MeshVertex, normal));
    DescribeAttribute(kColor, 4, GL_UNSIGNED_BYTE, true, kStride, offsetof(MeshVertex, color));
    DescribeAttribute(kUv, 2, GL_FLOAT, false, kStride, offsetof(MeshVertex, uv));
    DescribeAttribute(kJoints, 4, GL_UNSIGNED_BYTE, false, kStride, offsetof(MeshVertex, joints));
    DescribeAttribute(kWeights, 4, GL_FLOAT, false, kStride, offsetof(MeshVertex, weights));
    // The world matrix's rows advance once an instance, not once a vertex. Painter::DrawStep
    // enables them and points them at its own buffer.
    for (int row = 0; row < 3; ++row) glVertexAttribDivisor(kFirstRow + row, 1);
}

void MeshBuffers::SetBlendWeights(const Mesh& mesh, std::span<const float> weights) {
    bool isChanged = false;
    for (size_t shape = 0; shape < shownWeights.size(); ++shape) {
        // Shapes without a weight count as 0, and surplus weights are ignored.
        const float weight = shape < weights.size() ? weights[shape] : 0;
        // The exchange must run for every shape, changed or not, so that the stored weights stay
        // complete.
        isChanged |= std::exchange(shownWeights[shape], weight) != weight;
    }
    if (!isChanged) return;

    // Starts over from the mesh's own vertices, so that earlier weights do not pile up.
    blended = mesh.vertices;
    for (size_t shape = 0; shape < shownWeights.size(); ++shape) {
        const float share = shownWeights[shape] / 100;
        if (share == 0) continue;
        for (size_t i = 0; i < blended.size(); ++i) {
            blended[i].position += mesh.blendShapes[shape].positions[i] * share;
            blended[i].normal += mesh.blendShapes[shape].normals[i] * share;
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    // Refills the same buffer, so the attributes described in the constructor still hold.
    glBufferData(GL_ARRAY_BUFFER, std::span(blended).size_bytes(), blended.data(), GL_STREAM_DRAW);
}

}  // namespace gl
