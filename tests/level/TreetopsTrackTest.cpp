/*
 * Runs the treetops track for 10,000 units at several seeds and checks, from a record made as each
 * segment is placed, that every segment starts where the one before it ended and that the scene
 * stops growing. The recorder listens for the placement event and must be registered before the
 * level is spawned, or the first segments would go unrecorded. A separate test resets one teleport
 * segment by hand, before and after the snow is unlocked, to see whether its airplane shows.
 */
#include <gmock/gmock.h>

#include "data/GameDataTransaction.h"
#include "engine/core/Scene.h"
#include "level/LevelFixture.h"
#include "level/entities/Teleport.h"
#include "level/generation/LevelSegment.h"

namespace {

/// Copies are reused, so what matters is noted as each is laid.
struct TreetopsTrackRecorder : Component {
    struct Laid {
        std::string name;
        int segmentId;
        LevelSegmentCondition conditions;
        float start, end;
    };
    void OnPlaced(LevelPlacedSegmentEvent& event) {
        const LevelSegment& segment = *event.levelSegment;
        placed.push_back(
            {segment.name(), segment.segmentId, segment.conditions, segment.position().x, segment.GetEndPos().x});
    }
    std::vector<Laid> placed;
};

}  // namespace

class TreetopsTrack : public LevelFixture, public ::testing::WithParamInterface<uint64_t> {};

// 10,000 units are 5,000 shown metres, from the cannon's arrival on. The crowns and piranhas come from the pools,
// which must hand every one back.
TEST_P(TreetopsTrack, LaysFiveThousandMetresWithoutAGapOrAGrowingSceneAtAnySeed) {
    // Seeded before anything is spawned, so that random choices made during the setup follow the
    // seed too.
    Random::Seed(GetParam());
    Game::info->levelIntroType = LevelIntroType::TreeTops;
    const Log::Capture log;
    TreetopsTrackRecorder& recorder = Object::Create("TreetopsTrackRecorder").AddComponent<TreetopsTrackRecorder>();
    Tavrin::EventRegistration registration =
        LevelPlacedSegmentEvent::Register<&TreetopsTrackRecorder::OnPlaced>(&recorder);

    // The pooler is spawned ahead of the level, whose segments draw on it, with the two entities
    // of this world added to its pools.
    engine.Spawn(
        "{use: level/pools, LevelObjectPooler: {treetops: {levelObject: worlds/treetops/entities/treetop}, "
        "balloonFish: {levelObject: worlds/treetops/entities/balloon-fish}}}");
    LevelSegmentController& level =
        engine.Spawn<LevelSegmentController>("{use: worlds/treetops/level, at: [-10000, 0]}");
    engine.Frames(1);
    RunTo(level, -10000 + 5000, 4);
    // Halfway, the copies in use should be about as many as the track needs; the second half is
    // measured against these two counts.
    const int objectsEarly = Scene::objectCount();
    const size_t copiesEarly = level.segmentsDuplicates().size();
    RunTo(level, -10000 + 10000, 4);

    ASSERT_GT(recorder.placed.size(), 150u);
    EXPECT_EQ(recorder.placed.front().conditions.levelIntroType, LevelIntroType::TreeTops);
    std::set<int> kinds;
    // Starts at the second segment, since each is compared with the one before it. The arrival
    // segment is therefore not counted among the kinds by its own placement. EXPECT_FLOAT_EQ
    // allows four float steps, which near x = -10000 is about 0.004 units, so any visible gap
    // fails.
    for (size_t i = 1; i < recorder.placed.size(); ++i) {
        const TreetopsTrackRecorder::Laid& before = recorder.placed[i - 1];
        const TreetopsTrackRecorder::Laid& segment = recorder.placed[i];
        EXPECT_FLOAT_EQ(segment.start, before.end) << before.name << " then " << segment.name;
        EXPECT_FALSE(segment.conditions.padding() && before.conditions.padding());
        kinds.insert(segment.segmentId);
    }
    EXPECT_GE(kinds.size(), 18u) << "the plain segments all come round";
    EXPECT_LE(level.segmentsDuplicates().size(), 2 * level.segmentsAll().size());
    // A new copy brings objects of its own, so the object counts can be compared only if no copy
    // was added in the second half.
    if (level.segmentsDuplicates().size() == copiesEarly) {
        EXPECT_EQ(Scene::objectCount(), objectsEarly);
    }
    EXPECT_THAT(log.errors, ::testing::IsEmpty());
    registration.Unregister();
}

INSTANTIATE_TEST_SUITE_P(Seeds, TreetopsTrack, ::testing::Values(1u, 2u, 77u));

// No teleport checks a lock, so the deck only holds the airplane while the snow is open.
TEST(TreetopsTeleport, TheAirplaneNorthWaitsOnItsDeckOnlyOnceTheSnowIsOpen) {
    TestEngine engine;
    engine.Spawn("{use: boot, with: {UI: {active: false}}}");
    LevelSegment& deck = engine.Spawn<LevelSegment>("{use: worlds/treetops/segments/teleport-airplane}");
    Object& airplane = *deck.object().Find("Airplane");
    // The airplane may already be inactive here, and a search that skipped inactive objects would
    // then not find its animation.
    const TeleportAnimation& vehicle = *airplane.GetComponentInChildren<TeleportAnimation>(Search::IncludeInactive);
    EXPECT_EQ(vehicle.teleportToScene, SceneId::Level_Snow);

    deck.OnReset();
    EXPECT_FALSE(airplane.activeSelf());
    // The unlock is read when the deck is reset, so OnReset is called again after the transaction.
    Game::save->AddTransaction(GameDataTransaction("Unlock_Level_Snow", 1));
    deck.OnReset();
    EXPECT_TRUE(airplane.activeSelf());
}
