#include "level/generation/LevelSegment.h"

#include <algorithm>

#include "characters/PlayableCharacter.h"
#include "characters/entities/LevelEntity.h"
#include "characters/entities/LevelEntityKudosReward.h"
#include "game/Game.h"
#include "level/generation/LevelSegmentController.h"

REGISTER(LevelSegment);

namespace {

using Kind = LevelObjectPooler::Kind;

// Conditional bananas come first, so that the plain ones of a group are counted against them.
constexpr std::array kSpawnOrder{Kind::ConditionalBanana,
                                 Kind::Banana,
                                 Kind::Crate,
                                 Kind::Barrel,
                                 Kind::Flower,
                                 Kind::Crab,
                                 Kind::SmallBoarBlock,
                                 Kind::NormalBoarBlock,
                                 Kind::Treetop,
                                 Kind::Pufferfish,
                                 Kind::BalloonFish,
                                 Kind::BoarHazard};
// Differs from the spawn order only in its first two: plain bananas go back before the conditional
// ones.
constexpr std::array kDespawnOrder{
    Kind::Banana,      Kind::ConditionalBanana, Kind::Crate,           Kind::Barrel,  Kind::Flower,
    Kind::Crab,        Kind::SmallBoarBlock,    Kind::NormalBoarBlock, Kind::Treetop, Kind::Pufferfish,
    Kind::BalloonFish, Kind::BoarHazard};

/// A pufferfish's wave runs about where it has been put down.
void SettleWave(LevelObject& entity) {
    // The method is found by name, so this code needs no knowledge of the entity's class; an
    // entity without it is left as it is.
    for (const Method& method : entity.methods()) {
        if (method.name == "UpdateBasePosition") return method.call(&entity, Node{}, {});
    }
}

/// A balloon piranha's sway starts over each time the pool hands one out.
void RestartAnimation(LevelObject& entity) {
    for (const Method& method : entity.methods()) {
        if (method.name == "ResetAnimation") return method.call(&entity, Node{}, {});
    }
}

/// A crab goes back to its pool standing, not buried, whatever it was in its segment.
void Unbury(LevelObject& entity) {
    for (const Method& method : entity.methods()) {
        if (method.name == "SetHidden") return method.call(&entity, Node::Scalar("false"), {});
    }
}

// A kind missing from the list gets the list's size and so sorts behind the listed ones.
int OrderOf(std::span<const Kind> order, Kind kind) {
    return static_cast<int>(std::ranges::find(order, kind) - order.begin());
}

// `Pool` has one value more than `Kind`, `BigBanana`, which counts as a banana here. Pools after
// it lie one ahead of their kind, so 1 is taken off. This holds only while both enums keep the
// same order.
Kind KindOf(LevelObjectPooler::Pool pool) {
    using Pool = LevelObjectPooler::Pool;
    return pool == Pool::BigBanana ? Kind::Banana
                                   : static_cast<Kind>(static_cast<int>(pool) - (pool > Pool::BigBanana));
}

}  // namespace

void LevelSegment::OnLoaded(const LoadContext& context) {
    if (endPos <= 0) context.node.Fail("a segment needs a length (endPos) above 0");
    // Lengths snap to steps of 0.5: 7.3 becomes 14.6, then 15, then 7.5.
    endPos = Round(endPos * 2) / 2;  // Half to even.
}

void LevelSegment::Check(const LoadContext& context) {
    if (conditions.intensity < 0 || conditions.intensity > 10) context.node.Fail("intensity lies outside 0 to 10");
    if (conditions.speedRange.x > conditions.speedRange.y) context.node.Fail("speedRange runs backwards");
    if (conditions.teleport() && !IsWorld(teleportTarget))
        context.node.Fail("a teleport segment needs a teleportTarget");
    if (conditions.unique() && conditions.uniqueName.empty()) context.node.Fail("a unique segment needs a uniqueName");
}

void LevelSegment::OnCreate() {
    // What an editor would have listed: everything below, bar what stand-ins bring later.
    for (LevelObject* levelObject : GetComponentsInChildren<LevelObject>(Search::IncludeInactive)) {
        _levelObjects.emplace_back(levelObject);
    }
    for (PlayableCharacter* character : GetComponentsInChildren<PlayableCharacter>(Search::IncludeInactive)) {
        _playableCharacters.emplace_back(character);
    }
    for (const LevelObjectPlaceholder* placeholder :
         GetComponentsInChildren<LevelObjectPlaceholder>(Search::IncludeInactive)) {
        _standins.push_back(placeholder->Standin());
    }
    std::ranges::stable_sort(_standins, {},
                             [](const LevelObjectStandin& standin) { return OrderOf(kSpawnOrder, standin.kind); });
}

