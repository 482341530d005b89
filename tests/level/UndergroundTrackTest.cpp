/*
 * Moves the underground track's view through 10,000 units for each of three seeds, then checks
 * what was laid. Placement events reach CaveRecorder, which appends one record per segment, while
 * RunOn advances the controller and the run's distance together, frame by frame. The test then
 * compares neighbouring records for gaps and paired padding, and the scene's size at halfway with
 * its size at the end.
 */
#include "engine/core/Scene.h"
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"

namespace {

/// Copies are reused, so what matters is noted as each is laid.
struct CaveRecorder : Component {
    struct Laid {
        std::string name;
        int segmentId;
        bool padding;
        float start, end;
    };
    void OnPlaced(LevelPlacedSegmentEvent& event) {
        const LevelSegment& segment = *event.levelSegment;
        placed.push_back({segment.name(), segment.segmentId, segment.conditions.padding(), segment.position().x,
                          segment.GetEndPos().x});
    }
    std::vector<Laid> placed;
};

}  // namespace

class UndergroundTrack : public LevelFixture, public ::testing::WithParamInterface<uint64_t> {
protected:
    /// As the hero would, the run's distance keeps up with the view, so the rhythm climbs and teleports come.
    void RunOn(LevelSegmentController& level, float x) {
        while (level.position().x < x) {
            // Steps at most 4 units a frame and trims the last step so that the view stops on x:
            // from -5002 towards -5000 it moves 2.
            level.SetPosition(level.position() + Vec3(std::min(4.0f, x - level.position().x), 0, 0));
            // The track starts at -10000, so adding 10000 gives the units run: at -5000 the
            // distance is 5000.
            Game::info->distanceTraveledRealTotal = Game::info->distanceTraveledRealCurrentLevel =
                level.position().x + 10000;
            engine.Frames(1);
        }
    }
};

// 10,000 units are 5,000 shown metres. Without a hero the run speed stays 1, so every plain segment can come.
TEST_P(UndergroundTrack, LaysFiveThousandMetresWithoutAGapOrAGrowingSceneAtAnySeed) {
    Random::Seed(GetParam());
    CaveRecorder& recorder = Object::Create("CaveRecorder").AddComponent<CaveRecorder>();
    // Registered before the level spawns, so that the intro is recorded too; the check on
    // placed.front() relies on it.
    Tavrin::EventRegistration registration = LevelPlacedSegmentEvent::Register<&CaveRecorder::OnPlaced>(&recorder);
    Game::info->levelIntroType = LevelIntroType::Minecart_Underground;

    LevelSegmentController& level =
        engine.Spawn<LevelSegmentController>("{use: worlds/underground/level, at: [-10000, 0]}");
    engine.Frames(1);
    RunOn(level, -10000 + 5000);
    const int objectsEarly = Scene::objectCount();
    const size_t copiesEarly = level.segmentsDuplicates().size();
    RunOn(level, -10000 + 10000);

    // Fatal on failure, because front() below needs a record to return.
    ASSERT_GT(recorder.placed.size(), 150u);
    EXPECT_EQ(recorder.placed.front().name, "intro-minecart") << "the digger's cart brings him in";
    std::set<int> kinds;
    int rockets = 0;
    for (size_t i = 1; i < recorder.placed.size(); ++i) {
        const CaveRecorder::Laid& before = recorder.placed[i - 1];
        const CaveRecorder::Laid& segment = recorder.placed[i];
        EXPECT_FLOAT_EQ(segment.start, before.end) << before.name << " then " << segment.name;
        EXPECT_FALSE(segment.padding && before.padding);
        kinds.insert(segment.segmentId);
        rockets += segment.name == "teleport-rocket";
    }
    EXPECT_GE(rockets, 1) << "a rocket home comes along";
    EXPECT_GE(kinds.size(), 15u) << "the plain segments all come round";
    EXPECT_LE(level.segmentsDuplicates().size(), 2 * level.segmentsAll().size());
    // A copy added in the second half brings objects of its own, so the totals are comparable only
    // when the number of copies has not changed.
    if (level.segmentsDuplicates().size() == copiesEarly) {
        EXPECT_EQ(Scene::objectCount(), objectsEarly);
    }
    registration.Unregister();
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndergroundTrack, ::testing::Values(1u, 2u, 77u));
