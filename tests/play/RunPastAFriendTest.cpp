/*
 * Plays the whole game under the bot with a save that has the tutorial behind it, and follows one
 * run from the friends' scores to the leaderboard screen. A callback on each frame moves through
 * phases: it finds the nearest friend's score and marker, ends the run some way past it, waits
 * until the board holds the distance, opens the screen and copies its visible texts before it
 * quits. What it saw is kept in local variables and checked after the play has returned. The
 * analytics files are then read from the same scratch folder.
 */
#include <gmock/gmock.h>

#include "characters/hero/PlayerZabu.h"
#include "data/save/BaseSaveDataManager.h"
#include "data/save/UserSettings.h"
#include "dev/play/Play.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/core/Application.h"
#include "engine/ui/Label.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "level/entities/DistanceMarker.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopGameService.h"
#include "services/DistanceMarkerManager.h"
#include "services/FriendsManager.h"
#include "services/GameServicesFeatures.h"
#include "services/UILeaderboard.h"
#include "support/TestEngine.h"
#include "ui/framework/UI.h"

namespace {

using testing::HasSubstr;

/// The local player's best on the distance board of all time, as the game services keep it.
int64_t BoardBest() {
    // The cast is unchecked, so this may only be called while the game services are the desktop
    // ones.
    const auto& service = static_cast<const DesktopGameService&>(Platform::gameService());
    const ServiceScorePage page =
        service.Query({"DISTANCE", GameService::UserScope::Global, GameService::TimeScope::AllTime, 10, 1, true});
    // Without a score this gives 0, which is below any distance run and keeps the callback
    // waiting.
    return page.localScore ? page.localScore->value : 0;
}

/// The lines of the analytics file that name the event.
std::vector<std::string> LinesOf(const std::filesystem::path& file, std::string_view event) {
    const Files::Contents contents = Files::Read(file);
    std::vector<std::string> lines;
    // The pieces are views into the contents read above, which end with this function, so matching
    // lines are copied into strings. The search includes the quotes, so a longer name that merely
    // begins with the event does not match.
    for (const std::string_view line : Split(contents.bytes, '\n')) {
        if (line.find(Format("\"{0}\"", event)) != std::string_view::npos) lines.emplace_back(line);
    }
    return lines;
}

}  // namespace

