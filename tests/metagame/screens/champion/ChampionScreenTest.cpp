/*
 * Boots the game through its real start-up and checks the champion screen from the player's side:
 * button visibility, progress texts, score lists and saved values. Each test gets a new fixture
 * that looks up the panel once, then opens it through the menu manager and lets engine time pass
 * before reading results. Game mode, save data and run info are reached through Game's static
 * members, so a test sets the values it depends on before it opens the screen.
 */
#include "data/GameDataId.h"
#include "data/save/SaveDataSystem.h"
#include "engine/ui/Controls.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "metagame/screens/champion/UIChampionOverview.h"
#include "services/GameServicesFeatures.h"
#include "support/TestEngine.h"
#include "ui/BootScreens.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/menus/UIMainMenu.h"

namespace {

/// The whole game, booted to its main menu, with the champion screen opened from there.
class ChampionScreenTest : public testing::Test {
protected:
    // Uses EXPECT because gtest's ASSERT macros return from the function and cannot be used in a
    // constructor. A panel that is not found leaves both pointers null, which is why the tests
    // check them before use.
    ChampionScreenTest() {
        EXPECT_TRUE(BootScreens(engine));
        engine.Seconds(3);
        overview = UI::TryGetPanel<UIChampionOverview>();
        scores = overview ? overview->GetComponentInChildren<UIChampionScores>(Search::IncludeInactive) : nullptr;
    }
    // The mode is static and outlives the fixture, so a test that stops early in Champion mode
    // would otherwise pass it on to the next one.
    ~ChampionScreenTest() override { Game::SetGameMode(GameMode::Adventure); }

    // A failed ASSERT here returns from this helper only; the calling test carries on.
    void Open() {
        UI::menu->GoTo(overview, false, true);
        engine.Seconds(1);
        ASSERT_TRUE(overview->isVisible);
    }

    // Takes any object path below the panel, not just buttons, and counts an object as hidden when
    // one of its parents is inactive. The path must exist, as the result of Find is used directly.
    bool isShown(const char* button) const { return overview->object().Find(button)->activeInHierarchy(); }

