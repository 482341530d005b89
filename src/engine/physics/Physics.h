#pragma once

#include <optional>
#include <span>

#include "engine/physics/Collider.h"

/// Whether a query finds trigger colliders.
enum class Triggers { Hit, Ignore };

/// For a component beside a collider. Enabled or not, it hears after the step of each collider that has begun to
/// overlap that one, when either of the two is a trigger.
class TriggerListener {
public:
    virtual void OnTriggerEnter(Collider& other) = 0;

protected:
    ~TriggerListener() = default;
};

/// Questions about the colliders as they are now. Directions need not be of unit length, and shapes that just touch
/// count as meeting. A query with a buffer gives the part that it filled, and drops what does not fit.
namespace Physics {

/// Units per second squared, on dynamic bodies.
inline constexpr float kGravity = -50;

/// The nearest hit. Rays ignore a collider that contains their origin, but do find the surface that they start on.
std::optional<CastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layers = kRaycastLayers,
                               Triggers triggers = Triggers::Hit);
/// One hit for each collider, nearest first.
std::span<CastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::span<CastHit> buffer,
                              LayerMask layers = kRaycastLayers, Triggers triggers = Triggers::Hit);
/// One hit for each collider, nearest first. A collider that the sphere touches from the start is reported with
/// distance 0, point (0, 0, 0) and a normal against the direction.
std::span<CastHit> SphereCastAll(Vec3 center, float radius, Vec3 direction, float maxDistance,
                                 std::span<CastHit> buffer, LayerMask layers = kRaycastLayers,
                                 Triggers triggers = Triggers::Hit);

/// In the order in which the colliders were first enabled. The pointers are good until the end of the frame.
std::span<Collider*> OverlapSphere(Vec3 center, float radius, std::span<Collider*> buffer,
                                   LayerMask layers = kAllLayers, Triggers triggers = Triggers::Hit);
/// The box lies along the axes, and may be flat.
std::span<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, std::span<Collider*> buffer,
                                LayerMask layers = kAllLayers, Triggers triggers = Triggers::Hit);
bool CheckBox(Vec3 center, Vec3 halfExtents, LayerMask layers = kRaycastLayers, Triggers triggers = Triggers::Hit);

/// Brings the colliders of moved objects up to date. Every query and step begins with it.
void Sync();

// For the engine.
/// Before the hooks of a fixed step: puts interpolated bodies back where the last step left them.
void BeginStep();
/// Moves the dynamic bodies, then gives the trigger and contact notices.
void Step();
/// After a frame's fixed steps: shows interpolated bodies between their last two poses.
void Interpolate();

}  // namespace Physics
