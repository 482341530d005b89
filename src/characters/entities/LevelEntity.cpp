/*
 * Links colliders to the entities that own them and passes trigger contacts, resets and kills on.
 * A contact on a referenced collider goes to the named entity, which then reports itself to the
 * other side.
 */
#include "characters/entities/LevelEntity.h"

#include "characters/entities/LevelEntityKudosReward.h"

REGISTER(LevelEntity);
REGISTER(LevelEntityReference);

// The object's own entity wins over a reference, and parents are not searched.
LevelEntity* LevelEntity::Of(const Object& object) {
    if (LevelEntity* entity = object.GetComponent<LevelEntity>()) return entity;
    if (const LevelEntityReference* reference = object.GetComponent<LevelEntityReference>()) {
        return reference->levelEntity;
    }
    return nullptr;
}

void LevelEntity::OnCreate() {
    LevelObject::OnCreate();
    // The pose is relative to the parent, so restoring it is right even after the parent has
    // moved.
    initialLocalPosition = localPosition();
    initalLocalRotation = localRotation();
}

void LevelEntity::RestoreInitialPose() {
    SetLocalPosition(initialLocalPosition);
    SetLocalRotation(initalLocalRotation);
}

void LevelEntity::OnReset() {
    LevelObject::OnReset();
    if (LevelEntityKudosReward* reward = kudosReward()) reward->OnReset();
}

void LevelEntity::Kill(PlayableCharacter* player) {
    if (LevelEntityKudosReward* reward = kudosReward()) reward->Kill(player);
}

void LevelEntity::OnTriggerEnter(Collider& other) {
    // Entities learn of each other only here; characters poll instead.
    if (LevelEntity* entity = LevelEntity::Of(other.object())) entity->OnLevelEntityEnter(*this);
}

LevelEntityKudosReward* LevelEntity::kudosReward() const {
    // Only a found reward is remembered; without one, each call searches again.
    if (!_kudosEntity) _kudosEntity = GetComponent<LevelEntityKudosReward>();
    return _kudosEntity;
}

void LevelEntityReference::OnCreate() {
    // An entity named in content is kept.
    if (!levelEntity) levelEntity = GetComponentInParent<LevelEntity>(Search::IncludeInactive);
}

void LevelEntityReference::OnTriggerEnter(Collider& other) {
    if (levelEntity) levelEntity->OnTriggerEnter(other);
}