    TestEngine engine;
    UIChampionOverview* overview = nullptr;
    UIChampionScores* scores = nullptr;
};

TEST_F(ChampionScreenTest, StartsAChampionRunFromAdventureAndLeavesChampionModeFromIt) {
    ASSERT_NE(overview, nullptr);
    Game::SetGameMode(GameMode::Adventure);
    Open();
    EXPECT_TRUE(isShown("Buttons/Start"));
    EXPECT_FALSE(isShown("Buttons/Leave"));

    overview->OnInputAction(InputAction::Generic_Submit);
    EXPECT_EQ(Game::activeGameMode, GameMode::Champion);
    EXPECT_FALSE(UI::menu->isAnyActive());
    EXPECT_TRUE(Game::info->isRunStart);
    // Clears the run start by hand, so the second half does not reopen the screen with it still
    // pending.
    Game::info->isRunStart = false;

    Open();
    EXPECT_FALSE(isShown("Buttons/Start"));
    EXPECT_TRUE(isShown("Buttons/Leave"));
    overview->OnInputAction(InputAction::Generic_Cancel);
    EXPECT_EQ(Game::activeGameMode, GameMode::Adventure);
    // The mode has to change at once, but the panel gets a second to leave the stack.
    engine.Seconds(1);
    EXPECT_FALSE(UI::menu->IsPanelInStack(overview));
}

TEST_F(ChampionScreenTest, FromTheStartOfLevelNineTheBarLeadsToTheNextExtraRewardInsteadOfALevel) {
    ASSERT_NE(overview, nullptr);
    struct Case {
        int kudos;
        bool extraReward;
        const char* kudosText;
        const char* amount = "";  ///< Of the extra reward's badge.
    };
    // Level 9 starts at 2550 kudos; the first extra reward needs 50 more, and the fourth pays 500 bananas.
    for (const Case& c : {Case{120, false, "70/100"}, Case{2549, false, "499/500"}, Case{2550, true, "0/"},
                          Case{2575, true, "25/50"}, Case{2900, true, "0/50", "X500"}}) {
        Game::save->SetDataById(GameDataId::kKudos, c.kudos);
        Open();
        EXPECT_EQ(isShown("Board/Level/Progress/Reward"), c.extraReward) << c.kudos;
        EXPECT_EQ(isShown("Board/Level/Progress/Next"), !c.extraReward) << c.kudos;
        const auto text = [this](const char* path) {
            return overview->object().Find(path)->GetComponent<Label>()->text();
        };
        // Compares only the start of the label, so "0/" fixes the progress at 2550 and leaves the
        // target open. For 2575 the bar counts from the start of level 9: 2575 - 2550 = 25.
        EXPECT_EQ(text("Board/Level/Progress/Bar/Kudos").rfind(c.kudosText, 0), 0u)
            << c.kudos << ": " << text("Board/Level/Progress/Bar/Kudos");
        if (c.extraReward) {
            EXPECT_EQ(text("Board/Level/Progress/Reward/Amount"), c.amount) << c.kudos;
        }
        // Closes the screen so that the next case opens it afresh with its own kudos.
        UI::menu->GoBack();
        engine.Seconds(1);
    }
}

TEST_F(ChampionScreenTest, FriendsScoresLoadAndATapShowsTheNextOne) {
    ASSERT_NE(scores, nullptr);
    Open();
    // The list must not be empty, since its size is the divisor in the wrap-around check below.
    ASSERT_TRUE(engine.RunUntil([this] { return !scores->isLoadingScores && !scores->friendScores.empty(); }, 10));
    for (const ServiceScore& score : scores->friendScores) EXPECT_NE(score.player.id, scores->playerScore->player.id);

    const int count = int(scores->friendScores.size());
    const int first = scores->friendScoreIndex;
    scores->OnClickFriendScore();
    EXPECT_EQ(scores->friendScoreIndex, (first + 1) % count);
    // Starts at 1 because one tap is already done. With three friends and a first index of 0, the
    // taps give 1, then 2 and 0.
    for (int i = 1; i < count; ++i) scores->OnClickFriendScore();
    EXPECT_EQ(scores->friendScoreIndex, first) << "a full round of taps comes back to the first";
}

TEST_F(ChampionScreenTest, AHigherScoreOnTheBoardRaisesTheSavedRecordAndALowerOneDoesNot) {
    ASSERT_NE(scores, nullptr);
    GameServicesFeatures* services = Game::gameServicesFeatures;
    ASSERT_NE(services, nullptr);
    // Starts below the 5000 reported next, so the record can only match if the board's score was
    // taken over.
    Game::save->data.championScoreRecord = 4000;
    services->ReportScoreForLeaderboard(GameServicesFeatures::LeaderboardGlobalId::CHAMPION, 5000);
    engine.Seconds(0.5f);
    Open();
    ASSERT_TRUE(engine.RunUntil([this] { return scores->playerScore && !scores->isLoadingScores; }, 10));
    EXPECT_EQ(Game::save->data.championScoreRecord, 5000);

    UI::menu->GoBack();
    engine.Seconds(1);
    Game::save->data.championScoreRecord = 6000;
    Open();
    // Waits a fixed time because the expected result is that nothing changes, which leaves no
    // condition to wait for.
    engine.Seconds(2);
    EXPECT_EQ(Game::save->data.championScoreRecord, 6000) << "the board's 5000 is no record";
}

TEST_F(ChampionScreenTest, TheMainMenuOpensIt) {
    ASSERT_NE(overview, nullptr);
    auto* menu = UI::TryGetPanel<UIMainMenu>();
    ASSERT_NE(menu, nullptr);
    // A fresh save asks the player's age first.
    engine.RunUntil([] { return UI::menu->activePanel() && UI::menu->activePanel()->isSettled(); }, 10);
    if (UIPanel* age = UI::menu->activePanel(); age->typeName() == "UIAgeSelect") {
        age->object().FindDescendant("Adult")->GetComponent<Button>()->Click();
    }
    // The menu must be on top before it gets the input; on a timeout the message names the panel
    // that was there instead.
    ASSERT_TRUE(engine.RunUntil([menu] { return menu->isActiveScreen(); }, 10))
        << (UI::menu->activePanel() ? UI::menu->activePanel()->object().name() : std::string("nothing")) << " on top";
    menu->OnInputAction(InputAction::MainMenu_Champion);
    EXPECT_TRUE(engine.RunUntil([this] { return overview->isActiveScreen(); }, 5));
}

}  // namespace
