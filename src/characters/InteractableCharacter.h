#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/content/Content.h"
#include "engine/physics/Collider.h"

class LevelEntity;
class PlayableCharacter;
class WorldCollider;

/// The sphere with which a character feels the level.
class InteractableCharacterConfig : public Record {
public:
    float colliderRadius = 2;  ///< Not scaled with the character.
    Vec3 colliderOffset;
    AUTHORED(Record, colliderRadius, colliderOffset)
};

/// A character that learns what it touches by asking, once in each fixed step, what overlaps its contact sphere.
class InteractableCharacter : public Component {
public:
    static constexpr int maxCollisions = 32;

    InteractableCharacter();

    /// What carries the contact sphere.
    virtual Object& rootTransform() const { return object(); }
    /// Forgets what it touches, without any exit, so that all of it counts as new.
    virtual void Initialize();

    /// Where the contact sphere met a collider on its way here; `velocity` is the last step's displacement.
    /// If it touched the collider before that step too, the point is zero.
    std::optional<CastHit> GetHitInfo(const Collider* collider, Vec3 velocity);
    /// As of the last poll, once for each collider touched. An entry is null if its entity has been destroyed since.
    const std::vector<Ref<LevelEntity>>& collidingLevelEntities() const { return _remainingLevelEntities; }

protected:
    /// Polls. An override calls this when it wants to.
    void FixedUpdate() override { CheckCollisions(); }
    /// One poll. OnHit may run another.
    void CheckCollisions();

    virtual void OnLevelEntityEnter(LevelEntity& /*levelEntity*/, Collider& /*collider*/) {}
    virtual void OnLevelEntityUpdate(LevelEntity& /*levelEntity*/) {}
    virtual void OnLevelEntityExit(LevelEntity& /*levelEntity*/) {}
    /// Once for each contact with an enabled one.
    virtual void OnHit(WorldCollider& /*worldCollider*/) {}
    /// Once for each contact with a character, which may be this very one.
    virtual void OnHit(PlayableCharacter& /*playableCharacter*/) {}

    Asset<InteractableCharacterConfig> _config;
    AUTHORED(Component, Required(_config))

    // Query buffers, which a poll nested in another shares with it.
    std::array<CastHit, maxCollisions> _tempHitResults;
    std::array<Collider*, maxCollisions> _tempColliders{};

private:
    Vec3 sphereCenter() const { return rootTransform().TransformPoint(_config->colliderOffset); }
    void TouchEntity(Collider& collider);
    void TouchHitTarget(Collider& collider);

    // What this poll has found so far, and what the one before found.
    std::vector<Ref<Collider>> _collidingColliders, _remainingColliders;
    std::vector<Ref<LevelEntity>> _collidingLevelEntities, _remainingLevelEntities;
};
