#pragma once

#include "bake/Job.h"
#include "bake/model/Contour.h"

namespace bake::model {

/// What a colour ramp runs along: the model's height, an axis of the piece, a tube's or leaf's length, the way out
/// from the piece's middle, or how much the surface faces up.
ENUM(Fade, up, x, y, z, length, out, facing);
FLAGS(Faces, none = 0, back = 1, bottom = 2);

/// What decides the draw that a piece belongs to.
struct Finish {
    std::string material;  ///< The address of a material record; the plain one if empty.
    float glow = 0;
    bool isTranslucent = false;

    auto operator<=>(const Finish&) const = default;
};

/// Colour laid on a piece wherever a field reaches.
struct Coat {
    Field field;
    ColorRamp color;
    float softness = 0;  ///< How wide its edge is; at 0 the mesh is cut along it.
};

/// One surface of a model, meshed on its own.
struct Piece {
    Node source;

    Field field;
    std::optional<Mesh> sheet;  ///< In place of a field.
    Extent extent;

    ColorRamp color;
    Fade fade = Fade::up;
    Bumps mottle;
    std::vector<Coat> coats;
    Finish finish;
    float occlusion = 1;
    bool isFaceted = false;

    Chain chain;
    std::string part;

    float detail = 1;
    int sides = 0;
    ContourOptions contour;
    Faces hidden = Faces::none;
};

/// A piece in one of its places.
struct Instance {
    std::shared_ptr<const Piece> piece;
    Pose pose;
    Extent extent;
    bool isOtherSide = false;
    float brightness = 1;

    std::string part() const { return isOtherSide ? OtherSide(piece->part) : piece->part; }
    float Distance(Vec3 point) const {
        return piece->field.Distance(TransformPoint(pose.inverse, point)) * pose.leastScale;
    }
};

/// Moves the surface within a ball, most at its middle.
struct Pull {
    Vec3 center, radii;
    Mat4 change;
};

struct Morph {
    std::string name;
    std::vector<Pull> pulls;
};

/// A recipe with its includes, values, stamps and patterns worked out.
struct Design {
    std::vector<Instance> instances;
    Skeleton skeleton;
    std::vector<Morph> morphs;
    Extent extent;
    float shadowReach = 0;  ///< How far one surface darkens another.
};

/// The recipe laid over the one that it extends.
Node Extended(Job& job, const Node& recipe);
Design ReadDesign(Job& job, const Node& recipe);

}  // namespace bake::model
