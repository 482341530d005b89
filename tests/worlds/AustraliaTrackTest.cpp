/*
 * Runs Australia's level generator over 10,000 units at several seeds and checks the track it
 * lays. A recorder listens to the placing event and notes each segment at that moment; the notes
 * are then walked in pairs for gaps and padding, and the object count is compared between halfway
 * and the end.
 */
#include "engine/core/Scene.h"
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"

namespace {

/// Copies are reused, so what matters is noted as each is laid.
struct AustraliaTrackRecorder : Component {
    struct Laid {
        std::string name;
        int segmentId;
        LevelSegmentCondition conditions;
        float start, end;
    };
    // Copies the values out instead of keeping the segment, whose position and conditions change
    // when the copy is laid again.
    void OnPlaced(LevelPlacedSegmentEvent& event) {
        const LevelSegment& segment = *event.levelSegment;
        placed.push_back(
            {segment.name(), segment.segmentId, segment.conditions, segment.position().x, segment.GetEndPos().x});
    }
    std::vector<Laid> placed;
};

}  // namespace

class AustraliaTrack : public LevelFixture, public ::testing::WithParamInterface<uint64_t> {};

// 10,000 units are 5,000 shown metres; the run arrives by lava boat. Without a hero the run speed stays 1, so every
// plain segment can come.
TEST_P(AustraliaTrack, LaysFiveThousandMetresWithoutAGapOrAGrowingSceneAtAnySeed) {
    // Seeded before the level is spawned, so that its random choices follow from the seed.
    Random::Seed(GetParam());
    Game::info->levelIntroType = LevelIntroType::Boat;
    AustraliaTrackRecorder& recorder = Object::Create("Recorder").AddComponent<AustraliaTrackRecorder>();
    Tavrin::EventRegistration registration =
        LevelPlacedSegmentEvent::Register<&AustraliaTrackRecorder::OnPlaced>(&recorder);

    const Log::Capture log;
    LevelSegmentController& level =
        engine.Spawn<LevelSegmentController>("{use: worlds/australia/level, at: [-10000, 0]}");
    engine.Frames(1);
    RunTo(level, -10000 + 5000, 4);
    // Taken halfway, at -5000, when the copies in use should have been made.
    const int objectsEarly = Scene::objectCount();
    const size_t copiesEarly = level.segmentsDuplicates().size();
    RunTo(level, -10000 + 10000, 4);

    ASSERT_GT(recorder.placed.size(), 150u);
    EXPECT_EQ(recorder.placed.front().conditions.levelIntroType, LevelIntroType::Boat);
    std::set<int> kinds;
    for (size_t i = 1; i < recorder.placed.size(); ++i) {
        const AustraliaTrackRecorder::Laid& before = recorder.placed[i - 1];
        const AustraliaTrackRecorder::Laid& segment = recorder.placed[i];
        EXPECT_FLOAT_EQ(segment.start, before.end) << before.name << " then " << segment.name;
        // Two padding segments may not follow each other.
        EXPECT_FALSE(segment.conditions.padding() && before.conditions.padding());
        kinds.insert(segment.segmentId);
    }
    EXPECT_GE(kinds.size(), 15u) << "the plain segments all come round";
    EXPECT_LE(level.segmentsDuplicates().size(), 2 * level.segmentsAll().size());
    // New copies bring new objects with them, so the counts can be compared only if the number of
    // copies stayed the same.
    if (level.segmentsDuplicates().size() == copiesEarly) {
        EXPECT_EQ(Scene::objectCount(), objectsEarly);
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    registration.Unregister();
}

INSTANTIATE_TEST_SUITE_P(Seeds, AustraliaTrack, ::testing::Values(1u, 2u, 77u));
