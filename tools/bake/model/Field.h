#pragma once

#include "bake/model/Palette.h"
#include "bake/model/Skeleton.h"
#include "bake/model/Solids.h"

namespace bake::model {

/// Smooth bumps.
struct Bumps {
    float amount = 0;
    Vec3 size{1};
    float period = 0;  ///< They repeat after this much x; never if 0.
    int seed = 0;

    /// Between about -amount and amount.
    float At(Vec3 point) const;
};

/// A solid in its place within a field.
struct Shape {
    enum class Effect { Add, Cut, Keep };

    std::shared_ptr<const Solid> solid;
    Pose pose;
    Extent extent;
    Effect effect = Effect::Add;
    float blend = -1;  ///< The field's, if negative.
    ColorRamp color;   ///< The piece's, if empty.
    float brightness = 1;
    Chain chain;  ///< The piece's, if empty.
    bool isOtherSide = false;

    float Distance(Vec3 point) const { return solid->Distance(TransformPoint(pose.inverse, point)) * pose.leastScale; }
};

/// Shapes melted together in order, as a distance that is negative inside.
struct Field {
    std::vector<Shape> shapes;
    float blend = 0;
    float hollow = 0;  ///< The thickness of the wall that cuts then open; solid if 0.
    Bumps noise;

    float Distance(Vec3 point) const;
    /// How much each shape has to say at a point of the surface; they sum to 1.
    std::vector<float> Shares(Vec3 point) const;
    /// Of the shapes that add, leaving out the swell of blends and noise.
    Extent extent() const;
    /// Whether it is exactly its first shape.
    bool isPlain() const { return shapes.size() == 1 && hollow == 0 && noise.amount == 0; }

private:
    float BlendOf(const Shape& shape) const { return shape.blend < 0 ? blend : shape.blend; }
};

/// The direction in which a distance grows, sampled `reach` around the point.
template <class Distance>
Vec3 Gradient(const Distance& distance, Vec3 point, float reach) {
    Vec3 slope;
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 step;
        step[axis] = reach;
        slope[axis] = distance(point + step) - distance(point - step);
    }
    return glm::length(slope) > 0 ? glm::normalize(slope) : kUp;
}

}  // namespace bake::model
