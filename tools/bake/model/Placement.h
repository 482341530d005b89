#pragma once

#include <vector>

#include "engine/base/Node.h"

namespace bake::model {

/// One of the places where an entry of a recipe is put.
struct Copy {
    Node body;  ///< The entry without its placement, and with this copy's counters filled in.
    Mat4 matrix;
    bool isOtherSide = false;  ///< Mirrored from right to left, which swaps the sides of its bones.
    float brightness = 1;
};

inline constexpr std::string_view kPlacementKeys[] = {"at",     "turn",  "scale", "slope", "mirror", "repeat", "ring",
                                                      "spiral", "cover", "along", "vary",  "as",     "when"};

/// Copies whose bodies do not differ share one body.
std::vector<Copy> ReadCopies(const Node& entry, int seed);

/// Three Euler angles, or one about z; none if absent.
Vec3 ReadTurn(const Node& turn);
/// The entry's own `at`, `turn`, `scale` and `slope`.
Mat4 ReadPose(const Node& entry);

}  // namespace bake::model
