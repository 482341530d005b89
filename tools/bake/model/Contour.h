#pragma once

#include "bake/model/Field.h"

namespace bake::model {

/// How to mesh a field.
struct ContourOptions {
    float tolerance = 0;
    int triangles = 0;  ///< A budget, in place of the tolerance.
    float cell = 0;     ///< The sampling grid's spacing; 0 suits it to the shapes.
    /// The mesh is cut open at these x. Meshes whose fields agree around a cut have the same edge there.
    Vec2 span{-kInfinity, kInfinity};
};

/// The surface of a field, by surface nets, simplified. Empty if the field holds nothing.
Mesh Contour(const Field& field, const ContourOptions& options);

}  // namespace bake::model
