/*
 * Feeds small hand-written content documents to the content checks and compares the complaints
 * they return, word for word. No frame is played: a TestEngine is made, documents go in through
 * Content::AddDocument, and the finders then judge the content as data. The first test covers
 * goals that can't be met, in missions, statistics, achievements and event days; the second covers
 * worlds that give champion mode nothing to mark. Sound entries sit beside the faulty ones, so a
 * check that complains too much fails as surely as one that misses something.
 */
#include <gmock/gmock.h>

#include "dev/check/GoalCheck.h"
#include "dev/check/ObjectiveCheck.h"

#include "support/TestEngine.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Each goal here names what the game can never bring about together, or more than one run or a statistic can give;
// the last of each kind is sound and passes.
TEST(GoalCheck, AGoalThatCanNeverBeMetFailsWithItsFileAndWhy) {
    const TestEngine engine;
    Content::AddDocument("missions/legends", R"(MissionSet:
  missions:
    M-T1: {inOneRun: {Player_Jump: 5, while: [Zabu_Dash, Zabu_Not_Dash]}}
    M-T2: {inOneRun: {Pickup_Banana: 10, while: [Level_Snow, Ride_Boar]}}
    M-T3: {overRuns: {Player_Jump: 3, while: EventMissionActive}}
    M-T4: {inOneRun: {JumpOver_Crocodile: 2, while: Ride_Boar}}
    M-T5: {inOneRun: {Run_Complete: 2}}
    M-T6: {overRuns: {ChampionMode_Run_Complete: 1}}
    M-T7: {inOneRun: {all: [{Player_Jump: 5, while: [Ride_Boar, Level_Underground]}, {Run_Complete: 1}]}}
)");
    // stat_T1 asks for two headgears at once, while stat_T2 mixes a headgear, a costume and a
    // ride, which can go together.
    Content::AddDocument("missions/jungle", R"(MissionSet:
  statistics:
    stat_T1: {Pickup_Banana: 1, while: [Headgear_Cap, Headgear_Pirate]}
    stat_T2: {Pickup_Banana: 1, while: [Headgear_Cap, Costume_Viking, Ride_Bird]}
)");
    // Both ask for 7, but just the first is expected to fail, so the limit comes from the
    // statistic behind the achievement and not from one fixed number.
    Content::AddDocument("missions/achievements", R"(MissionSet:
  achievements:
    RIDE_ALL_ANIMALS: {Ride_Pet: 7}
    REACH_ALL_BIOMES: {Enter_Level: 7}
)");
    // All four days share one playlist, so days 3 and 4 differ just in the level they name: the
    // route misses Level_Australia but reaches Level_Jungle. Days are reported by their place in
    // the list, counted from 1.
    Content::AddDocument("missions/events", R"(MissionSet:
  events:
    EVENT-T1:
      trophy: Special_EventTrophy1
      days:
        - {goal: {Player_Jump: 5, while: EventMissionNotActive}, reward: Bronze, playlist: missions/playlists/w1-d1}
        - {goal: {Distance_Record: 1}, reward: Bronze, playlist: missions/playlists/w1-d1}
        - {goal: {Player_Jump: 5, while: Level_Australia}, reward: Bronze, playlist: missions/playlists/w1-d1}
        - {goal: {Player_Jump: 5, while: Level_Jungle}, reward: Bronze, playlist: missions/playlists/w1-d1}
)");
    // The matcher ignores order but wants exactly these eleven messages, so a complaint about any
    // other goal fails the test too.
    EXPECT_THAT(
        FindGoalsThatCannotBeMet(FindReportersInCode(), ComponentsAddedByCode()),
        UnorderedElementsAre(
            "content/missions/legends.yaml:3: M-T1 counts Player_Jump, but Zabu_Dash and Zabu_Not_Dash never hold "
            "together",
            "content/missions/legends.yaml:4: M-T2 counts Pickup_Banana, but Level_Snow and Ride_Boar hold together "
            "in no world",
            "content/missions/legends.yaml:5: M-T3 counts Player_Jump, but EventMissionActive never holds while a "
            "mission counts, which is outside the events",
            "content/missions/legends.yaml:6: M-T4 counts JumpOver_Crocodile, but nothing placed where Ride_Boar "
            "holds reports JumpOver_Crocodile",
            "content/missions/legends.yaml:7: M-T5 counts Run_Complete, but one run reports Run_Complete only once, "
            "and it asks for 2",
            "content/missions/legends.yaml:8: M-T6 counts ChampionMode_Run_Complete, but only a champion run reports "
            "ChampionMode_Run_Complete, and missions count nothing in champion mode",
            "content/missions/jungle.yaml:3: stat_T1 counts Pickup_Banana, but Headgear_Cap and Headgear_Pirate never "
            "hold together",
            "content/missions/achievements.yaml:3: RIDE_ALL_ANIMALS counts Ride_Pet, but the statistic RideAllPets "
            "that it reads counts at most 6, and it asks for 7",
            "content/missions/events.yaml:6: EVENT-T1 day 1 counts Player_Jump, but EventMissionNotActive never holds "
            "while an event day counts",
            "content/missions/events.yaml:7: EVENT-T1 day 2 counts Distance_Record, but nothing reports "
            "Distance_Record in an event's run",
            "content/missions/events.yaml:8: EVENT-T1 day 3 counts Player_Jump, but its route never leads where "
            "Level_Australia holds"));
}

TEST(GoalCheck, AWorldWhoseSegmentsHoldNothingForChampionModeToMarkFails) {
    const TestEngine engine;
    // A rock carries a kudos reward; the padding's does not count, for champion mode marks nothing there.
    Content::AddDocument("worlds/test/marked", R"(
children:
  - {name: Plain, LevelSegment: {segmentId: 1, endPos: 40}, children: [{use: worlds/jungle/entities/rock, at: [10, 0]}]}
)");
    // The rock here lies in the padding and the plain segment has just a crate, so the world must
    // be reported although it does contain a rock.
    Content::AddDocument("worlds/test/unmarked", R"(
children:
  - {name: Plain, LevelSegment: {segmentId: 1, endPos: 40}, children: [{use: level/spots/crate, at: [10, 0]}]}
  - name: Padding
    LevelSegment: {segmentId: 2, endPos: 20, conditions: {flags: Padding}}
    children: [{use: worlds/jungle/entities/rock, at: [10, 0]}]
)");
    const std::string scenes[] = {"worlds/test/marked", "worlds/test/unmarked"};
    EXPECT_THAT(FindWorldsWithoutChampionMarks(scenes),
                ElementsAre("content/worlds/test/unmarked.yaml: champion mode marks a hazard with kudos in each "
                            "segment that it lays, but no segment of this world but the padding has one"));
    // Called without a list, the function chooses the worlds itself. The unmarked test world has
    // been added by now, so this also relies on that choice leaving it out.
    EXPECT_THAT(FindWorldsWithoutChampionMarks(), IsEmpty());
}
