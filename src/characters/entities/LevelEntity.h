#pragma once

#include "characters/entities/LevelObject.h"
#include "engine/physics/Physics.h"

class LevelEntityKudosReward;
class PlayableCharacter;
class PlayerZabu;

/// Anything that a character can touch. It is reached through the collider on its own object, and through any other
/// that has a LevelEntityReference.
class LevelEntity : public LevelObject, public TriggerListener {
public:
    /// The entity that owns the collider on this object, if any.
    static LevelEntity* Of(const Object& object);

    /// Does not restore the pose; an entity that moves calls RestoreInitialPose.
    void OnReset() override;

    virtual bool isHazard() const { return false; }
    /// Crates, barrels and rollers: running into one is not running into a wall.
    virtual bool givesWay() const { return false; }

    /// The first step of a contact gets the enter and then an update.
    virtual void OnPlayerEnter(PlayableCharacter& /*player*/) {}
    /// Each step, once for each of the entity's colliders that the character touches.
    virtual void OnPlayerUpdate(PlayableCharacter& /*player*/) {}
    /// Once for each collider, too.
    virtual void OnPlayerExit(PlayableCharacter& /*player*/) {}
    /// It is behind the character now, or the character has died or lost control above it.
    virtual void OnPlayerPassed(PlayableCharacter& /*player*/) {}

    /// Destroyed by a character, or with null by the world. An override calls this first.
    virtual void Kill(PlayableCharacter* player);
    /// The hero lands on it or takes off from it. `impact` is his vertical velocity, per step.
    virtual void ApplyImpact(float /*impact*/, PlayerZabu& /*player*/) {}
    /// The take-off velocity that it grants to a character who jumps while touching it.
    virtual float ModifyJump(float origJump) { return origJump; }

    /// Another entity has begun to overlap this one, and one of the two colliders is a trigger.
    virtual void OnLevelEntityEnter(LevelEntity& /*levelEntity*/) {}
    void OnTriggerEnter(Collider& other) override;

    bool isKudosReward() const { return kudosReward() != nullptr; }
    LevelEntityKudosReward* kudosReward() const;

    bool isDestroyedByMovingHazard = true;
    AUTHORED(LevelObject, isDestroyedByMovingHazard)

    // As they were at creation.
    Vec3 initialLocalPosition;
    Quat initalLocalRotation;

protected:
    void OnCreate() override;
    void RestoreInitialPose();

private:
    mutable Ref<LevelEntityKudosReward> _kudosEntity;
};

/// Hands the collider beside it to an entity on another object: unless content names one, the nearest above it.
class LevelEntityReference : public Component, public TriggerListener {
public:
    void OnTriggerEnter(Collider& other) override;

    Ref<LevelEntity> levelEntity;
    AUTHORED(Component, levelEntity)

private:
    void OnCreate() override;
};
