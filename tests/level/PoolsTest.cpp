#include "engine/content/Content.h"
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"
#include "level/pools/LevelObjectPooler.h"
#include "level/pools/ObjectPooler.h"

namespace {

/// Stands for the pooled entities, with the fields that stand-ins set.
class PooledBanana : public LevelObject {
public:
    int value = 1;
    int pickupGroupId = -1;
    // Starting at 5 rather than -1 shows that the -1 found after a despawn is written on return
    // and is not this default coming back.
    int rewardGroupId = 5;
    int rewardThreshold = 0;
    AUTHORED(LevelObject, value, pickupGroupId, rewardGroupId, rewardThreshold)
};
REGISTER(PooledBanana);

/// Stands for a crab, which a stand-in buries or not.
class PooledCrab : public LevelObject {
public:
    void SetHidden(bool isHidden) { hidden = isHidden; }
    bool hidden = false;
    AUTHORED(LevelObject)
    CALLABLE(LevelObject, SetHidden)
};
REGISTER(PooledCrab);

}  // namespace

// Three pools share one template, so neither type nor name tells which pool an instance came from;
// the pooler has to keep track of that.
class Pools : public LevelFixture {
protected:
    Pools() {
        Content::AddDocument("t/banana", "PooledBanana: {}");
        Content::AddDocument("t/pooler", R"(
name: Pooler
LevelObjectPooler:
  banana: {levelObject: t/banana, startInstanceCount: 3}
  bigBanana: {levelObject: t/banana, startInstanceCount: 2}
  conditionalBanana: {levelObject: t/banana, startInstanceCount: 2}
)");
    }
};

TEST_F(Pools, FillOnePoolAFrameNamingInstancesAcrossPools) {
    LevelObjectPooler& pooler = engine.Spawn<LevelObjectPooler>("use: t/pooler");
    engine.Frames(1);
    // Three to start with and a reserve of three more.
    EXPECT_EQ(pooler.freeCount(LevelObjectPooler::Pool::Banana), 6) << "reserve and start, at once";
    EXPECT_EQ(pooler.freeCount(LevelObjectPooler::Pool::BigBanana), 0);
    // One pool is filled a frame, so these frames let the remaining pools have their turn before
    // isFilled is asked.
    engine.Frames(14);
    EXPECT_TRUE(pooler.isFilled());
    EXPECT_EQ(pooler.freeCount(LevelObjectPooler::Pool::BigBanana), 4);
    // 6 small, 4 big and 4 conditional bananas make 14. The count belongs to the class and not to
    // one pooler, so this holds only if it stood at 0 before the spawn.
    EXPECT_EQ(LevelObjectPooler::instancesCount, 14);
    EXPECT_NE(pooler.object().Find("banana_6"), nullptr) << "the big bananas number on from the small";

    // A pool that runs dry grows by its reserve and says so.
    std::vector<LevelObject*> taken;
    // Six requests empty the pool; the seventh adds the reserve of 3 and takes one of them, which
    // leaves 2.
    for (int i = 0; i < 7; ++i) taken.push_back(pooler.Request(LevelObjectPooler::Pool::Banana));
    EXPECT_TRUE(engine.log.Contains("Filling ObjectPool reserves"));
    EXPECT_EQ(pooler.freeCount(LevelObjectPooler::Pool::Banana), 2);
    EXPECT_EQ(pooler.Request(LevelObjectPooler::Pool::Crate), nullptr) << "no template, no crate";
}

// A template with a start count below 1 still gives its entities: the pool starts with one of each, and warns.
TEST_F(Pools, AStartCountBelowOneIsRaisedToOneWithAWarning) {
    Content::AddDocument("t/pooler-none", "LevelObjectPooler: {crate: {levelObject: t/banana, startInstanceCount: 0}}");
    LevelObjectPooler& pooler = engine.Spawn<LevelObjectPooler>("use: t/pooler-none");
    // Requested without running a frame, so the pool has to be made by the request itself.
    LevelObject* crate = pooler.Request(LevelObjectPooler::Pool::Crate);
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(crate->object().activeSelf());
    EXPECT_TRUE(engine.log.Contains("Using at least 1 instance"));
    EXPECT_EQ(pooler.Request(LevelObjectPooler::Pool::Barrel), nullptr) << "no template, nothing";
}

