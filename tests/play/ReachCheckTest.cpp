/*
 * Checks the walk over the content that gathers what can be reached from some root documents, and
 * the finders built on it. A walk yields sets of files, classes, events and kinds; the finders
 * hold these against what is registered, what missions count or what a behaviour needs, and return
 * a message for each problem. Many cases add small documents of their own, and the expected
 * messages quote line numbers in them, so a line added to such a text shifts the numbers. Each
 * case makes a TestEngine before it touches any content.
 */
#include <gmock/gmock.h>

#include "dev/check/ObjectiveCheck.h"
#include "dev/check/ObtainCheck.h"
#include "dev/check/ReachCheck.h"

#include "support/TestEngine.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// A world in small: the crocodile by name, a crate through a spot and its pool, and pools for kinds no spot asks for.
constexpr std::string_view kFixtureScene = R"(
children:
  - {use: worlds/jungle/entities/crocodile}
  - {use: level/spots/crate, at: [10, 0]}
  - name: Pools
    LevelObjectPooler:
      crate: {levelObject: level/crate, startInstanceCount: 2}
      conditionalBanana: {levelObject: level/conditional-banana, startInstanceCount: 2}
)";

// Adds the fixture scene to the content and walks from it alone, so whatever is reached comes
// through its three children.
Reached WalkFixture() {
    Content::AddDocument("worlds/test/scene", kFixtureScene);
    const std::string roots[] = {"worlds/test/scene"};
    return WalkFrom(roots);
}

}  // namespace

TEST(ReachCheck, FollowsUsedFilesSpotsAndOnlyThePoolsThatAreAskedFor) {
    const TestEngine engine;
    const Reached reached = WalkFixture();
    // The crate's own file is reached in two steps: the spot asks for a crate, and the pool's
    // crate entry names level/crate as the object to lay.
    for (const char* file : {"worlds/jungle/entities/crocodile", "level/spots/crate", "level/crate"}) {
        EXPECT_TRUE(reached.files.contains(file)) << file;
    }
    for (const char* name : {"Jungle_Crocodile", "LevelObjectPlaceholder", "ObstaclePhysics_Crate"}) {
        EXPECT_TRUE(reached.classes.contains(name)) << name;
    }
    // The fixture does have a pool for this kind, but no spot asks for it, so the walk must not
    // follow the pool's entry. Otherwise a pool alone would make an object count as placed.
    EXPECT_FALSE(reached.files.contains("level/conditional-banana"));
    EXPECT_FALSE(reached.classes.contains("ConditionalBanana"));
    // The crocodile's trigger reports the jump over it.
    EXPECT_TRUE(reached.events.contains("JumpOver_Crocodile"));
}

TEST(ReachCheck, FollowsTemplatesAndRecordsInTheFields) {
    const TestEngine engine;
    const std::string roots[] = {"boot"};
    const Reached reached = WalkFrom(roots);
    // The ghosts' templates, the screens of the UI's configuration and the shop's record.
    for (const char* file : {"characters/ghosts/boar", "ui/panels", "ui/shop/wardrobe", "shop/config"}) {
        EXPECT_TRUE(reached.files.contains(file)) << file;
    }
    EXPECT_TRUE(reached.classes.contains("UIShopNew2"));
    // The walk takes in only what its roots lead to: from boot alone the jungle's crocodile is not
    // reached, though the fixture scene above reaches it.
    EXPECT_FALSE(reached.classes.contains("Jungle_Crocodile"));
}

TEST(ReachCheck, AClassThatNothingPlacesFailsWithTheFileThatRegistersIt) {
    const TestEngine engine;
    // One class for each outcome: the fixture places the crocodile, nothing places the bee, the
    // set passed below excuses the camera, and LevelEntity is excused without being passed. Only
    // the bee may be reported, together with the source file given for it here.
    const std::map<std::string, std::string, std::less<>> registered = {
        {"Jungle_Crocodile", "src/worlds/jungle/JungleCreatures.cpp"},
        {"Jungle_Bee", "src/worlds/jungle/JungleCreatures.cpp"},
        {"Camera", "src/engine/render/Camera.cpp"},
        {"LevelEntity", "src/characters/entities/LevelEntity.cpp"},
    };
    // Code adds a camera; the base of the track's entities is kept out of play.
    EXPECT_THAT(FindUnreachedClasses(registered, WalkFixture(), {"Camera"}),
                ElementsAre("src/worlds/jungle/JungleCreatures.cpp: Jungle_Bee is registered, but nothing in play "
                            "places it and no code adds it"));
}

