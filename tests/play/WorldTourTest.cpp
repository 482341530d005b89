#include <functional>
#include <map>

#include <gmock/gmock.h>

#include "characters/hero/PlayerZabu.h"
#include "data/save/SaveDataSystem.h"
#include "dev/play/Play.h"
#include "engine/base/Format.h"
#include "engine/core/Application.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "level/generation/LevelSegment.h"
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

// Each game over takes him home to the Jungle's menu, and the bot has to go back to its world once more: by a trip
// from a run under way, as the game's own trips are taken. Taken from the menu, the world arrived in starts no run, and
// he ran there uncounted and unsteered to his death; a run started from the menu as that trip loaded went on in the
// next world, where he fell at once and the game over waited under the cover for ever. However long each run lasts,
// he plays on until two game overs are behind him and a third run is under way.
TEST(WorldTrips, AfterEveryGameOverTheBotGoesBackToItsWorldFromARunUnderWay) {
    constexpr int kRuns = 3;
    constexpr double kMetresIntoTheLastRun = 100;
    const Log::Capture log;
    int runs = 0, framesRunningOutsideARun = 0;
    bool wasActive = false;
    double lastMetres = 0;
    // The metres are only a bound: the game overs end the play.
    PlayOptions options{.world = "snow", .metres = 12000, .seed = 1};
    options.onFrame = [&] {
        if (!Game::isInitialized || !Game::info || !Game::scene || Game::scene->isLoading()) return;
        const bool isActive = Game::info->isRunActive;
        runs += isActive && !wasActive;
        wasActive = isActive;
        const auto metres = double(Game::info->distanceTraveledTotal());
        const PlayerZabu* hero = Game::player.get();
        if (!isActive && metres > lastMetres && hero && !hero->isDead()) ++framesRunningOutsideARun;
        lastMetres = metres;
        if (runs >= kRuns && isActive && metres > kMetresIntoTheLastRun) Application::Quit();
    };
    const PlayReport report = Play(options);
    EXPECT_GE(runs, kRuns) << "game overs to come back from: " << report.ToJson();
    EXPECT_GE(report.deaths, kRuns - 1) << report.ToJson();
    EXPECT_EQ(framesRunningOutsideARun, 0);
    EXPECT_EQ(report.errors, 0) << (log.errors.empty() ? report.ToJson() : log.errors.front());
}

/// One arrival in a world: how he came, and the run's totals just before he left the last one and once he is here.
struct Arrival {
    SceneId world = SceneId::None;
    LevelIntroType came = LevelIntroType::None;
    int64_t metresBefore = 0, metresAfter = 0;
    int bananasBefore = 0, bananasAfter = 0;
};

std::string Describe(const std::vector<Arrival>& arrivals) {
    std::string text;
    for (const Arrival& arrival : arrivals)
        text += Format("{0} by {1} at {2} m / {3} m, {4} / {5} bananas; ", arrival.world, arrival.came,
                       arrival.metresBefore, arrival.metresAfter, arrival.bananasBefore, arrival.bananasAfter);
    return text;
}

/// Plays one run under the bot, sent on from each world of `next` by the trip to the world it names, and notes every
/// arrival until there have been `arrivals`. Where a world has more than one way out, the choice is made for him; the
/// trips themselves are the game's own. `beforeEachFrame` may set the run's circumstances.
std::vector<Arrival> PlayTrips(const std::map<SceneId, SceneId>& next, size_t stopAfter, PlayReport& report,
                               const std::function<void()>& beforeEachFrame = {}) {
    std::vector<Arrival> arrivals;
    int64_t metres = 0;
    int bananas = 0;
    const PlayOptions options{
        .world = "", .metres = 8000, .seed = 3, .isInvulnerable = true, .onFrame = [&] {
            if (!Game::isInitialized || !Game::info || !Game::scene || Game::scene->isLoading()) return;
            if (beforeEachFrame) beforeEachFrame();
            if (!Game::info->isRunActive || !Game::level) return;
            const SceneId world = Game::scene->currentSceneId;
            if (arrivals.empty() || arrivals.back().world != world) {
                arrivals.push_back({world, Game::info->levelIntroType, metres, Game::info->distanceTraveledTotal(),
                                    bananas, Game::info->bananasCollected});
                if (arrivals.size() == stopAfter) Application::Quit();
            }
            metres = Game::info->distanceTraveledTotal();
            bananas = Game::info->bananasCollected;
            if (next.contains(world)) {
                LevelSegmentSelectorTeleport& teleports = *Game::level->selectorTeleport;
                teleports.teleportTargets = {next.at(world)};
                teleports.teleportTargetIndex = 0;
            }
        }};
    report = Play(options);
    return arrivals;
}

void ExpectTotalsKept(const std::vector<Arrival>& arrivals) {
    for (size_t i = 1; i < arrivals.size(); ++i) {
        EXPECT_GT(arrivals[i].metresBefore, arrivals[i - 1].metresAfter + 200)
            << "a stretch of each world, " << i << ": " << Describe(arrivals);
        EXPECT_GE(arrivals[i].metresAfter, arrivals[i].metresBefore) << "metres kept through trip " << i;
        EXPECT_GE(arrivals[i].bananasAfter, arrivals[i].bananasBefore) << "bananas kept through trip " << i;
    }
}

