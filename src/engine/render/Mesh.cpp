/*
 * Builds a cube, measures the boxes around a mesh and its bones, and hands out the mesh's buffers
 * for drawing. Vertices, blend shapes and bones have to be in place before Finish, which reads
 * them all. The buffers are made from the mesh at the first request and kept from then on.
 */
#include "engine/render/Mesh.h"

#include "engine/render/gl/MeshBuffers.h"

Mesh::Mesh() = default;
Mesh::~Mesh() = default;

std::shared_ptr<const Mesh> Mesh::Cube() {
    auto cube = std::make_shared<Mesh>();
    for (const Vec3& normal : {kRight, kLeft, kUp, kDown, kForward, kBack}) {
        // Crossing the normal with a parallel up would give zero, so the top and bottom faces take
        // forward instead.
        const Vec3 up = normal.y == 0 ? kUp : kForward;
        const Vec3 right = Cross(normal, up);
        const auto first = uint32_t(cube->vertices.size());
        // Faces share no corners, since their normals differ: 24 vertices in all.
        for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
            const Vec3 position = normal / 2.0f + right * (uv.x - 0.5f) + up * (uv.y - 0.5f);
            cube->vertices.push_back({.position = position, .normal = normal, .uv = uv});
        }
        for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) cube->indices.push_back(first + corner);
    }
    cube->Finish();
    return cube;
}

void Mesh::Finish() {
    if (parts.empty()) parts.push_back({0, uint32_t(indices.size())});
    if (vertices.empty()) return;
    Vec3 low = vertices[0].position, high = low;
    const auto include = [&](Vec3 point) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    };
    for (size_t i = 0; i < vertices.size(); ++i) {
        include(vertices[i].position);
        // Each shape is counted alone at full weight, not summed with the others.
        for (const BlendShape& shape : blendShapes) include(vertices[i].position + shape.positions[i]);
    }
    bounds = Bounds::FromMinMax(low, high);

    if (bones.empty()) return;
    for (const MeshVertex& vertex : vertices) {
        for (int i = 0; i < 4; ++i) {
            // An entry without weight must not stretch the reach of the bone it names.
            if (vertex.weights[i] == 0) continue;
            std::optional<Bounds>& reach = bones[vertex.joints[i]].reach;
            reach ? reach->Encapsulate(vertex.position) : void(reach = Bounds{vertex.position});
        }
    }
}

gl::MeshBuffers& Mesh::buffers() const {
    if (!buffers_) buffers_ = std::make_unique<gl::MeshBuffers>(*this);
    return *buffers_;
}