TEST(ReachCheck, AnObjectFileThatNothingUsesFailsWithItsName) {
    const TestEngine engine;
    Content::AddDocument("worlds/jungle/entities/stray-stump", "children: [{Model: worlds/jungle/models/fern}]");
    Content::AddDocument("dev/test-rig", "children: [{use: worlds/jungle/entities/bee}]");
    const std::string devRoots[] = {"dev/test-rig"};
    // The stump is used by nothing, the crocodile by the fixture and the bee only by the developer
    // scene. Use in either walk is enough, so the stump alone is reported, its address turned into
    // a path with folder and extension.
    const std::string files[] = {"worlds/jungle/entities/stray-stump", "worlds/jungle/entities/crocodile",
                                 "worlds/jungle/entities/bee"};
    EXPECT_THAT(FindUnreachedFiles(files, WalkFixture(), WalkFrom(devRoots)),
                ElementsAre("content/worlds/jungle/entities/stray-stump.yaml: nothing in play or in the developer "
                            "scenes uses this file"));
}

TEST(ReachCheck, AnEntryForWhatIsNowInPlayMustGo) {
    const TestEngine engine;
    // With nothing in play no entry can be out of date, so the real lists must pass before the
    // test makes some of them stale.
    EXPECT_THAT(FindStaleEntries(RegisteredComponents(), {}, {}), IsEmpty());
    Reached play;
    play.classes = {"LevelEntity"};
    // The expected messages are built beside the made-up walk, so the test holds whatever the list
    // contains at the moment, even if it is empty.
    std::vector<std::string> expected = {"LevelEntity is kept out of play, but play places it"};
    // Whatever still waits to be placed, as if it were placed now.
    for (const Unplaced& entry : NotYetInPlay()) {
        // At most one class and one file are taken from the list. The set of classes starts with
        // LevelEntity, so its size is 1 only until the first class is added, and in the same way
        // the files are empty only until the first file.
        if (entry.kind == Unplaced::Kind::Class && play.classes.size() == 1) {
            play.classes.emplace(entry.name);
            expected.push_back(
                Format("{0} is in play now: take it off the list of what is not yet in play", entry.name));
        } else if (entry.kind == Unplaced::Kind::File && play.files.empty()) {
            play.files.emplace(entry.name);
            expected.push_back(
                Format("{0} is in use now: take it off the list of what is not yet in play", entry.name));
        }
    }
    // Compared without regard to order, since the messages were collected in the order of the
    // list.
    EXPECT_THAT(FindStaleEntries(RegisteredComponents(), play, {}), testing::UnorderedElementsAreArray(expected));
}

TEST(ReachCheck, CodeThatAddsComponentsIsRead) {
    const TestEngine engine;
    const NameSet added = ComponentsAddedByCode();
    for (const char* name : {"Camera", "RigidBody", "LevelObjectPooler", "JavaNativePlugin"}) {
        EXPECT_TRUE(added.contains(name)) << name;
    }
}

TEST(ObjectiveReach, AnEventCountsOnlyWhereSomethingPlacedInPlayReportsIt) {
    const TestEngine engine;
    const auto reporters = FindReportersInCode();
    // The map leads from an event to the classes whose code reports it; at() throws if the event
    // is not there at all.
    EXPECT_TRUE(reporters.at("Pickup_CandyCane").contains("PickupCandycane"));
    const NameSet inFixture = FindEventsReportedInPlay(WalkFixture(), {}, reporters);
    EXPECT_TRUE(inFixture.contains("JumpOver_Crocodile")) << "the crocodile's trigger";
    EXPECT_TRUE(inFixture.contains("Player_Jump")) << "the hero's own code";
    EXPECT_FALSE(inFixture.contains("Pickup_CandyCane"));
    EXPECT_FALSE(inFixture.contains("Hit_ToucanRing"));

    Reached withCandyCanes;
    // No files or classes are set here, only kinds, and yet the event must count: a reporter that
    // is reached as a kind is in play as well.
    withCandyCanes.kinds = {"PickupCandycane", "MissionCollectible", "LevelObject"};
    EXPECT_TRUE(FindEventsReportedInPlay(withCandyCanes, {}, reporters).contains("Pickup_CandyCane"));

    const Log::Capture log;
    NameSet excused;
    CheckObjectiveLines(R"(MissionSet:
  missions:
    M-1: {inOneRun: {JumpOver_Crocodile: 2}}
    M-2: {overRuns: {Pickup_CandyCane: 10}, reward: Gold}
)",
                        "missions/example.yaml", {"JumpOver_Crocodile", "Pickup_CandyCane"}, &inFixture, &excused);
    EXPECT_THAT(log.errors, ElementsAre("missions/example.yaml:4: Pickup_CandyCane is counted, but nothing placed in "
                                        "play reports it"));
    EXPECT_THAT(excused, IsEmpty());
}

