/*
 * Covers the stored runs that prove a level segment can be cleared. The first cases test the
 * tools: touches written as text and read back, the file that keeps runs by segment and speed, the
 * search for a run on a course, and its replay. The suite with a parameter then turns these on the
 * real content, once for each world: it loads the world's file and replays the stored run of every
 * segment at every speed asked for. Problems are failures, except in a world marked as pending,
 * where they are gathered and listed with a skip.
 */
#include <gmock/gmock.h>

#include "dev/solve/Solve.h"
#include "engine/base/Files.h"
#include "foundation/GameEnums.h"
#include "support/TestEngine.h"

namespace {

using testing::HasSubstr;

TEST(SegmentRuns, TouchesReadAsTheyAreWrittenAndAFileNamesTheLineOfEachMistake) {
    using Kind = CourseTouch::Kind;
    // Each touch goes to text and back and must come out equal, with fractions, a place before the
    // start and swipes among them.
    for (const CourseTouch& touch :
         {CourseTouch{.at = 13.5f, .steps = 18}, CourseTouch{.at = -1, .steps = 3},
          CourseTouch{.at = 20, .kind = Kind::SwipeDown}, CourseTouch{.at = 31.25f, .kind = Kind::SwipeRight}}) {
        std::string error;
        EXPECT_EQ(ParseTouch(FormatTouch(touch), error), touch) << FormatTouch(touch);
    }
    // In turn: no action, a place that is not a number, no steps, a fraction of a step, a
    // direction that is not accepted and an unknown action. The error must quote the whole text.
    for (const std::string_view bad : {"13.5", "x hold 18", "4 hold 0", "4 hold 2.5", "4 swipe up", "4 jump"}) {
        std::string error;
        EXPECT_FALSE(ParseTouch(bad, error)) << bad;
        EXPECT_THAT(error, HasSubstr(bad));
    }

    const ScratchFolder folder;
    const std::filesystem::path path = folder.path / "world.yaml";
    WorldRuns runs;
    // Runs are kept by segment and speed together, so these three calls leave one segment with two
    // runs, at 1 and at 1.7.
    runs.Store("p02-gap", {.speed = 1.7f, .touches = {{.at = 14, .steps = 18}}});
    runs.Store("p02-gap", {.speed = 1, .touches = {}});
    runs.Store("p02-gap", {.speed = 1.7f, .touches = {{.at = 12, .kind = Kind::SwipeDown}}});  // Replaces the first.
    ASSERT_TRUE(runs.Save(path, "world"));
    const std::optional<WorldRuns> loaded = WorldRuns::Load(path);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->segments.size(), 1u);
    ASSERT_EQ(loaded->segments[0].runs.size(), 2u);
    // A run without touches is a real run, kept apart from no run at all, which is what the speed
    // 1.3 finds below.
    EXPECT_EQ(loaded->Find("p02-gap", 1)->touches, std::vector<CourseTouch>{});
    EXPECT_EQ(loaded->Find("p02-gap", 1.7f)->touches, (std::vector<CourseTouch>{{.at = 12, .kind = Kind::SwipeDown}}));
    EXPECT_FALSE(loaded->Find("p02-gap", 1.3f));
    EXPECT_TRUE(WorldRuns::Load(folder.path / "none.yaml")) << "a world without runs yet";

    ASSERT_TRUE(Files::Write(path, "p01:\n  1: [3 hold 18]\n  fast: []\np02:\n  1: [3 hold 18, 9 leap]\np03: [1]\n"));
    const Log::Capture log;
    EXPECT_FALSE(WorldRuns::Load(path));
    ASSERT_EQ(log.errors.size(), 3u);
    EXPECT_THAT(log.errors[0], HasSubstr("world.yaml:3: \"fast\" is not a speed"));
    EXPECT_THAT(log.errors[1], HasSubstr("world.yaml:5: \"9 leap\" is not a touch"));
    EXPECT_THAT(log.errors[2], HasSubstr("world.yaml:6: a segment maps run speeds"));
}

