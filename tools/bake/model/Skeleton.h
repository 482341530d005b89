#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Node.h"

namespace bake::model {

/// A bone, or a mere point to attach things to. Its pose is in the model's space.
struct Joint {
    std::string name;
    int parent = -1;
    Vec3 position;
    Quat rotation;
};

/// Bones that follow one another along a limb; a single one for something rigid.
using Chain = std::vector<int>;

/// The `bones` and then the `points` of a recipe.
class Skeleton {
public:
    static constexpr size_t kMostBones = 64;
    using Weights = std::array<float, kMostBones>;

    Skeleton() = default;
    Skeleton(const Node& bones, const Node& points);

    /// -1 if there is none.
    int Find(std::string_view name) const;
    /// A bone's name, or a list of them.
    Chain ReadChain(const Node& names) const;
    /// The same limb on the other side of the body.
    Chain Mirrored(Chain chain) const;
    /// Shares `amount` between the bones of the chain that are nearest to the point.
    void AddWeights(Weights& weights, const Chain& chain, Vec3 point, float amount) const;

    std::vector<Joint> joints;
    size_t boneCount = 0;

private:
    void Read(const Node& map);
};

/// `armL` for `armR` and the reverse; any other name as it is.
std::string OtherSide(std::string name);

}  // namespace bake::model
