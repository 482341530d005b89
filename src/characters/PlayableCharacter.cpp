#include "characters/PlayableCharacter.h"

// The least a character needs to exist in a scene; the run's rules for it arrive with the character base.

void PlayableCharacter::OnCreate() {
    initialLocalPosition = object().localPosition();
}

void PlayableCharacter::Initialize() {
    InteractableCharacter::Initialize();
}

void PlayableCharacter::OnLoaded(const LoadContext& context) {
    InteractableCharacter::OnLoaded(context);
}

bool PlayableCharacter::canDash() const {
    return false;
}

bool PlayableCharacter::isNotDeadOrJustDied() const {
    return !isDead();
}

bool PlayableCharacter::TryKill(CollisionFlag collisionFlags, LevelEntity* levelEntity) {
    Kill(collisionFlags, nullptr, levelEntity);
    return true;
}

void PlayableCharacter::SetInvulnerable(bool invulnerable, float, bool) {
    _hitIgnore = invulnerable ? HitType::Hit : HitType::None;
}

void PlayableCharacter::AttachPlayer(PlayableCharacter& playableCharacter) {
    attachedPlayer = &playableCharacter;
}

void PlayableCharacter::DetachPlayer(PlayableCharacter&, DetachType, bool) {
    attachedPlayer = nullptr;
}

void PlayableCharacter::AddPickup(int, Vec3, bool) {}

void PlayableCharacter::DebugResetHeight() {}

void PlayableCharacter::FixedUpdate() {
    InteractableCharacter::FixedUpdate();
}

void PlayableCharacter::OnLevelEntityEnter(LevelEntity&, Collider&) {}

void PlayableCharacter::OnLevelEntityUpdate(LevelEntity&) {}

void PlayableCharacter::OnLevelEntityExit(LevelEntity&) {}

void PlayableCharacter::OnFallbackDeath() {}
