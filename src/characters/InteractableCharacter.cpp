#include "characters/InteractableCharacter.h"

// The contact polling arrives with the character base; until then a character feels nothing.

InteractableCharacter::InteractableCharacter() = default;

void InteractableCharacter::Initialize() {
    _collidingColliders.clear();
    _remainingColliders.clear();
    _collidingLevelEntities.clear();
    _remainingLevelEntities.clear();
}

std::optional<CastHit> InteractableCharacter::GetHitInfo(const Collider*, Vec3) {
    return std::nullopt;
}

void InteractableCharacter::CheckCollisions() {}
