#pragma once

#include <vector>

#include "characters/entities/LevelObject.h"
#include "level/generation/LevelSegmentCondition.h"
#include "level/pools/LevelObjectStandin.h"

class LevelEntity;
class LevelEntityKudosReward;
class LevelSegmentController;
class PlayableCharacter;

/// A piece of track from its origin to `endPos` along +x. The level keeps it as a template and lays copies of it.
class LevelSegment : public Component {
public:
    NESTED_ENUM(SegmentType, None, Generic, Linked);

    /// Half the height of its box.
    static constexpr float worldBoundsExtraHeight = 20;

    virtual SegmentType segmentType() const { return SegmentType::Generic; }
    /// Its weight among the segments that match.
    virtual int chance() const { return conditions.chance; }
    /// Readies everything in it for a new pass.
    virtual void OnReset();

    /// Takes an entity from the pools for each stand-in.
    void PrepareSpawn();
    /// Gives every pooled entity back.
    void PrepareDespawn();

    /// Where the next segment starts.
    Vec3 GetEndPos() const;
    Bounds worldBounds() const;
    bool isInView() const;
    /// Clears the list and fills it with the kudos rewards of its entities; false when there are none.
    bool TryGetKudosRewardEntities(std::vector<LevelEntityKudosReward*>& list) const;

    /// An entity that keeps the segment in view while it is, such as one clinging to the hero.
    LevelEntity* levelEntityInView() const;
    void SetLevelEntityInView(LevelEntity* entity);

    const std::vector<Ref<LevelObject>>& levelObjects() const { return _levelObjects; }
    const std::vector<Ref<PlayableCharacter>>& playableCharacters() const { return _playableCharacters; }
    /// What PrepareSpawn took, until PrepareDespawn.
    size_t spawnedCount() const { return spawned.size(); }

    Ref<LevelSegmentController> controller;
    int segmentId = 0;  ///< Unique among a level's templates; copies share it.
    float endPos = 40;  ///< Its length, a multiple of 0.5.
    LevelSegmentCondition conditions;
    SceneId teleportTarget = SceneId::None;  ///< Where a teleport segment leads.
    AUTHORED(Component, controller, Required(segmentId), Required(endPos), conditions, teleportTarget, _standins)

protected:
    void OnCreate() override;
    void OnLoaded(const LoadContext& context) override;
    void Check(const LoadContext& context) override;

private:
    struct Spawned {
        LevelObjectPooler::Pool pool;
        Ref<LevelObject> entity;
    };

    Ref<LevelEntity> _levelEntityInView;
    std::vector<Ref<LevelObject>> _levelObjects;  ///< Everything in it, found once; the stand-ins' entities are not.
    std::vector<Ref<PlayableCharacter>> _playableCharacters;
    std::vector<LevelObjectStandin> _standins;  ///< In the order they are spawned.
    std::vector<Spawned> spawned;
};
