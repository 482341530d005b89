/*
 * Ends runs by calling the game's events directly and checks what PlatformManager passes on to the
 * game services and what it stores in the save. Scores depend on the game mode and on being signed
 * in, while the achievements are saved in either case. The fixture fills the Game globals that a
 * boot would fill, and the results are read back from the desktop service's boards.
 */
#include <gtest/gtest.h>

#include "data/save/SaveDataSystem.h"
#include "engine/base/Files.h"
#include "engine/core/Application.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopGameService.h"
#include "services/GameServicesFeatures.h"
#include "services/PlatformManager.h"
#include "support/TestEngine.h"

namespace {

/// The run's records and the game services, without a booted game.
struct RunEnd {
    explicit RunEnd(bool signsIn) {
        Object& managers = Object::Create("Managers");
        Game::info = &managers.AddComponent<GameInfo>();
        Game::save = &managers.AddComponent<SaveDataSystem>();
        // Comes before the records are written below, so that nothing it sets up in the save can
        // replace them.
        Game::save->Initialize();
        Game::config = Content::Load<GameConfig>("game/config");
        engine.Spawn("PlatformServicesUpdater: {}");
        features = &engine.Spawn<GameServicesFeatures>("GameServicesFeatures: {}");
        features->Initialize();
        platform = &engine.Spawn<PlatformManager>("PlatformManager: {missionConfig: missions/config}");
        platform->Initialize();
        engine.Frames(1);
        if (signsIn) {
            features->AuthenticateLocalUser();
            EXPECT_TRUE(engine.RunUntil([&] { return features->isLocalUserAuthenticated(); }));
        }
        // The raw distance is twice the shown one: 1000 here must arrive on the board as 500.
        Game::save->data.longestDistanceTraveledReal = 1000;  // 500 m shown.
        Game::save->data.championScoreRecord = 7777;
        Game::save->SetDataById("Banana", 321);
    }

    // The globals point at components that the engine member owns. This body runs before that
    // member is destroyed, so they are cleared in time, and the mode is put back for the next
    // test.
    ~RunEnd() {
        Game::SetGameMode(GameMode::Adventure);
        Game::info = nullptr;
        Game::save = nullptr;
        Game::config = nullptr;
    }

    // Asks the service itself and not the features under test. A player without a report still has
    // an entry with value 0, so 0 is turned into nullopt, which the table uses for "not reported".
    // The cast is unchecked and relies on the desktop platform.
    std::optional<int64_t> LocalBest(std::string_view board) {
        const auto& service = static_cast<const DesktopGameService&>(Platform::gameService());
        const ServiceScorePage page = service.Query(
            {std::string(board), GameService::UserScope::Global, GameService::TimeScope::AllTime, 10, 1, true});
        if (!page.localScore || page.localScore->value == 0) return std::nullopt;
        return page.localScore->value;
    }

    TestEngine engine;
    GameServicesFeatures* features = nullptr;
    PlatformManager* platform = nullptr;
};

}  // namespace

// Adventure reports bananas and distance, Champion its own record, and DailyEvent none of the
// three. The save holds all three values in each case, so a missing score is the mode's doing.
TEST(PlatformManagerTest, ARunReportsTheRecordsOfItsModeWhileSignedIn) {
    struct Case {
        GameMode mode;
        std::optional<int64_t> bananas, distance, champion;
    };
    const Case cases[] = {
        {GameMode::Adventure, 321, 500, std::nullopt},
        {GameMode::Champion, std::nullopt, std::nullopt, 7777},
        {GameMode::DailyEvent, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(EnumName(each.mode));
        // Built per case, as its destructor resets the globals and the mode before the next one
        // starts.
        RunEnd run(true);
        Game::SetGameMode(each.mode);
        PlayerRunCompleteEvent{}.CallEvent();
        run.engine.Frames(2);
        EXPECT_EQ(run.LocalBest("BANANAS"), each.bananas);
        EXPECT_EQ(run.LocalBest("DISTANCE"), each.distance);
        EXPECT_EQ(run.LocalBest("CHAMPION"), each.champion);
        // Holds in all three modes, also where no score is reported.
        EXPECT_EQ(Game::save->data.achievementData.size(), run.platform->achievements().size());
    }
}

TEST(PlatformManagerTest, SignedOutARunReportsNothingAndStillSavesTheAchievements) {
    RunEnd run(false);
    PlayerRunCompleteEvent{}.CallEvent();
    run.engine.Frames(2);
    // The service's file has not even been created, which shows that no report reached it.
    EXPECT_FALSE(Files::Exists(Application::dataFolder() / "GameServices.json"));
    EXPECT_EQ(Game::save->data.achievementData.size(), run.platform->achievements().size());
    // Rules out that the sizes above agree merely because both are zero.
    EXPECT_FALSE(run.platform->achievements().empty());
}

// Reaching an achievement while signed out is not made up for at sign-in: it is reported when its
// own event comes again, so the order of the events below is the test.
TEST(PlatformManagerTest, AReachedAchievementReportsOnItsEventUntilTheServicesHaveItCompleted) {
    RunEnd run(false);
    const auto report = [](ObjectiveEvent objectiveEvent) {
        ObjectiveProgressEvent progress;
        progress.objectiveEvent = objectiveEvent;
        progress.amount = 1;
        progress.CallEvent();
    };
    report(ObjectiveEvent::Player_SwingVine);  // Reached while signed out: nobody hears of it.
    run.features->AuthenticateLocalUser();
    ASSERT_TRUE(run.engine.RunUntil([&] { return run.features->isLocalUserAuthenticated(); }));
    using Id = GameServicesFeatures::AchievementGlobalId;
    // The vine is already reached and the player signed in, so only the wrong kind of event holds
    // the report back.
    report(ObjectiveEvent::Player_Jump);
    run.engine.Frames(2);
    EXPECT_FALSE(run.features->IsAchievementCompleted(Id::SWING_1_VINE)) << "another event reports nothing";
    report(ObjectiveEvent::Player_SwingVine);
    run.engine.Frames(2);
    EXPECT_TRUE(run.features->IsAchievementCompleted(Id::SWING_1_VINE));
    // Two swings in all do not complete this one, so completion is judged for each achievement by
    // itself.
    EXPECT_FALSE(run.features->IsAchievementCompleted(Id::SWING_1000_VINES));
}
