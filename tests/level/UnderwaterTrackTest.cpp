#include "engine/core/Scene.h"
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"

namespace {

/// Copies are reused, so what matters is noted as each is laid.
struct UnderwaterTrackRecorder : Component {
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

class UnderwaterTrack : public LevelFixture, public ::testing::WithParamInterface<uint64_t> {};

// 10,000 units are 5,000 shown metres. Without a hero the run speed stays 1, so every plain segment can come.
TEST_P(UnderwaterTrack, LaysFiveThousandMetresWithoutAGapOrAGrowingSceneAtAnySeed) {
    Random::Seed(GetParam());
    UnderwaterTrackRecorder& recorder =
        Object::Create("UnderwaterTrackRecorder").AddComponent<UnderwaterTrackRecorder>();
    Tavrin::EventRegistration registration =
        LevelPlacedSegmentEvent::Register<&UnderwaterTrackRecorder::OnPlaced>(&recorder);

    LevelSegmentController& level =
        engine.Spawn<LevelSegmentController>("{use: worlds/underwater/level, at: [-10000, 0]}");
    engine.Frames(1);
    RunTo(level, -10000 + 5000, 4);
    const int objectsEarly = Scene::objectCount();
    const size_t copiesEarly = level.segmentsDuplicates().size();
    RunTo(level, -10000 + 10000, 4);

    ASSERT_GT(recorder.placed.size(), 150u);
    EXPECT_TRUE(recorder.placed.front().conditions.intro());
    std::set<int> kinds;
    for (size_t i = 1; i < recorder.placed.size(); ++i) {
        const UnderwaterTrackRecorder::Laid& before = recorder.placed[i - 1];
        const UnderwaterTrackRecorder::Laid& segment = recorder.placed[i];
        EXPECT_FLOAT_EQ(segment.start, before.end) << before.name << " then " << segment.name;
        EXPECT_FALSE(segment.conditions.padding() && before.conditions.padding());
        kinds.insert(segment.segmentId);
    }
    EXPECT_GE(kinds.size(), 12u) << "the warm-up's segments all come round";
    // A template gets a second copy only while its first is still in view.
    EXPECT_LE(level.segmentsDuplicates().size(), 2 * level.segmentsAll().size());
    if (level.segmentsDuplicates().size() == copiesEarly) {
        EXPECT_EQ(Scene::objectCount(), objectsEarly);
    }
    registration.Unregister();
}

INSTANTIATE_TEST_SUITE_P(Seeds, UnderwaterTrack, ::testing::Values(1u, 2u, 77u));