// The course lays the segment with the world's own padding around it, and each try starts from nothing.
TEST(SegmentRuns, TheSearchFindsTheJumpThatAGapNeedsAndTheSameTouchesAlwaysEndAlike) {
    const Log::Capture log;
    SegmentCourse course("jungle", "p08-high-road");
    ASSERT_TRUE(course.isReady());
    EXPECT_EQ(course.kind(), CourseKind::Plain);
    const CourseOutcome idle = course.Run(1, {});
    EXPECT_FALSE(idle.isCleared) << "a gap that no one jumps is a gap";
    EXPECT_THAT(idle.end, HasSubstr(" at "));

    // The search works on the course that the idle run has already used, so nothing of that run
    // may be left over.
    const SearchResult found = SearchCourse(course, 1);
    ASSERT_TRUE(found.touches) << found.best.end;
    EXPECT_FALSE(found.touches->empty());
    EXPECT_LT(found.tries, 50);
    const CourseOutcome again = course.Run(1, *found.touches);
    EXPECT_TRUE(again.isCleared) << again.end;
    // Replay gets only names and touches, while the run above used a course with many tries behind
    // it. Equal step counts and an equal distance show that earlier tries do not influence the
    // result.
    const CourseOutcome replayed = Replay("jungle", "p08-high-road", {.speed = 1, .touches = *found.touches});
    EXPECT_EQ(replayed.steps.size(), again.steps.size());
    EXPECT_EQ(replayed.reached, again.reached);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(SegmentRuns, ARideIsFlownOnTheMountFromWhereItWaits) {
    const Log::Capture log;
    SegmentCourse course("jungle", "ride-canopy");
    ASSERT_TRUE(course.isReady());
    EXPECT_EQ(course.kind(), CourseKind::Ride);
    const CourseOutcome unflown = course.Run(1, {});
    EXPECT_FALSE(unflown.isCleared);
    EXPECT_THAT(unflown.end, HasSubstr("thrown off")) << "with no wing beat the toucan meets the ground";
    EXPECT_LT(unflown.steps.front().x, -20) << "he runs to the pet first";

    // This inner capture takes the three errors expected here, one for each course that is
    // refused.
    const Log::Capture missing;
    EXPECT_FALSE(SegmentCourse("jungle", "no-such-segment").isReady());
    EXPECT_FALSE(SegmentCourse("jungle", "padding-glade").isReady()) << "padding is not a course of its own";
    EXPECT_FALSE(SegmentCourse("nowhere", "p01-stroll").isReady());
    EXPECT_EQ(missing.errors.size(), 3u);
}

// The parameter is a world's SceneId as a number, because the suite is made from a plain range.
class EveryWorld : public testing::TestWithParam<int> {};

// A world engineer's new segment without a stored run fails here, and so does one that a change has made impassable.
TEST_P(EveryWorld, GetsThroughEachPlainBonusAndRideSegmentAtTheSlowestAndFastestSpeedThatMeetsIt) {
    // Turns the enum's name into the folder's name: Level_Jungle becomes level_jungle and then
    // jungle.
    std::string world(EnumName(SceneId(GetParam())));
    std::ranges::transform(world, world.begin(), [](unsigned char c) { return std::tolower(c); });
    world.erase(0, std::string_view("level_").size());
    std::vector<WorldToClear> worlds = WorldsToClear();
    // Only this world's entry is kept. The skip on an empty list has to come next, since
    // everything below reads worlds[0].
    std::erase_if(worlds, [&](const WorldToClear& other) { return other.world != world; });
    if (worlds.empty()) GTEST_SKIP() << "no content yet for " << world;
    const auto solve = [&](std::string_view segment) {
        return Format("run `zorvi-dev solve {0} {1}`", world, segment);
    };

    // A world still being built has what it cannot yet clear listed, not failed.
    std::vector<std::string> pending;
    const auto fail = [&](const std::string& problem) {
        if (worlds[0].isPending) {
            pending.push_back(problem);
        } else {
            ADD_FAILURE() << problem;
        }
    };

    const std::optional<WorldRuns> stored = WorldRuns::Load(worlds[0].runsFile);
    ASSERT_TRUE(stored);
    ASSERT_FALSE(worlds[0].segments.empty());
    // The opposite direction first: a stored run whose segment was renamed or removed is a problem
    // too, or old runs would pile up unnoticed.
    for (const WorldRuns::Segment& segment : stored->segments) {
        if (std::ranges::find(worlds[0].segments, segment.name, &SegmentToClear::name) == worlds[0].segments.end()) {
            fail(Format("{0} has no plain, bonus or ride segment \"{1}\" for its stored runs: {2}", world, segment.name,
                        solve("")));
        }
    }
    for (const SegmentToClear& segment : worlds[0].segments) {
        for (const float speed : SpeedsToClear(segment)) {
            const std::string label = Format("{0} {1} at {2}", world, segment.name, speed);
            const StoredRun* run = stored->Find(segment.name, speed);
            if (!run) {
                fail(Format("{0} has no stored run: {1}", label, solve(segment.name)));
                // There is nothing to replay, but the other speeds and segments are still checked,
                // so one test run shows all that is missing.
                continue;
            }
            const Log::Capture log;
            const CourseOutcome outcome = Replay(world, segment.name, *run);
            if (!outcome.isCleared)
                fail(Format("{0} ({1}): {2}; {3}", label, run->where, outcome.end, solve(segment.name)));
            // An error in the log fails the test even in a pending world; only problems passed to
            // fail() are put off.
            EXPECT_TRUE(log.errors.empty()) << label << ": " << log.errors.front();
        }
    }
    // The skip comes last, so that its message holds every problem found and not just the first.
    if (!pending.empty()) {
        std::string list;
        for (const std::string& problem : pending) list += "\n  " + problem;
        GTEST_SKIP() << world << " is pending, and cannot yet be cleared:" << list;
    }
}

INSTANTIATE_TEST_SUITE_P(SegmentRuns, EveryWorld, testing::Range(0, kWorldCount),
                         [](const testing::TestParamInfo<int>& info) {
                             // Cuts the six letters of Level_ from the name, so the test of
                             // Level_Jungle ends in Jungle.
                             return std::string(EnumName(SceneId(info.param))).substr(6);
                         });

}  // namespace
