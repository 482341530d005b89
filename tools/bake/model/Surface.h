#pragma once

#include <map>

#include "bake/model/Design.h"

namespace bake::model {

/// Finished triangles in the model's space, which are drawn in one go.
struct Batch {
    struct Vertex {
        Vec3 position, normal;
        Vec4 color;
        std::array<uint8_t, 4> bones{};
        Vec4 weights{1, 0, 0, 0};
    };

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

/// The body of a model, or a separately named part of it.
struct Part {
    std::map<Finish, Batch> batches;
    bool isSkinned = false;
};

/// Meshes, colours and weights every piece. The body's name is empty.
std::map<std::string, Part> BuildParts(const Design& design);

}  // namespace bake::model