TEST_F(Pools, ASegmentTakesItsStandinsAndGivesThemBackToTheirOwnPools) {
    LevelObjectPooler& pooler = engine.Spawn<LevelObjectPooler>("use: t/pooler");
    LevelSegmentController& level = SpawnLevel(R"(
  - name: Intro
    LevelSegment: {segmentId: 1, endPos: 25, conditions: {flags: [Intro]}}
    children:
      - {name: Small, at: [3, 1], LevelObjectPlaceholder: {kind: Banana, value: 1, groupId: 4}}
      - {name: Big, at: [5, 1], LevelObjectPlaceholder: {kind: Banana, value: 2}}
      - {name: Reward, at: [7, 1], LevelObjectPlaceholder: {kind: ConditionalBanana, rewardGroupId: 9, rewardThreshold: 3}}
)");
    LevelSegment& intro = *level.segmentsActive().at(0);
    ASSERT_EQ(intro.spawnedCount(), 3u) << "a request before the pools are filled makes the pool";
    auto* small = dynamic_cast<PooledBanana*>(intro.object().Find("Small")->children()[0]->components()[0]);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->pickupGroupId, 4);
    EXPECT_EQ(small->GetParentLevelSegment(), &intro);
    EXPECT_EQ(small->position(), intro.position() + Vec3(3, 1, 0));
    const auto* reward = dynamic_cast<PooledBanana*>(intro.object().Find("Reward")->children()[0]->components()[0]);
    EXPECT_EQ(reward->rewardGroupId, 9);
    EXPECT_EQ(reward->rewardThreshold, 3);

    // Filling must be over before the free counts are noted, or a pool filled later would shift
    // them and hide where the entities went.
    engine.Frames(14);
    const int small0 = pooler.freeCount(LevelObjectPooler::Pool::Banana);
    const int big0 = pooler.freeCount(LevelObjectPooler::Pool::BigBanana);
    const int conditional0 = pooler.freeCount(LevelObjectPooler::Pool::ConditionalBanana);
    intro.PrepareDespawn();
    EXPECT_EQ(intro.spawnedCount(), 0u);
    EXPECT_EQ(pooler.freeCount(LevelObjectPooler::Pool::Banana), small0 + 1);
    EXPECT_EQ(pooler.freeCount(LevelObjectPooler::Pool::BigBanana), big0 + 1);
    EXPECT_EQ(pooler.freeCount(LevelObjectPooler::Pool::ConditionalBanana), conditional0 + 1);
    // The pointer is still good after the despawn because the entity went back to the pooler and
    // was not destroyed.
    EXPECT_EQ(reward->rewardGroupId, -1);
    EXPECT_FALSE(reward->object().activeSelf());
    EXPECT_EQ(reward->object().parent(), &pooler.object());
}

TEST_F(Pools, ACrabBuriedInOneSegmentGoesBackToItsPoolStanding) {
    Content::AddDocument("t/crab", "PooledCrab: {}");
    engine.Spawn<LevelObjectPooler>("LevelObjectPooler: {crab: {levelObject: t/crab, startInstanceCount: 1}}");
    LevelSegmentController& level = SpawnLevel(R"(
  - name: Intro
    LevelSegment: {segmentId: 1, endPos: 25, conditions: {flags: [Intro]}}
    children:
      - {name: Buried, at: [3, 0], LevelObjectPlaceholder: {kind: Crab, hidden: true}}
)");
    LevelSegment& intro = *level.segmentsActive().at(0);
    auto* crab = dynamic_cast<PooledCrab*>(intro.object().Find("Buried")->children()[0]->components()[0]);
    ASSERT_NE(crab, nullptr);
    EXPECT_TRUE(crab->hidden);
    intro.PrepareDespawn();
    EXPECT_FALSE(crab->hidden);
}

TEST_F(Pools, SceneObjectsAreReusedByNameAndDecorationsOnceFarBehind) {
    ObjectPooler& pooler = Object::Create("Pools").AddComponent<ObjectPooler>();
    pooler.Initialize();
    Object& leafA = Object::Create("Leaf");
    Object& leafB = Object::Create("Leaf");  // Same name, same pool.
    leafA.SetActive(false);
    leafB.SetActive(false);

    Object& first = pooler.InstanceDeco(leafA, {0, 0, 0}, {});
    Object& second = pooler.InstanceDeco(leafB, {10, 0, 0}, {});
    EXPECT_NE(&first, &second) << "the first is still in use";
    first.SetActive(false);
    // The request names leafB, yet the instance made from leafA comes back: the name decides, and
    // being inactive frees it, while the second is still active and is passed over.
    EXPECT_EQ(&pooler.InstanceDeco(leafB, {20, 0, 0}, {}), &first);

    // Without a level camera nothing counts as behind it; particles are reused only once inactive.
    Object& spark = pooler.InstanceParticle(leafA, {}, {});
    // The spark is still active, so a second one is made. The restart then switches the spark off,
    // which makes it the one to be reused.
    EXPECT_NE(&pooler.InstanceParticle(leafA, {}, {}), &spark);
    GameRestartEvent{}.CallEvent();
    EXPECT_FALSE(spark.activeSelf());
    EXPECT_EQ(&pooler.InstanceParticle(leafA, {}, {}), &spark);
}
