#pragma once

#include <array>
#include <optional>

#include "characters/entities/LevelObject.h"
#include "engine/content/Content.h"
#include "foundation/AlwaysAvailableSingleton.h"
#include "foundation/ObjectPool.h"

/// Keeps the small entities that segments are strewn with (bananas, crates, flowers, fish and the like), so that
/// laying a segment makes none.
class LevelObjectPooler : public Tavrin::AlwaysAvailableSingleton<LevelObjectPooler> {
public:
    /// What a stand-in asks for.
    NESTED_ENUM(Kind, Banana, ConditionalBanana, Crate, Barrel, Flower, Crab, SmallBoarBlock, NormalBoarBlock, Treetop,
                Pufferfish, BalloonFish, BoarHazard);
    /// The pools, in the order they are made.
    NESTED_ENUM(Pool, Banana, BigBanana, ConditionalBanana, Crate, Barrel, Flower, Crab, SmallBoarBlock,
                NormalBoarBlock, Treetop, Pufferfish, BalloonFish, BoarHazard);
    static constexpr int kPoolCount = 13;

    struct InstantiateData {
        Template<LevelObject> levelObject;
        int startInstanceCount = 10;
        AUTHORED_STRUCT(levelObject, startInstanceCount)
    };

    static bool IsValidData(const InstantiateData* data) {
        return data && data->levelObject && data->startInstanceCount > 0;
    }

    /// Active, and not yet reset or placed; null when the pool has no template. A pool not made yet is made now.
    LevelObject* Request(Pool pool);
    /// Inactive, under the pooler, where it was in the world.
    void Return(Pool pool, LevelObject& entity);

    bool isFilled() const { return filled; }
    /// Free instances of a pool, for tests.
    int freeCount(Pool pool) const { return pools[Index(pool)] ? pools[Index(pool)]->freeCount() : 0; }
    /// The template and the start count that a pool is made from.
    const InstantiateData& data(Pool pool) const;

    /// Shared by all pools: the number in the name of the next instance.
    static inline int instancesCount = 0;

private:
    using EntityPool = Tavrin::ObjectPool<Ref<LevelObject>>;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    Sequence FillPools();

    static int Index(Pool pool) { return static_cast<int>(pool); }
    void CreatePool(Pool pool);
    Ref<LevelObject> Constructor(const InstantiateData& data);

    InstantiateData banana, bigBanana, conditionalBanana, crate, barrel, flower, crab, smallBoarBlock, normalBoarBlock,
        treetops, pufferfish, balloonFish, boarHazard;
    AUTHORED(Component, banana, bigBanana, conditionalBanana, crate, barrel, flower, crab, smallBoarBlock,
             normalBoarBlock, treetops, pufferfish, balloonFish, boarHazard)

    std::array<std::optional<EntityPool>, kPoolCount> pools;
    bool filled = false;
};