TEST(ObjectiveReach, AnEventDayMustLayWhatItsGoalCountsBeforeItsFinish) {
    const TestEngine engine;
    // The seventh week's third route lays three obstacles before its finish.
    Content::AddDocument("missions/playlists/test", R"(LevelSegmentPlaylist:
  totalAmountOfCheckpoints: 2
  entries: [10, 15, 27, 39, 39, 20, 11, 90, 93, 14, 15, 15, 39, 26, 90, 20, 28, 93, 17, 15, 19, 91, 2, 4, 3, 2, 10]
)");
    Content::AddDocument("missions/events", R"(MissionSet:
  events:
    EVENT-T1:
      days:
        - {goal: {Destroy_Obstacle: 3}, reward: Bronze, playlist: missions/playlists/test}
        - {goal: {Destroy_Obstacle: 4}, reward: Bronze, playlist: missions/playlists/test}
        - {goal: {Distance: 5000}, reward: Bronze, playlist: missions/playlists/test}
)");
    EXPECT_THAT(FindShortRoutes(FindReportersInCode()),
                ElementsAre("content/missions/events.yaml:6: EVENT-T1 day 2 asks for 4 Destroy_Obstacle, but its route "
                            "lays only 3 that report it before the finish"));
}

TEST(ReachCheck, AReferenceThatABehaviourNeedsMustNotBeLeftEmpty) {
    const TestEngine engine;
    // Gate leaves its renderers empty and fails, while Lit names its child Look and passes. The
    // crocodile placed from its file passes, but Still has only its visuals set and fails for the
    // missing animator.
    Content::AddDocument("worlds/test/scene", R"(
children:
  - {name: Gate, LevelEntityKudosReward: {}}
  - {name: Lit, LevelEntityKudosReward: {renderers: [Look]}, children: [{name: Look, Model: worlds/jungle/models/fern}]}
  - {use: worlds/jungle/entities/crocodile}
  - {name: Still, Jungle_Crocodile: {_visuals: .}}
)");
    const std::string roots[] = {"worlds/test/scene"};
    NameSet excused;
    // The placed crocodile brings its animator; one written without it would never show its states.
    EXPECT_THAT(FindEmptyReferences(WalkFrom(roots), &excused),
                ElementsAre("content/worlds/test/scene.yaml: Gate: LevelEntityKudosReward.renderers is empty, and its "
                            "behaviour needs it",
                            "content/worlds/test/scene.yaml: Still: Jungle_Crocodile.animator is empty, and its "
                            "behaviour needs it"));
    EXPECT_THAT(excused, IsEmpty());
}

TEST(ReachCheck, ACameraThatCodeBringsInMustBeInEachWorldWhereThatCodeRuns) {
    const TestEngine engine;
    // The map leads from the name of a virtual camera to the classes whose code brings it in.
    const auto activated = FindCamerasActivatedByCode();
    EXPECT_TRUE(activated.at("TurtleChoice").contains("PlayerTurtle"));
    EXPECT_TRUE(activated.at("WarpGate").contains("WarpGate"));

    // Only the Jungle places crocodiles, and only Australia has the kangaroo's sky camera; the hero dies anywhere,
    // and every world has the camera for that; each world with a warp gate has its camera.
    const std::map<std::string, NameSet, std::less<>> fixture = {
        {"KangarooSky", {"Jungle_Crocodile"}}, {"Death", {""}}, {"WarpGate", {"WarpGate"}}};
    // The cameras come from the small map above, but the worlds are those of the real content. A
    // message appears for each world where the class runs and the camera is missing, here only the
    // Jungle with KangarooSky.
    EXPECT_THAT(FindMissingCameras(fixture, {}),
                ElementsAre("content/worlds/jungle/scene.yaml: Jungle_Crocodile brings in the virtual camera "
                            "KangarooSky, which this world has not"));
}

TEST(ObjectiveReach, AGoalInOneWorldMustCountWhatThatWorldHas) {
    const TestEngine engine;
    // Crocodiles lie only in the Jungle's river; the hero jumps everywhere.
    Content::AddDocument("missions/jungle", R"(MissionSet:
  missions:
    M-T1: {inOneRun: {JumpOver_Crocodile: 2}, level: Level_Jungle}
    M-T2: {inOneRun: {JumpOver_Crocodile: 2}, level: Level_Snow}
    M-T3: {overRuns: {JumpOver_Crocodile: 2, while: Level_Beach}}
    M-T4: {inOneRun: {Player_Jump: 5, while: Level_Snow}}
)");
    EXPECT_THAT(FindGoalsOutOfTheirWorld(FindReportersInCode(), ComponentsAddedByCode()),
                ElementsAre("content/missions/jungle.yaml:4: M-T2 counts JumpOver_Crocodile in Level_Snow, but nothing "
                            "placed in Level_Snow reports it",
                            "content/missions/jungle.yaml:5: M-T3 counts JumpOver_Crocodile in Level_Beach, but "
                            "nothing placed in Level_Beach reports it"));
}
