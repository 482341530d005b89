#include <gmock/gmock.h>

#include "engine/core/Scene.h"
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"
#include "level/pools/LevelObjectPooler.h"

namespace {

/// The objects of a tree, its root among them.
int CountObjects(const Object& root) {
    int count = 1;
    for (const Object* child : root.children()) count += CountObjects(*child);
    return count;
}

/// Copies are reused, so what matters is noted as each is laid.
struct TrackRecorder : Component {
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
        // A copy is laid with the same objects each time, those it takes from the pools among them.
        const int objects = CountObjects(segment.object());
        const auto [first, isNew] = objectsOfCopy.try_emplace(&segment, objects);
        if (!isNew && objects != first->second && grown.size() < 10) {
            grown.push_back(Format("{0}: {1} objects, {2} when first laid", segment.name(), objects, first->second));
        }
    }

    /// The objects of the scene that are neither in a copy of a segment nor in the pools: what laying the track must
    /// never add to.
    int ObjectsBesideTheTrack() const {
        int objects = Scene::objectCount();
        for (const auto& [copy, _] : objectsOfCopy) objects -= CountObjects(copy->object());
        if (LevelObjectPooler::hasInstance()) objects -= CountObjects(LevelObjectPooler::instance().object());
        return objects;
    }

    std::vector<Laid> placed;
    std::map<const LevelSegment*, int> objectsOfCopy;
    std::vector<std::string> grown;
};

/// A world's endless track, and what its run must show.
struct World {
    std::string_view name;
    LevelIntroType arrival;  ///< How the run comes in.
    std::string_view intro;  ///< The segment that it starts with, when a run that comes so always starts there.
    std::string_view pools;  ///< The pooled entities that its segments stand in for.
    int kinds;               ///< At least this many different segments come round.
    /// The run's distance keeps up with the view, as the hero's would, so that the rhythm climbs and the pets and the
    /// ways out come.
    bool distanceFollows = false;
    bool hasPet = false;  ///< As for a player who has the world's pet.
    int waysOut = 0, petMounts = 0;
    std::string_view mustCome;     ///< A segment that comes along at least once.
    std::string_view neverPicked;  ///< A segment that only its linked segment lays.
};

void PrintTo(const World& world, std::ostream* out) {
    *out << world.name;
}

const World kWorlds[] = {
    {.name = "jungle",
     .arrival = LevelIntroType::GameIntro,
     .intro = "intro-game",
     .pools = "{use: level/pools, LevelObjectPooler: {flower: {levelObject: worlds/jungle/entities/flower}}}",
     .kinds = 30,
     .distanceFollows = true,
     .hasPet = true,
     .waysOut = 10,    // A way out comes every 300 to 450 metres,
     .petMounts = 7},  // and a pet every 450 to 650.
    {.name = "beach",
     .arrival = LevelIntroType::None,
     .pools = "{use: level/pools, LevelObjectPooler: {crab: {levelObject: worlds/beach/entities/crab}}}",
     .kinds = 20},
    {.name = "underwater",
     .arrival = LevelIntroType::Submarine_Underwater,
     .intro = "intro-submarine",
     .pools =
         "{use: level/pools, LevelObjectPooler: {pufferfish: {levelObject: worlds/underwater/entities/pufferfish}}}",
     .kinds = 25,
     .distanceFollows = true,
     .hasPet = true,
     .waysOut = 3,    // A way out comes every 300 to 450 metres,
     .petMounts = 3,  // and a turtle every 450 to 650.
     .neverPicked = "p33-piranha-school-dock"},
    {.name = "treetops",
     .arrival = LevelIntroType::TreeTops,
     .intro = "intro-cannon",
     .pools = "{use: level/pools, LevelObjectPooler: {treetops: {levelObject: worlds/treetops/entities/treetop, "
              "startInstanceCount: 24}, "
              "balloonFish: {levelObject: worlds/treetops/entities/balloon-fish}}}",
     .kinds = 18},
    {.name = "underground",
     .arrival = LevelIntroType::Minecart_Underground,
     .intro = "intro-minecart",
     .pools = "{use: level/pools}",
     .kinds = 15,
     .distanceFollows = true,
     .mustCome = "teleport-rocket"},
    {.name = "snow",
     .arrival = LevelIntroType::FallFromSky,
     .intro = "intro-fall",
     .pools = "{use: level/pools}",
     .kinds = 20,
     .distanceFollows = true},
    {.name = "australia",
     .arrival = LevelIntroType::Boat,
     .intro = "intro-boat",
     .pools = "{use: level/pools}",
     .kinds = 15},
};

class WorldTrack : public LevelFixture, public ::testing::WithParamInterface<std::tuple<World, uint64_t>> {
protected:
    /// Moves the view on to x, as the hero would run.
    void RunOn(LevelSegmentController& level, float x, bool distanceFollows) {
        while (level.position().x < x) {
            level.SetPosition(level.position() + Vec3(std::min(4.0f, x - level.position().x), 0, 0));
            if (distanceFollows) {
                Game::info->distanceTraveledRealTotal = Game::info->distanceTraveledRealCurrentLevel =
                    level.position().x + 10000;
            }
            engine.Frames(1);
        }
    }
};