void LevelSegment::OnReset() {
    _levelEntityInView = nullptr;
    // Runs from last to first and skips objects that are gone or not yet initialized.
    for (auto it = _levelObjects.rbegin(); it != _levelObjects.rend(); ++it) {
        if (*it && (*it)->initialized) (*it)->OnReset();
    }
    for (auto it = _playableCharacters.rbegin(); it != _playableCharacters.rend(); ++it) {
        if (*it) (*it)->Initialize();
    }
}

void LevelSegment::PrepareSpawn() {
    LevelObjectPooler& pooler = LevelObjectPooler::instance();
    for (const LevelObjectStandin& standin : _standins) {
        if (!standin.parent) continue;
        const LevelObjectPooler::Pool pool = standin.pool();
        LevelObject* entity = pooler.Request(pool);
        if (!entity) continue;
        entity->OnReset();
        standin.CopyTo(*entity, true);
        if (standin.kind == Kind::BalloonFish) RestartAnimation(*entity);
        // Has to follow `CopyTo`, which places the fish: the wave takes its base from that
        // position.
        if (standin.kind == Kind::Pufferfish) SettleWave(*entity);
        entity->SetParentLevelSegment(this);
        spawned.push_back({pool, entity});
    }
}

void LevelSegment::PrepareDespawn() {
    if (spawned.empty()) return;
    // Objects are given back grouped by kind, whatever order they were spawned in.
    std::ranges::stable_sort(spawned, {},
                             [](const Spawned& entry) { return OrderOf(kDespawnOrder, KindOf(entry.pool)); });
    LevelObjectPooler& pooler = LevelObjectPooler::instance();
    for (Spawned& entry : spawned) {
        if (!entry.entity) continue;  // Gone with a scene.
        LevelObject& entity = *entry.entity;
        entity.SetParentLevelSegment(nullptr);
        if (entry.pool == LevelObjectPooler::Pool::ConditionalBanana) {
            if (auto field = entity.fields().Find("rewardGroupId")) {
                // The group id belongs to this segment, so it is wiped before the banana can be
                // handed to another.
                if (int* rewardGroupId = field->As<int>()) *rewardGroupId = -1;
            }
        }
        if (entry.pool == LevelObjectPooler::Pool::Crab) {
            // The crab is unburied first, so that the reset already finds it standing.
            Unbury(entity);
            entity.OnReset();
        }
        pooler.Return(entry.pool, entity);
    }
    // Emptying the list makes a second call do nothing, so no object is returned to its pool
    // twice.
    spawned.clear();
}

LevelEntity* LevelSegment::levelEntityInView() const {
    return _levelEntityInView.get();
}

void LevelSegment::SetLevelEntityInView(LevelEntity* entity) {
    _levelEntityInView = entity;
}

Vec3 LevelSegment::GetEndPos() const {
    return position() + kRight * endPos;
}

Bounds LevelSegment::worldBounds() const {
    const Vec3 origin = position();
    // Given as centre and half extents: a segment at x 100 with a length of 30 has its centre at
    // 115 and a half width of 15, so it covers 100 to 130. The middle lies 10 above the origin.
    return {{origin.x + endPos / 2, origin.y + 10, origin.z}, {endPos / 2, worldBoundsExtraHeight, 2.5f}};
}

bool LevelSegment::isInView() const {
    // The segment's own controller takes precedence over the global level; with neither, nothing
    // counts as in view.
    const LevelSegmentController* level = controller ? controller.get() : Game::level.get();
    if (!level) return false;
    // The entity and the characters are tested by their own positions, since they may have moved
    // outside the segment's bounds.
    if (_levelEntityInView && level->IsInView(_levelEntityInView->position())) return true;
    for (const Ref<PlayableCharacter>& character : _playableCharacters) {
        if (character && level->IsInView(character->position())) return true;
    }
    return level->IsInView(worldBounds());
}

bool LevelSegment::TryGetKudosRewardEntities(std::vector<LevelEntityKudosReward*>& list) const {
    // The caller's list is emptied first, so old entries never mix with the new. Rewards come out
    // in reverse order of `_levelObjects`, and the result is false when there are none.
    list.clear();
    for (auto it = _levelObjects.rbegin(); it != _levelObjects.rend(); ++it) {
        const auto* entity = dynamic_cast<const LevelEntity*>(it->get());
        if (entity && entity->isKudosReward()) list.push_back(entity->kudosReward());
    }
    return !list.empty();
}
