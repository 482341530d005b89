#include "characters/entities/LevelEntity.h"

void LevelEntity::OnCreate() {
    LevelObject::OnCreate();
    initialLocalPosition = object().localPosition();
    initalLocalRotation = object().localRotation();
}

void LevelEntity::OnReset() {
    LevelObject::OnReset();
}

void LevelEntity::Kill(PlayableCharacter*) {}

void LevelEntity::OnTriggerEnter(Collider&) {}
