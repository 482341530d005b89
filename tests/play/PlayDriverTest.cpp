/*
 * Tests the scripted play driver at two levels: a script's text is parsed into steps, with each
 * bad line reported by file and line, and a whole play is run from a script in a scratch folder.
 * The played scene is added from memory in the start callback, and the finish callback looks at
 * the scene's objects so that the effect of a press can be checked afterwards. The report and the
 * captured log must agree on what went wrong. The last case plays a scene address without content
 * and expects an error and no distance.
 */
#include <gmock/gmock.h>

#include "dev/play/Play.h"
#include "dev/play/Script.h"
#include "engine/base/Files.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "support/TestEngine.h"

namespace {

using testing::HasSubstr;

TEST(PlayScripts, ReadEveryCommandAndPointAtEachMistake) {
    const Log::Capture log;
    const auto script = PlayScript::Parse(R"(
# a comment
wait 1.5
tap
tap 0.25 0.75   # and another
hold 0.3
swipe down
key back
press Play
shot menu
ride
)",
                                          "good.txt");
    ASSERT_TRUE(script);
    using Kind = PlayStep::Kind;
    std::vector<Kind> kinds;
    for (const PlayStep& step : script->steps) kinds.push_back(step.kind);
    EXPECT_EQ(kinds, (std::vector{Kind::Wait, Kind::Tap, Kind::Tap, Kind::Hold, Kind::Swipe, Kind::Key, Kind::Press,
                                  Kind::Shot, Kind::Ride}));
    // Steps count from 0 and the comment line makes none, so 2 is the tap with a place and 4 is
    // the swipe. The comment behind the tap must not disturb its numbers, and down is negative Y.
    EXPECT_EQ(script->steps[2].at, Vec2(0.25f, 0.75f));
    EXPECT_EQ(script->steps[4].direction, Vec2(0, -1));

    const struct {
        std::string_view line, error;
    } mistakes[] = {
        {"jmup", "no command \"jmup\""},    {"wait", "takes a number of seconds"},
        {"wait soon", "not a number"},      {"wait -1", "not a number"},
        {"tap 2 0.5", "fractions"},         {"tap 0.5", "X and Y"},
        {"swipe sideways", "\"sideways\""}, {"key space", "\"space\""},
        {"press", "name of a button"},      {"shot ../../etc/x", "folder"},
        {"ride now", "takes nothing"},
    };
    for (const auto& [line, error] : mistakes) {
        // A capture for each mistake, so that the count of one error speaks of this line alone.
        const Log::Capture mistake;
        EXPECT_FALSE(PlayScript::Parse(Format("wait 1\n{0}\n", line), "bad.txt")) << line;
        ASSERT_EQ(mistake.errors.size(), 1u) << line;
        EXPECT_THAT(mistake.errors[0], HasSubstr("bad.txt:2: ")) << line;
        EXPECT_THAT(mistake.errors[0], HasSubstr(error)) << line;
    }
}

constexpr std::string_view kScreen = R"(
children:
  - {name: Lamp}
  - Canvas: {}
    children:
      - {name: Go, Frame: [center, 0, 0, 200, 100], TouchArea: {}, Button: {onClick: {call: Lamp.SetActive, with: false}},
         children: [{Label: {text: Go}}]}
)";

TEST(PlayDriver, FollowsAScriptOfPressesAndReportsWhatWentWrong) {
    const ScratchFolder folder;
    ASSERT_TRUE(Files::Write(folder.path / "script.txt", "wait 0.5\npress Go\nwait 0.2\npress Nowhere\nshot end\n"));
    PlayOptions options{.scene = "test/screen",
                        .isRendering = true,
                        .shots = folder.path / "shots",
                        .script = folder.path / "script.txt",
                        .dataFolder = folder.path / "data",
                        .size = {640, 480}};
    options.onStart = [] { Content::AddDocument("test/screen", kScreen); };
    // Starts as true, so the test also fails if the press does nothing, the lamp is not found or
    // the finish callback does not run.
    bool isLampOn = true;
    options.onFinish = [&] {
        for (Object* root : Scene::roots()) {
            if (Object* lamp = root->Find("Lamp")) isLampOn = lamp->activeSelf();
        }
    };

    const Log::Capture log;
    const PlayReport report = Play(options);
    EXPECT_FALSE(isLampOn);
    EXPECT_EQ(report.errors, 1);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], HasSubstr("script.txt:4: no button \"Nowhere\""));
    // At 60 frames a second the waits of 0.5 and 0.2 seconds take 30 and 12 frames, and the search
    // takes 600, so the play must last more than 642.
    EXPECT_GT(report.frames, 30 + 12 + 10 * 60);  // It looked for the missing button for ten seconds.
    EXPECT_TRUE(Files::Exists(folder.path / "shots/end.png"));
    EXPECT_GT(report.drawCalls, 0);
    EXPECT_GT(report.objects, 2);

    const std::string json = report.ToJson();
    for (const char* key : {"metres",
                            "frames",
                            "deaths",
                            "errors",
                            "warnings",
                            "frame_ms_p50",
                            "frame_ms_p99",
                            "frame_ms_max",
                            "allocations_per_frame",
                            "steady_frames",
                            "steady_ms_p50",
                            "steady_ms_p99",
                            "steady_allocations_per_frame",
                            "placements",
                            "placement_ms_max",
                            "objects",
                            "draw_calls",
                            "triangles",
                            "peak_rss_mb",
                            "boot_ms",
                            "state_hash"}) {
        EXPECT_THAT(json, HasSubstr(Format("\"{0}\": ", key)));
    }
}

TEST(PlayDriver, ReportsAGameThatWillNotLoadAsAnError) {
    const Log::Capture log;
    const PlayReport report = Play({.scene = "no/such/scene", .metres = 10});
    EXPECT_GE(report.errors, 1);
    EXPECT_EQ(report.metres, 0);
    // The checked at() throws on an empty list, so a missing error fails the test and does not
    // read past the end.
    EXPECT_THAT(log.errors.at(0), HasSubstr("no/such/scene"));
}

}  // namespace
