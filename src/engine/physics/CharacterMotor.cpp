/*
 * Moves a body against edges cut from the physics world at the body's z. Move takes a starting
 * stance, lets the solver from SolverAround advance it, writes the position back and has StandOn
 * remember the ground. StandOn keeps the feet in the ground's own coordinates, from which
 * StartingStance finds where that ground has since carried them. FindWall uses the same solver as
 * a probe and leaves the body where it is.
 */
#include "engine/physics/CharacterMotor.h"

#include "engine/physics/world/World.h"

REGISTER(CharacterMotor);

void CharacterMotor::Move(Vec2 velocity, float deltaTime) {
    const glm::dvec2 displacement(velocity * deltaTime);
    if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y)) return;

    Stance stance = StartingStance(displacement.y > 0);
    // Cleared only after StartingStance has read it, so it lasts for one move.
    _isForcedNotGrounded = false;
    SolverAround(stance.feet, displacement, obstacleLayers).Move(stance, displacement);
    SetPosition(Vec3(stance.feet, position().z));
    StandOn(stance);
}

void CharacterMotor::Teleport(Vec3 position) {
    SetPosition(position);
    StandOn({});
}

float CharacterMotor::slopeAngle() const {
    return ground ? static_cast<float>(glm::degrees(std::atan(ground->gradient()))) : 0;
}

std::optional<CastHit> CharacterMotor::FindWall(float distance, LayerMask layers) {
    if (!std::isfinite(distance)) return std::nullopt;
    Stance stance = StartingStance(false);
    const glm::dvec2 displacement(distance, 0);
    const auto bump = SolverAround(stance.feet, displacement, layers).Move(stance, displacement);
    if (!bump) return std::nullopt;
    return CastHit{Vec3(bump->point, position().z), Vec3(bump->wall->normal, 0), static_cast<float>(bump->distance),
                   bump->wall->collider};
}

std::optional<CastHit> CharacterMotor::CastDown(float above, float below, LayerMask layers) const {
    std::optional<CastHit> highest;
    for (const float side : {0, -1, 1}) {
        // The outer rays are inset by the skin: a width of 1 and a skin of 0.1 give offsets of 0,
        // -0.4 and 0.4. All start at one height, so the shortest distance is the highest hit.
        const Vec3 origin = position() + Vec3(side * (size.x / 2 - skinWidth), above, 0);
        const std::optional<CastHit> hit = Physics::Raycast(origin, kDown, above + below, layers);
        if (hit && (!highest || hit->distance < highest->distance)) highest = hit;
    }
    return highest;
}

CharacterMotor::Stance CharacterMotor::StartingStance(bool liftsOff) const {
    // Ground that has gone farther than this since the last move was put somewhere else, and takes no one along.
    constexpr double kLongestRide = 4;

    Stance stance{Vec2(position()), liftsOff || _isForcedNotGrounded ? std::nullopt : ground};
    // A body that has been moved meanwhile, as by a parent that it shares with the ground, needs no carrying.
    if (!groundRef || !groundRef->isActiveAndEnabled() || position() != restPosition) return stance;
    if (const Physics::Shape* shape = Physics::World::CurrentShape(*groundRef)) {
        // A footprint of (1, 0) on unrotated ground that moved from x = 5 to 5.5 puts the feet at
        // 6.5 instead of 6. Turning the ground moves them as well.
        const btVector3 now = shape->pose * btVector3(footprint.x, footprint.y, footprint.z);
        const glm::dvec2 carried(now.x(), now.y());
        if (glm::distance(carried, stance.feet) < kLongestRide) stance.feet = carried;
    }
    return stance;
}

Physics::MotorSolver CharacterMotor::SolverAround(glm::dvec2 feet, glm::dvec2 displacement, LayerMask wallLayers) {
    constexpr double kLookAround = 1;
    const double across = std::abs(displacement.x) + size.x / 2 + kLookAround;
    // Leaves room for a slope over the whole reach: with a width of 1 and a displacement of (0.5,
    // 0), across is 2 and this is twice kMaxGradient.
    const double upOrDown = std::abs(displacement.y) + across * Physics::MotorSolver::kMaxGradient;
    const double z = position().z;
    const Physics::Region region{{feet.x - across, feet.y - upOrDown, z},
                                 {feet.x + across, feet.y + size.y + upOrDown, z}};

    edges.clear();
    Physics::World::Get().Cut(z, region, obstacleLayers | oneWayLayers | wallLayers, object(), edges);
    for (Physics::Edge& edge : edges) {
        const Layer layer = edge.collider->layer();
        edge.isOneWay = oneWayLayers.Contains(layer);
        // An edge that is only in oneWayLayers can stop vertical movement but not horizontal.
        edge.stopsHorizontal = (wallLayers & ~ignoredHorizontally).Contains(layer);
        edge.stopsVertical = ((obstacleLayers | oneWayLayers) & ~ignoredVertically).Contains(layer);
    }
    return {{size.x / 2, size.y, skinWidth, alignToGround}, edges};
}

void CharacterMotor::StandOn(const Stance& stance) {
    ground = stance.ground;
    groundRef = ground ? ground->collider : nullptr;
    if (!ground) return;

    // Taken after SetPosition, so that StartingStance can tell by exact comparison whether the
    // body has been moved since.
    restPosition = position();
    const btVector3 feet(stance.feet.x, stance.feet.y, restPosition.z);
    const btVector3 local = Physics::World::CurrentShape(*groundRef)->pose.invXform(feet);
    footprint = {local.x(), local.y(), local.z()};
}