// The Jungle's submarine dives to the reef, the reef's surfaces at the Beach, and the Beach's rocket flies home: one
// run the whole way round, its metres and bananas carried through every trip.
TEST(WorldTrips, ASubmarineToTheReefAnotherToTheBeachAndTheRocketHomeKeepTheRunsTotals) {
    const Log::Capture log;
    PlayReport report;
    const std::vector<Arrival> arrivals = PlayTrips({{SceneId::Level_Jungle, SceneId::Level_Underwater},
                                                     {SceneId::Level_Underwater, SceneId::Level_Beach},
                                                     {SceneId::Level_Beach, SceneId::Level_Jungle}},
                                                    4, report);
    EXPECT_EQ(report.errors, 0) << (log.errors.empty() ? report.ToJson() : log.errors.front());
    ASSERT_EQ(arrivals.size(), 4u) << Describe(arrivals) << report.ToJson();
    const std::vector<std::pair<SceneId, LevelIntroType>> route = {
        {SceneId::Level_Jungle, arrivals[0].came},
        {SceneId::Level_Underwater, LevelIntroType::Submarine_Underwater},
        {SceneId::Level_Beach, LevelIntroType::Submarine_Beach},
        {SceneId::Level_Jungle, LevelIntroType::Rocket}};
    for (size_t i = 0; i < route.size(); ++i) {
        EXPECT_EQ(arrivals[i].world, route[i].first) << i;
        EXPECT_EQ(arrivals[i].came, route[i].second) << i;
    }
    ExpectTotalsKept(arrivals);
    EXPECT_GT(arrivals.back().bananasAfter, 100) << Describe(arrivals);
}

// The digger takes him down to the Underground, where the four stones of the treasure map floor the way to the lava
// boat: he runs over them while a piece is missing, and once the map is whole he drops into the boat and sails on to
// Australia, the run's totals with him.
TEST(WorldTrips, TheLavaBoatSailsToAustraliaOnlyOnceTheTreasureMapIsWhole) {
    const std::map<SceneId, SceneId> next = {{SceneId::Level_Jungle, SceneId::Level_Underground},
                                             {SceneId::Level_Underground, SceneId::Level_Australia}};
    for (const int pieces : {3, 4}) {
        SCOPED_TRACE(Format("{0} pieces of the map", pieces));
        const Log::Capture log;
        PlayReport report;
        int boats = 0;
        const LevelSegment* lastPlaced = nullptr;
        const std::vector<Arrival> arrivals = PlayTrips(next, 3, report, [&] {
            if (!Game::save) return;
            for (int piece = 1; piece <= 4; ++piece)
                Game::save->SetDataById(Format("Special_TreasureMap_Reward_{0}", piece), piece <= pieces ? 1 : 0);
            const LevelSegment* placed = Game::level ? Game::level->lastPlacedsegment() : nullptr;
            if (placed != lastPlaced && placed && placed->teleportTarget == SceneId::Level_Australia) ++boats;
            lastPlaced = placed;
            // With the map still short of a piece, the boat is passed by: two of them are enough to show it.
            if (boats > 2) Application::Quit();
        });
        EXPECT_EQ(report.errors, 0) << (log.errors.empty() ? report.ToJson() : log.errors.front());
        ASSERT_GE(arrivals.size(), 2u) << Describe(arrivals) << report.ToJson();
        EXPECT_EQ(arrivals[1].world, SceneId::Level_Underground);
        EXPECT_EQ(arrivals[1].came, LevelIntroType::Minecart_Underground);
        if (pieces < 4) {
            EXPECT_EQ(arrivals.size(), 2u) << Describe(arrivals);
            EXPECT_GT(boats, 2) << "boats came up, and he ran over the stones past each of them";
        } else {
            ASSERT_EQ(arrivals.size(), 3u) << Describe(arrivals);
            EXPECT_EQ(arrivals[2].world, SceneId::Level_Australia);
            EXPECT_EQ(arrivals[2].came, LevelIntroType::Boat);
            ExpectTotalsKept(arrivals);
        }
    }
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
    EXPECT_EQ(drawn.errors + blind.errors, 0) << testing::PrintToString(log.errors);
}

// Over a long stretch of every world, the same seed and input lay the same track, take the same bananas and score the
// same, frame for frame; another seed lays another track.
TEST(PlayDeterminism, EveryWorldPlaysTheSameRunForTheSameSeedAndAnotherForAnother) {
    const Log::Capture log;
    for (const char* world : {"jungle", "beach", "underwater", "treetops", "underground", "snow", "australia"}) {
        PlayOptions options{.world = world, .metres = 400, .seed = kSeed, .isInvulnerable = true};
        const PlayReport first = Play(options);
        const PlayReport again = Play(options);
        options.seed = kSeed + 1;
        const PlayReport other = Play(options);
        ASSERT_GE(first.metres, 400) << world << " " << first.ToJson();
        EXPECT_GE(first.placements, 5) << world;
        EXPECT_EQ(again.frames, first.frames) << world;
        EXPECT_EQ(again.trackHash, first.trackHash) << world;
        EXPECT_EQ(again.stateHash, first.stateHash) << world;
        EXPECT_NE(other.trackHash, first.trackHash) << world << ": another seed lays another track";
        EXPECT_EQ(first.errors + again.errors + other.errors, 0) << world << ": " << testing::PrintToString(log.errors);
    }
}

}  // namespace