// 10,000 units are 5,000 shown metres. Without a hero the run speed stays 1, so every plain segment can come.
TEST_P(WorldTrack, LaysFiveThousandMetresWithoutAGapAnErrorOrAGrowingScene) {
    const auto& [world, seed] = GetParam();
    Random::Seed(seed);
    const Log::Capture log;
    TrackRecorder& recorder = Object::Create("TrackRecorder").AddComponent<TrackRecorder>();
    Tavrin::EventRegistration registration = LevelPlacedSegmentEvent::Register<&TrackRecorder::OnPlaced>(&recorder);
    engine.Spawn(world.pools);

    LevelSegmentController& level = SpawnTrack(world.name, world.arrival);
    if (world.hasPet) level.sceneInfo().canPlacePetRide = true;
    engine.Frames(1);
    RunOn(level, -10000 + 2000, world.distanceFollows);
    const int besideEarly = recorder.ObjectsBesideTheTrack();
    const int pooledEarly = LevelObjectPooler::instancesCount;
    RunOn(level, -10000 + 10000, world.distanceFollows);

    ASSERT_GT(recorder.placed.size(), 150u);
    const TrackRecorder::Laid& first = recorder.placed.front();
    EXPECT_TRUE(first.conditions.intro()) << first.name;
    if (world.arrival != LevelIntroType::None) {
        EXPECT_EQ(first.conditions.levelIntroType, world.arrival);
    }
    if (!world.intro.empty()) {
        EXPECT_EQ(first.name, world.intro);
    }
    std::set<int> kinds;
    int waysOut = 0, petMounts = 0, mustCome = 0;
    float end = first.end;
    for (size_t i = 1; i < recorder.placed.size(); ++i) {
        const TrackRecorder::Laid& before = recorder.placed[i - 1];
        const TrackRecorder::Laid& segment = recorder.placed[i];
        // A linked segment is laid by the hero and travels with him; the track goes on from where it was laid.
        if (!segment.linked) {
            EXPECT_FLOAT_EQ(segment.start, end) << before.name << " then " << segment.name;
            end = segment.end;
        }
        EXPECT_FALSE(segment.conditions.padding() && before.conditions.padding());
        if (!world.neverPicked.empty()) {
            EXPECT_NE(segment.name, world.neverPicked) << "only its linked segment lays it";
        }
        kinds.insert(segment.segmentId);
        waysOut += segment.conditions.teleport();
        petMounts += segment.conditions.Has(LevelSegmentCondition::Flag::PetMount);
        mustCome += segment.name == world.mustCome;
    }
    EXPECT_GE(kinds.size(), static_cast<size_t>(world.kinds)) << "the plain segments all come round";
    EXPECT_GE(waysOut, world.waysOut);
    EXPECT_GE(petMounts, world.petMounts);
    if (!world.mustCome.empty()) {
        EXPECT_GE(mustCome, 1) << world.mustCome << " comes along";
    }
    // A template gets a second copy only while its first is still in view.
    EXPECT_LE(level.segmentsDuplicates().size(), 2 * level.segmentsAll().size());
    // Nothing grows: no copy from one laying to the next, nothing beside the track, and the pools have all they need.
    EXPECT_THAT(recorder.grown, ::testing::IsEmpty());
    EXPECT_EQ(recorder.ObjectsBesideTheTrack(), besideEarly);
    EXPECT_EQ(LevelObjectPooler::instancesCount, pooledEarly) << "the pools are still making entities";
    EXPECT_THAT(log.errors, ::testing::IsEmpty());
    if (world.hasPet) level.sceneInfo().canPlacePetRide = false;
    registration.Unregister();
}

// Every run starts in the Jungle, so a run that reaches another world has long passed the distance from which its
// teleports may come. Its pet must still come before the first of them, or nobody who arrives would ever ride it.
class WorldArrival : public LevelFixture,
                     public ::testing::WithParamInterface<std::tuple<std::string_view, uint64_t>> {};

TEST_P(WorldArrival, OffersThePetBeforeAWayOutToARunFromFarOff) {
    const auto& [name, seed] = GetParam();
    const World& world = *std::ranges::find(kWorlds, name, &World::name);
    constexpr float kArrivedAt = 3000;  // Units run before this world.
    Random::Seed(seed);
    Game::info->distanceTraveledRealTotal = kArrivedAt;
    TrackRecorder& recorder = Object::Create("TrackRecorder").AddComponent<TrackRecorder>();
    Tavrin::EventRegistration registration = LevelPlacedSegmentEvent::Register<&TrackRecorder::OnPlaced>(&recorder);
    engine.Spawn(world.pools);
    LevelSegmentController& level = SpawnTrack(world.name, world.arrival);
    level.sceneInfo().canPlacePetRide = true;
    std::string first;
    for (float run = 0; first.empty() && run < 4000; run += 4) {
        level.SetPosition(Vec3(-10000 + run, 0, 0));
        Game::info->distanceTraveledRealCurrentLevel = run;
        Game::info->distanceTraveledRealTotal = kArrivedAt + run;
        engine.Frames(1);
        for (const TrackRecorder::Laid& segment : recorder.placed) {
            if (segment.conditions.teleport()) first = Format("a way out, {0}", segment.name);
            if (segment.conditions.Has(LevelSegmentCondition::Flag::PetMount)) first = "the pet";
            if (!first.empty()) break;
        }
    }
    EXPECT_EQ(first, "the pet");
    level.sceneInfo().canPlacePetRide = false;
    registration.Unregister();
}

INSTANTIATE_TEST_SUITE_P(
    EveryWorldWithAPet, WorldArrival,
    ::testing::Combine(::testing::Values("beach", "underwater", "underground", "snow", "australia"),
                       ::testing::Values(1u, 2u, 3u, 4u)),
    [](const auto& info) { return Format("{0}_{1}", std::get<0>(info.param), std::get<1>(info.param)); });

INSTANTIATE_TEST_SUITE_P(EveryWorld, WorldTrack,
                         ::testing::Combine(::testing::ValuesIn(kWorlds), ::testing::Values(1u, 2u, 77u)),
                         [](const auto& info) {
                             return Format("{0}_{1}", std::get<0>(info.param).name, std::get<1>(info.param));
                         });

}  // namespace
