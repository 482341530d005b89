#pragma once

#include <optional>
#include <span>

#include "engine/physics/motor/Edge.h"

namespace Physics {

/// Moves an upright box among edges. The middle of its base stands on the ground, so it neither floats on a slope nor
/// trips where two pieces meet; its corners count only where the middle has nothing under it.
class MotorSolver {
public:
    static constexpr double kStepHeight = 0.35;   ///< A lower face is stepped over or down from.
    static constexpr double kMaxGradient = 1.83;  ///< Of walkable ground: 60 degrees, and one more for sloppy numbers.

    struct Box {
        double halfWidth, height, skin;
        bool followsSlopesDown;
    };

    struct Stance {
        glm::dvec2 feet;
        std::optional<Edge> ground;
    };

    struct Bump {
        const Edge* wall;
        glm::dvec2 point;
        double distance;  ///< Covered along x before the wall.
    };

    MotorSolver(const Box& box, std::span<const Edge> edges) : box(box), edges(edges) {}

    /// Gives the first wall that cut the move short. On the ground only the x of `displacement` counts.
    std::optional<Bump> Move(Stance& stance, glm::dvec2 displacement) const;

private:
    struct Footing {
        const Edge* edge = nullptr;
        double height = 0;
    };

    void Stride(Stance& stance, glm::dvec2 stride) const;
    Footing FindFooting(const Stance& from, glm::dvec2 to) const;
    bool CanReach(const Stance& from, glm::dvec2 to, Footing footing) const;
    double HighestFeetUnderCeilings(glm::dvec2 from, double toX) const;
    void SlideOffSteepFaces(Stance& stance, double fall) const;

    std::optional<Bump> NearestWall(const Stance& stance, double side) const;
    std::optional<Bump> Clearance(const Stance& stance, const Edge& edge, double side) const;
    bool IsLevelWithGround(const Stance& stance, const Edge& face, double side) const;

    Box box;
    std::span<const Edge> edges;
};

}  // namespace Physics
