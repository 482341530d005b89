#pragma once

#include "characters/entities/CollisionFlag.h"
#include "engine/core/Component.h"

class Collider;

/// What characters run on.
inline constexpr LayerMask kGroundLayers{Layer::Ground, Layer::GroundTraversable};

/// Marks the collider beside it as ground, hazard, water and so on: `WorldCollider: [Ground, LedgeGrabbable]`.
/// On ground it also makes sure, now and then, that the collider still answers, and replaces it if not.
class WorldCollider : public Component {
public:
    static constexpr int spreadUpdateFrameAmount = 4;

    /// The one on a collider's object, if any.
    static WorldCollider* Of(const Collider* collider);

    CollisionFlag collisionFlags() const { return _collisionFlags; }
    /// Every bit of it must be set.
    bool HasFlag(CollisionFlag flag) const { return HasAll(_collisionFlags, flag); }

private:
    void OnEnable() override;
    void FixedUpdate() override;
    void Recreate(Collider& lost);

    CollisionFlag _collisionFlags = CollisionFlag::None;
    AUTHORED(Component, _collisionFlags)

    int spreadUpdateFrameIndex = 0;
};
