#pragma once

#include <memory>

#include "bake/model/Mesh.h"
#include "engine/base/Node.h"

namespace bake::model {

/// How finely to mesh.
struct Fineness {
    float tolerance = 0;  ///< How far the mesh may stray from the true surface.
    int sides = 0;        ///< Around anything round; 0 leaves it to the tolerance.
    bool bends = false;   ///< Bones bend it, so straight stretches need vertices too.
};

/// A basic form. It has a distance field, to blend with others, and an exact mesh for when it stands alone.
class Solid {
public:
    virtual ~Solid() = default;

    /// Negative inside.
    virtual float Distance(Vec3 point) const = 0;
    virtual Mesh Tessellate(const Fineness& fineness) const = 0;
    /// How far a point lies from the start, 0, to the end, 1.
    virtual float Along(Vec3 point) const { return InverseLerp(extent.min.y, extent.max.y, point.y); }

    Extent extent;
    float thinness = 0;  ///< The least radius that a mesh made from the field should resolve.
};

inline constexpr std::string_view kSolidKeys[] = {"ball", "box",  "tube",  "cylinder", "cone",   "torus", "lathe",
                                                  "flat", "star", "round", "smooth",   "radius", "depth", "closed"};

/// Null if the map names no solid.
std::shared_ptr<const Solid> ReadSolid(const Node& node);

}  // namespace bake::model
