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
    const PlayReport report = Play({.world = GetParam(), .metres = 250, .seed = kSeed, .isInvulnerable = true});
    EXPECT_GE(report.metres, 250) << report.ToJson();
    EXPECT_EQ(report.errors, 0) << (log.errors.empty() ? report.ToJson() : log.errors.front());
}

INSTANTIATE_TEST_SUITE_P(Play, WorldTour,
                         testing::Values("jungle", "beach", "underwater", "treetops", "underground", "snow",
                                         "australia"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
