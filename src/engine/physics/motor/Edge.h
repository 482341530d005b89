#pragma once

#include <glm/glm.hpp>

class Collider;

namespace Physics {

/// A piece of a collider's outline where the plane that a motor moves in cuts it.
struct Edge {
    glm::dvec2 left, right;  ///< The ends, ordered by x.
    glm::dvec2 normal;       ///< Outward, of unit length.
    Collider* collider = nullptr;
    double recentRise = 0;  ///< How far it has just moved up, perhaps past the feet.
    bool isOneWay = false;
    bool stopsHorizontal = true;
    bool stopsVertical = true;

    /// Rise per unit of x. Not for upright edges.
    double gradient() const { return -normal.x / normal.y; }
    /// The height of the edge's line, which goes on past its ends.
    double HeightAt(double x) const { return left.y + (x - left.x) * gradient(); }
    bool Covers(double x) const { return x >= left.x && x <= right.x; }
};

}  // namespace Physics
