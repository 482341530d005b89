#pragma once

#include <optional>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/motor/MotorSolver.h"

/// Moves a character through the level as an upright box in the x-y plane, with its pivot at the feet. It has no
/// gravity and keeps no velocity: it goes where it is told, as far as the level allows. It is no collider itself.
class CharacterMotor : public Component {
public:
    /// `velocity` is in units per second. On the ground its x is kept whatever the slope and a downward y is ignored;
    /// an upward y lifts off. Only a downward move lands, though ramps lift any.
    void Move(Vec2 velocity, float deltaTime);
    /// Puts the body there without passing through what lies between. It is airborne until it next lands.
    void Teleport(Vec3 position);

    /// Makes the next move start in the air. Until then the ground is still reported.
    void ForceNotGrounded() { _isForcedNotGrounded = true; }
    bool isForcedNotGrounded() const { return _isForcedNotGrounded; }

    // As of the last move. In the air the ground counts as level.
    bool isGrounded() const { return ground.has_value(); }
    Collider* groundCollider() const { return groundRef; }
    Object* groundObject() const { return groundRef ? &groundRef->object() : nullptr; }
    Vec3 groundNormal() const { return ground ? Vec3(ground->normal, 0) : kUp; }
    /// Along the ground, to the right.
    Vec3 groundDirection() const { return {groundNormal().y, -groundNormal().x, 0}; }
    /// Degrees; positive where the ground rises to the right.
    float slopeAngle() const;

    /// The wall that a move of `distance` along x, signed, would run into. It follows the ground, so a walkable slope,
    /// a seam or a one-way platform is never one. A step up to about a third of a unit is walkable.
    std::optional<CastHit> FindWall(float distance, LayerMask layers);
    /// The highest surface across the body's width, from `above` the feet to `below` them. Triggers count.
    std::optional<CastHit> CastDown(float above, float below, LayerMask layers) const;

    // Just inside the skin, so that a ray down from them finds level ground.
    Vec3 bottomLeft() const { return position() + Vec3(skinWidth - size.x / 2, skinWidth, 0); }
    Vec3 bottomRight() const { return position() + Vec3(size.x / 2 - skinWidth, skinWidth, 0); }

    Vec2 size{1, 2};
    float skinWidth = 0.02f;  ///< The gap that it keeps to a wall.
    LayerMask obstacleLayers{Layer::Default, Layer::Ground};
    LayerMask oneWayLayers{Layer::GroundTraversable};
    /// Off, it leaves the ground where that falls away instead of following it down.
    bool alignToGround = true;
    AUTHORED(Component, size, skinWidth, obstacleLayers, oneWayLayers, alignToGround)

    LayerMask ignoredHorizontally;  ///< Not stopped by their walls.
    LayerMask ignoredVertically;    ///< Not stopped by their floors and ceilings.

private:
    using Stance = Physics::MotorSolver::Stance;

    Stance StartingStance(bool liftsOff) const;
    Physics::MotorSolver SolverAround(glm::dvec2 feet, glm::dvec2 displacement, LayerMask wallLayers);
    void StandOn(const Stance& stance);

    bool _isForcedNotGrounded = false;
    std::optional<Physics::Edge> ground;
    Ref<Collider> groundRef;
    glm::dvec3 footprint;  ///< Where the feet were left, in the space of the ground's shape.
    Vec3 restPosition;     ///< The same in the world.
    std::vector<Physics::Edge> edges;
};
