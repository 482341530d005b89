#include <gmock/gmock.h>

#include "dev/play/Play.h"
#include "support/TestEngine.h"

namespace {

constexpr uint64_t kSeed = 2026;

class WorldTour : public testing::TestWithParam<const char*> {};

// The bot keeps to one world and is set back on safe ground whenever he falls or stalls: every world's track has to
// carry him on, through whatever the first run and the game-over pages put in his way.
TEST_P(WorldTour, TheBotRunsOnInEveryWorld) {
    const Log::Capture log;
    const PlayReport report = Play({.world = GetParam(), .metres = 500, .seed = kSeed, .isInvulnerable = true});
    EXPECT_GE(report.metres, 500) << report.ToJson();
    // Most of the frames are of the run under way, and the track is laid in them.
    EXPECT_GT(report.steadyFrames, report.frames / 2) << report.ToJson();
    EXPECT_GT(report.placements, 5) << report.ToJson();
    EXPECT_EQ(report.errors, 0) << (log.errors.empty() ? report.ToJson() : log.errors.front());
}

// Trips out of the world and back again, by its teleports or a restart, start him on a new track each time: the bot
// must not set him back where he stood on the last one, far ahead of the new one, where no track is ever laid.
TEST(WorldTrips, TheBotRunsOnTheTrackOfEachWorldItArrivesIn) {
    const Log::Capture log;
    const PlayReport report = Play({.world = "underwater", .metres = 900, .seed = 1, .isInvulnerable = true});
    EXPECT_GE(report.metres, 900) << report.ToJson();
    EXPECT_LE(report.farthestPastTrack, 0) << report.ToJson();
    EXPECT_EQ(report.errors, 0) << (log.errors.empty() ? report.ToJson() : log.errors.front());
}

INSTANTIATE_TEST_SUITE_P(Play, WorldTour,
                         testing::Values("jungle", "beach", "underwater", "treetops", "underground", "snow",
                                         "australia"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Drawing must not change the game: the same seed and options play the same run frame for frame.
TEST(PlayDeterminism, TheSameSeedPlaysTheSameRunWithAndWithoutDrawing) {
    const Log::Capture log;
    PlayOptions options{.world = "beach", .metres = 80, .seed = kSeed, .isInvulnerable = true, .size = {640, 360}};
    const PlayReport blind = Play(options);
    const PlayReport again = Play(options);
    options.isRendering = true;
    const PlayReport drawn = Play(options);
    ASSERT_GE(blind.metres, 80) << blind.ToJson();
    EXPECT_EQ(again.stateHash, blind.stateHash);
    EXPECT_EQ(again.frames, blind.frames);
    EXPECT_EQ(drawn.stateHash, blind.stateHash) << drawn.ToJson() << "\n" << blind.ToJson();
    EXPECT_EQ(drawn.frames, blind.frames);
    EXPECT_EQ(drawn.errors + blind.errors, 0);
}

}  // namespace