// The whole game under the bot, a player who has done the tutorial: a run that gets past the nearest friend's marker
// and ends, then the leaderboard screen opened on that board.
TEST(RunPastAFriend, TheLeaderboardListsTheNewDistanceAndBothAnalyticsFilesHoldTheRun) {
    const ScratchFolder folder;
    UserSettings settings;
    settings.tutorialCompleted = true;
    settings.savedVersion = settings.version();
    // The save has to be in place before the play starts, because the game finds it in the data
    // folder that the options name below.
    ASSERT_TRUE(Files::Write(folder.path / "data" / "Saves" / "UserSettings_AndroidSave.zrv",
                             BaseSaveDataManager::SerializeToBytes(settings)));

    enum class Phase { Running, Ended, Listing, Done } phase = Phase::Running;
    int64_t nearestFriend = 0, markerMetres = 0, ranTo = 0, bananas = 0, best = 0;
    int framesListed = 0;
    std::vector<std::string> rows;
    // The distance is set so high that the play should end by the Quit in the callback or by the
    // limit of six minutes, and not by reaching its goal.
    PlayOptions options{.metres = 100000, .seed = 3, .dataFolder = folder.path / "data"};
    options.maxSeconds = 6 * 60;
    options.onFrame = [&] {
        const FriendsManager* friends = FriendsManager::instance.get();
        // Early frames have no game info and no friends' scores yet. The code below takes the
        // front of the list, so it must not run while the list is empty.
        if (!Game::info || !friends || friends->friendsScores.empty()) return;
        PlayableCharacter* hero = Game::player.get();
        const bool isRunning = Game::info->isRunActive && hero && !hero->isDead();
        switch (phase) {
            case Phase::Running:
                if (isRunning) {
                    nearestFriend = friends->friendsScores.front()->GetScore();
                    for (const auto& score : friends->friendsScores)
                        nearestFriend = std::min(nearestFriend, score->GetScore());
                    const double perUnit = Game::config->displayedDistanceTraveledModifier;
                    for (const Ref<DistanceMarker>& marker : DistanceMarkerManager::instance->friendMarkers()) {
                        // The marker's place is in units of the track and the score in displayed
                        // metres, so the place is scaled first. The comparison is exact and skips
                        // hidden markers, so only a marker standing for this very score counts.
                        if (marker && marker->object().activeInHierarchy() &&
                            marker->placementDistanceReal * perUnit == double(nearestFriend))
                            markerMetres = nearestFriend;
                    }
                }
                // The frame that reads the friends' scores can also be the one that ends the run,
                // so Running shares the check below.
                [[fallthrough]];
            case Phase::Ended:
                // Some way past the nearest friend the run ends, as an obstacle would end it, and again after each
                // revive.
                if (isRunning && nearestFriend > 0 && Game::info->distanceTraveledTotal() >= nearestFriend + 50) {
                    // After a revive the hero runs on and is killed again further along, so the
                    // longest distance is what the board must show.
                    ranTo = std::max(ranTo, Game::info->distanceTraveledTotal());
                    bananas = Game::info->bananasCollected;
                    hero->Kill(CollisionFlag::None, nullptr, nullptr);
                    phase = Phase::Ended;
                }
                // The score may reach the board some frames after the death. Until it does, the
                // phase stays at Ended, and a revived hero is caught by the check above again.
                if (phase != Phase::Ended || BoardBest() < ranTo) return;
                best = BoardBest();
                GameServicesFeatures::instance->ShowLeaderboardUI(GameServicesFeatures::LeaderboardGlobalId::DISTANCE,
                                                                  GameServicesFeatures::LeaderboardTimeScope::AllTime);
                phase = Phase::Listing;
                return;
            case Phase::Listing:
                // The screen gets 119 frames to open and fill its rows; the texts are read on the
                // 120th.
                if (++framesListed < 120) return;
                if (const UILeaderboard* board = UI::TryGetPanel<UILeaderboard>()) {
                    for (const Label* label : board->object().GetComponentsInChildren<Label>()) {
                        if (label->object().activeInHierarchy()) rows.push_back(label->text());
                    }
                }
                phase = Phase::Done;
                Application::Quit();
                return;
            case Phase::Done: return;
        }
    };
    const Log::Capture log;
    const PlayReport report = Play(options);
    EXPECT_EQ(report.errors, 0) << (log.errors.empty() ? "" : log.errors.front());
    // If the phases did not finish, the values below were never all filled in, so the test stops
    // here and says how far the run came.
    ASSERT_EQ(phase, Phase::Done) << "the run ended at " << ranTo << " m";

    EXPECT_GT(nearestFriend, 0) << "the friends came from the game services";
    EXPECT_EQ(markerMetres, nearestFriend) << "the nearest friend's marker stood beside the track";
    EXPECT_GT(ranTo, nearestFriend);
    EXPECT_EQ(best, ranTo) << "the board has the run's distance";
    EXPECT_THAT(rows, testing::Contains("You")) << testing::PrintToString(rows);
    EXPECT_THAT(rows, testing::Contains(Format("{0} m", best)));

    const std::filesystem::path analytics = folder.path / "data" / "Analytics";
    for (const char* file : {"engine.jsonl", "eventlog.jsonl"}) {
        SCOPED_TRACE(file);
        const std::vector<std::string> runs = LinesOf(analytics / file, "RunCompleted");
        // However often the hero was killed and revived, it is one run and may be recorded once in
        // each file. The assertion also guards the access to the first line below.
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_THAT(runs[0], HasSubstr(Format("\"bananas\":{0}", bananas)));
    }
}
