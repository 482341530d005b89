/*
 * Finds out what the contact sphere touches by polling the physics and comparing the result with
 * that of the poll before. The colliding lists fill up while the remaining lists still hold the
 * earlier result, so whatever is missing from the latter is new. Entities are told of entry, exit
 * and continued contact, hit targets only of the first contact.
 */
#include "characters/InteractableCharacter.h"

#include <algorithm>

#include "characters/PlayableCharacter.h"
#include "characters/entities/LevelEntity.h"
#include "characters/entities/WorldCollider.h"
#include "engine/physics/Physics.h"

namespace {

template <class T>
bool Contains(const std::vector<Ref<T>>& list, const T* item) {
    return std::ranges::any_of(list, [item](const Ref<T>& entry) { return entry.get() == item; });
}

}  // namespace

InteractableCharacter::InteractableCharacter() {
    _collidingColliders.reserve(maxCollisions);
    _remainingColliders.reserve(maxCollisions);
    _collidingLevelEntities.reserve(maxCollisions);
    _remainingLevelEntities.reserve(maxCollisions);
}

void InteractableCharacter::Initialize() {
    _remainingColliders.clear();
    _remainingLevelEntities.clear();
}

void InteractableCharacter::CheckCollisions() {
    _collidingLevelEntities.clear();
    _collidingColliders.clear();

    // A hit may poll again, into the same buffer: the scan goes by index and reads whatever is there by then.
    const size_t count =
        Physics::OverlapSphere(sphereCenter(), _config->colliderRadius, _tempColliders, kAllLayers, Triggers::Hit)
            .size();
    for (size_t i = 0; i < count; ++i) {
        Collider* collider = _tempColliders[i];
        if (!collider) continue;
        TouchEntity(*collider);
        TouchHitTarget(*collider);
    }

    // Colliders have no exit call, so their list can be replaced at once. The entity list must
    // wait until the loop below has compared old with new.
    _remainingColliders = _collidingColliders;
    for (size_t i = 0; i < _remainingLevelEntities.size(); ++i) {
        LevelEntity* entity = _remainingLevelEntities[i];
        if (entity && !Contains(_collidingLevelEntities, entity)) OnLevelEntityExit(*entity);
    }
    _remainingLevelEntities = _collidingLevelEntities;
    for (size_t i = 0; i < _remainingLevelEntities.size(); ++i) {
        if (LevelEntity* entity = _remainingLevelEntities[i]) OnLevelEntityUpdate(*entity);
    }
}

void InteractableCharacter::TouchEntity(Collider& collider) {
    LevelEntity* entity = LevelEntity::Of(collider.object());
    if (!entity) return;
    if (!Contains(_collidingLevelEntities, entity) && !Contains(_remainingLevelEntities, entity)) {
        OnLevelEntityEnter(*entity, collider);
    }
    // Added even if it is already listed: an entity touched through two colliders is entered once,
    // but updated twice in this poll.
    _collidingLevelEntities.emplace_back(entity);
}

void InteractableCharacter::TouchHitTarget(Collider& collider) {
    WorldCollider* worldCollider = collider.object().GetComponent<WorldCollider>();
    // A disabled one counts as absent and its contact is not recorded, so enabling it while it is
    // still touched gives a hit in the next poll.
    if (worldCollider && !worldCollider->enabled()) worldCollider = nullptr;
    PlayableCharacter* character = worldCollider ? nullptr : collider.object().GetComponent<PlayableCharacter>();
    if (!worldCollider && !character) return;

    if (!Contains(_collidingColliders, &collider) && !Contains(_remainingColliders, &collider)) {
        if (worldCollider) {
            OnHit(*worldCollider);
        } else {
            OnHit(*character);
        }
    }
    _collidingColliders.emplace_back(&collider);
}

std::optional<CastHit> InteractableCharacter::GetHitInfo(const Collider* collider, Vec3 velocity) {
    const float distance = Length(velocity);
    const Vec3 direction = distance > 0.00001f ? velocity / distance : Vec3();
    // Repeats the last step's move: with the centre now at x 10 and a velocity of 0.5 along x, the
    // sphere is swept from 9.5 to 10.
    const auto hits = Physics::SphereCastAll(sphereCenter() - velocity, _config->colliderRadius, direction, distance,
                                             _tempHitResults, kRaycastLayers, Triggers::Hit);
    const auto hit = std::ranges::find_if(hits, [collider](const CastHit& each) { return each.collider == collider; });
    if (hit == hits.end()) return std::nullopt;
    return *hit;
}
