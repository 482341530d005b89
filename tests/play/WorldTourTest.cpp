#include <map>

#include <gmock/gmock.h>

#include "dev/play/Play.h"
#include "engine/base/Format.h"
#include "engine/core/Application.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "level/generation/LevelSegmentController.h"
#include "level/generation/LevelSegmentSelector.h"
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

/// One arrival in a world: how he came, and the run's totals just before he left the last one and once he is here.
struct Arrival {
    SceneId world = SceneId::None;
    LevelIntroType came = LevelIntroType::None;
    int64_t metresBefore = 0, metresAfter = 0;
    int bananasBefore = 0, bananasAfter = 0;
};

// The Jungle's submarine dives to the reef, the reef's surfaces at the Beach, and the Beach's rocket flies home: one
// run the whole way round, its metres and bananas carried through every trip. Where the Jungle and the reef have more
// than one way out, the next trip is chosen for him; the trips themselves are the game's own.
TEST(WorldTrips, ASubmarineToTheReefAnotherToTheBeachAndTheRocketHomeKeepTheRunsTotals) {
    const Log::Capture log;
    const std::map<SceneId, SceneId> next = {{SceneId::Level_Jungle, SceneId::Level_Underwater},
                                             {SceneId::Level_Underwater, SceneId::Level_Beach},
                                             {SceneId::Level_Beach, SceneId::Level_Jungle}};
    std::vector<Arrival> arrivals;
    int64_t metres = 0;
    int bananas = 0;
    const PlayOptions options{
        .world = "", .metres = 8000, .seed = 3, .isInvulnerable = true, .onFrame = [&] {
            if (!Game::isInitialized || !Game::info || !Game::scene || Game::scene->isLoading()) return;
            if (!Game::info->isRunActive || !Game::level) return;
            const SceneId world = Game::scene->currentSceneId;
            if (arrivals.empty() || arrivals.back().world != world) {
                arrivals.push_back({world, Game::info->levelIntroType, metres, Game::info->distanceTraveledTotal(),
                                    bananas, Game::info->bananasCollected});
                if (arrivals.size() == 4) Application::Quit();
            }
            metres = Game::info->distanceTraveledTotal();
            bananas = Game::info->bananasCollected;
            if (next.contains(world)) {
                LevelSegmentSelectorTeleport& teleports = *Game::level->selectorTeleport;
                teleports.teleportTargets = {next.at(world)};
                teleports.teleportTargetIndex = 0;
            }
        }};
    const PlayReport report = Play(options);
    EXPECT_EQ(report.errors, 0) << (log.errors.empty() ? report.ToJson() : log.errors.front());
    const auto describe = [&] {
        std::string text;
        for (const Arrival& arrival : arrivals)
            text += Format("{0} by {1} at {2} m / {3} m, {4} / {5} bananas; ", arrival.world, arrival.came,
                           arrival.metresBefore, arrival.metresAfter, arrival.bananasBefore, arrival.bananasAfter);
        return text;
    };
    ASSERT_EQ(arrivals.size(), 4u) << describe() << report.ToJson();
    const std::vector<std::pair<SceneId, LevelIntroType>> route = {
        {SceneId::Level_Jungle, arrivals[0].came},
        {SceneId::Level_Underwater, LevelIntroType::Submarine_Underwater},
        {SceneId::Level_Beach, LevelIntroType::Submarine_Beach},
        {SceneId::Level_Jungle, LevelIntroType::Rocket}};
    for (size_t i = 0; i < route.size(); ++i) {
        EXPECT_EQ(arrivals[i].world, route[i].first) << i;
        EXPECT_EQ(arrivals[i].came, route[i].second) << i;
    }
    for (size_t i = 1; i < arrivals.size(); ++i) {
        EXPECT_GT(arrivals[i].metresBefore, arrivals[i - 1].metresAfter + 200)
            << "a stretch of each world, " << i << ": " << describe();
        EXPECT_GE(arrivals[i].metresAfter, arrivals[i].metresBefore) << "metres kept through trip " << i;
        EXPECT_GE(arrivals[i].bananasAfter, arrivals[i].bananasBefore) << "bananas kept through trip " << i;
    }
    EXPECT_GT(arrivals.back().bananasAfter, 100) << describe();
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
