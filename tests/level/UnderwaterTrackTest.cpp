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
        bool linked;
        float start, end;
    };
    void OnPlaced(LevelPlacedSegmentEvent& event) {
        const LevelSegment& segment = *event.levelSegment;
        placed.push_back({segment.name(), segment.segmentId, segment.conditions,
                          segment.segmentType() == LevelSegment::SegmentType::Linked, segment.position().x,
                          segment.GetEndPos().x});
    }
    std::vector<Laid> placed;
};

}  // namespace

class UnderwaterTrack : public LevelFixture, public ::testing::WithParamInterface<uint64_t> {
protected:
    /// As the hero would, the run's distance keeps up with the view, so the rhythm climbs and pets and teleports come.
    void RunOn(LevelSegmentController& level, float x) {
        while (level.position().x < x) {
            level.SetPosition(level.position() + Vec3(std::min(4.0f, x - level.position().x), 0, 0));
            Game::info->distanceTraveledRealTotal = Game::info->distanceTraveledRealCurrentLevel =
                level.position().x + 10000;
            engine.Frames(1);
        }
    }
};

// 10,000 units are 5,000 shown metres. Without a hero the run speed stays 1, so every plain segment can come.
TEST_P(UnderwaterTrack, LaysFiveThousandMetresWithoutAGapOrAGrowingSceneAtAnySeed) {
    Random::Seed(GetParam());
    UnderwaterTrackRecorder& recorder =
        Object::Create("UnderwaterTrackRecorder").AddComponent<UnderwaterTrackRecorder>();
    Tavrin::EventRegistration registration =
        LevelPlacedSegmentEvent::Register<&UnderwaterTrackRecorder::OnPlaced>(&recorder);
    Game::info->levelIntroType = LevelIntroType::Submarine_Underwater;

    LevelSegmentController& level =
        engine.Spawn<LevelSegmentController>("{use: worlds/underwater/level, at: [-10000, 0]}");
    level.sceneInfo().canPlacePetRide = true;  // As for a player who has the turtle.
    engine.Frames(1);
    RunOn(level, -10000 + 5000);
    const int objectsEarly = Scene::objectCount();
    const size_t copiesEarly = level.segmentsDuplicates().size();
    RunOn(level, -10000 + 10000);

    ASSERT_GT(recorder.placed.size(), 150u);
    EXPECT_EQ(recorder.placed.front().name, "intro-submarine") << "the submarine brings him in";
    std::set<int> kinds;
    int ways = 0, turtles = 0;
    float end = recorder.placed.front().end;
    for (size_t i = 1; i < recorder.placed.size(); ++i) {
        const UnderwaterTrackRecorder::Laid& before = recorder.placed[i - 1];
        const UnderwaterTrackRecorder::Laid& segment = recorder.placed[i];
        // A linked segment is laid by the hero and travels with him; the track goes on from where it was laid.
        if (!segment.linked) {
            EXPECT_FLOAT_EQ(segment.start, end) << before.name << " then " << segment.name;
            end = segment.end;
        }
        EXPECT_FALSE(segment.conditions.padding() && before.conditions.padding());
        EXPECT_NE(segment.name, "p33-piranha-school-dock") << "only its school lays the dock";
        kinds.insert(segment.segmentId);
        ways += segment.conditions.teleport();
        turtles += segment.conditions.Has(LevelSegmentCondition::Flag::PetMount);
    }
    EXPECT_GE(ways, 3) << "a way out comes every 300 to 450 metres";
    EXPECT_GE(turtles, 3) << "and a turtle every 450 to 650";
    EXPECT_GE(kinds.size(), 25u) << "the plain segments all come round";
    // A template gets a second copy only while its first is still in view.
    EXPECT_LE(level.segmentsDuplicates().size(), 2 * level.segmentsAll().size());
    if (level.segmentsDuplicates().size() == copiesEarly) {
        EXPECT_EQ(Scene::objectCount(), objectsEarly);
    }
    level.sceneInfo().canPlacePetRide = false;
    registration.Unregister();
}

INSTANTIATE_TEST_SUITE_P(Seeds, UnderwaterTrack, ::testing::Values(1u, 2u, 77u));
