/*
 * Runs the beach's level generator over a long track at several seeds and checks what it lays. A
 * recorder listens for each placed segment and notes its name, conditions and ends, and the test
 * then compares neighbours in the order they were laid. Counts taken halfway serve as the baseline
 * for growth.
 */
#include "engine/core/Scene.h"
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"

namespace {

struct Laid {
    std::string name;
    LevelSegmentCondition conditions;
    float start, end;
};

/// Copies are reused, so what matters is noted as each is laid.
struct BeachRecorder : Component {
    void OnPlaced(LevelPlacedSegmentEvent& event) {
        const LevelSegment& segment = *event.levelSegment;
        placed.push_back({segment.name(), segment.conditions, segment.position().x, segment.GetEndPos().x});
    }
    std::vector<Laid> placed;
};

}  // namespace

class BeachTrack : public LevelFixture, public ::testing::WithParamInterface<uint64_t> {};

// 10,000 units are 5,000 shown metres. Without a hero the run speed stays 1, so every plain segment can come.
TEST_P(BeachTrack, LaysFiveThousandMetresWithoutAGapOrAGrowingSceneAtAnySeed) {
    // Seeded before the level is spawned, so its random choices follow from the test's parameter.
    Random::Seed(GetParam());
    BeachRecorder& recorder = Object::Create("BeachRecorder").AddComponent<BeachRecorder>();
    Tavrin::EventRegistration registration = LevelPlacedSegmentEvent::Register<&BeachRecorder::OnPlaced>(&recorder);
    engine.Spawn("{use: level/pools, LevelObjectPooler: {crab: {levelObject: worlds/beach/entities/crab}}}");

    LevelSegmentController& level = engine.Spawn<LevelSegmentController>("{use: worlds/beach/level, at: [-10000, 0]}");
    engine.Frames(1);
    RunTo(level, -10000 + 5000, 4);
    const int objectsEarly = Scene::objectCount();
    const size_t copiesEarly = level.segmentsDuplicates().size();
    RunTo(level, -10000 + 10000, 4);

    ASSERT_GT(recorder.placed.size(), 150u);
    std::set<std::string> kinds;
    // Starts at 1 because each segment is compared with the one before it. The very first is
    // therefore not counted in kinds.
    for (size_t i = 1; i < recorder.placed.size(); ++i) {
        const Laid& before = recorder.placed[i - 1];
        const Laid& segment = recorder.placed[i];
        EXPECT_FLOAT_EQ(segment.start, before.end) << before.name << " then " << segment.name;
        EXPECT_FALSE(segment.conditions.padding() && before.conditions.padding());
        kinds.insert(segment.name);
    }
    EXPECT_GE(kinds.size(), 20u) << "the plain segments all come round";
    EXPECT_LE(level.segmentsDuplicates().size(), 2 * level.segmentsAll().size());
    // A new copy brings objects of its own, so the object counts are compared only when the second
    // half made no copy.
    if (level.segmentsDuplicates().size() == copiesEarly) {
        EXPECT_EQ(Scene::objectCount(), objectsEarly);
    }
    // The registration was given a plain pointer to the recorder, so it is ended before the test's
    // engine goes.
    registration.Unregister();
}

INSTANTIATE_TEST_SUITE_P(Seeds, BeachTrack, ::testing::Values(1u, 2u, 77u));
