#include "engine/core/Scene.h"
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"

namespace {

/// Copies are reused, so what matters is noted as each is laid.
struct SnowTrackRecorder : Component {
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

class SnowTrack : public LevelFixture, public ::testing::WithParamInterface<uint64_t> {};

// The Snow, as the Jungle: 10,000 units are 5,000 shown metres, and every plain segment comes round as the rhythm
// climbs.
TEST_P(SnowTrack, LaysFiveThousandMetresWithoutAGapOrAGrowingSceneAtAnySeed) {
    Random::Seed(GetParam());
    Game::info->levelIntroType = LevelIntroType::FallFromSky;  // From the treetops, by airplane.
    SnowTrackRecorder& recorder = Object::Create("SnowTrackRecorder").AddComponent<SnowTrackRecorder>();
    Tavrin::EventRegistration registration = LevelPlacedSegmentEvent::Register<&SnowTrackRecorder::OnPlaced>(&recorder);

    LevelSegmentController& level = engine.Spawn<LevelSegmentController>("{use: worlds/snow/level, at: [-10000, 0]}");
    engine.Frames(1);
    // The run's distance climbs with the view, so that the rhythm reaches its wildest.
    const auto runTo = [&](float x) {
        while (level.position().x < x) {
            RunTo(level, std::min(x, level.position().x + 100), 4);
            Game::info->distanceTraveledRealTotal = level.position().x + 10000;
        }
    };
    runTo(-10000 + 5000);
    const int objectsEarly = Scene::objectCount();
    const size_t copiesEarly = level.segmentsDuplicates().size();
    runTo(-10000 + 10000);

    ASSERT_GT(recorder.placed.size(), 150u);
    EXPECT_EQ(recorder.placed.front().name, "intro-fall");
    std::set<int> kinds;
    for (size_t i = 1; i < recorder.placed.size(); ++i) {
        const SnowTrackRecorder::Laid& before = recorder.placed[i - 1];
        const SnowTrackRecorder::Laid& segment = recorder.placed[i];
        EXPECT_FLOAT_EQ(segment.start, before.end) << before.name << " then " << segment.name;
        EXPECT_FALSE(segment.conditions.padding() && before.conditions.padding());
        kinds.insert(segment.segmentId);
    }
    EXPECT_GE(kinds.size(), 20u) << "the plain segments all come round";
    // A template gets a second copy only while its first is still in view.
    EXPECT_LE(level.segmentsDuplicates().size(), 2 * level.segmentsAll().size());
    if (level.segmentsDuplicates().size() == copiesEarly) {
        EXPECT_EQ(Scene::objectCount(), objectsEarly);
    }
    registration.Unregister();
}

INSTANTIATE_TEST_SUITE_P(Seeds, SnowTrack, ::testing::Values(1u, 2u, 77u));
