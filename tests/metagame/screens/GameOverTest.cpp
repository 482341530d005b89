#include "data/GameDataId.h"
#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Localization.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "metagame/missions/MissionsManager.h"
#include "metagame/screens/UIGameOver.h"
#include "metagame/screens/UIGameOverMissions.h"
#include "metagame/screens/UIGameOverResult.h"
#include "metagame/screens/UIGameOverReward.h"
#include "services/FriendsManager.h"
#include "support/TestEngine.h"
#include "ui/BootScreens.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIInventory.h"

namespace {

/// The whole game, booted to its main menu, with the game-over screen at hand.
class GameOverTest : public testing::Test {
protected:
    GameOverTest() {
        EXPECT_TRUE(BootScreens(engine));
        engine.Seconds(3);
        gameOver = UI::GetPanel<UIGameOver>();
    }
    ~GameOverTest() override = default;

    /// Brings every objective of the mission in the slot to its end, as a run would.
    static void Complete(Mission& mission) {
        for (int i = 0; i < 10000 && !mission.isCompleted(); ++i) {
            mission.ProgressObjective(mission.objective->progressEvent, 1);
        }
    }

    void OpenAfterRun() {
        UI::menu->GoTo(gameOver, true, true);
        engine.Seconds(0.5f);
        ASSERT_TRUE(gameOver->isVisible);
    }

    bool RunUntilContinue(float seconds = 20) {
        return engine.RunUntil([this] { return gameOver->canTapAnywhereToContinue; }, seconds);
    }

    int Balance(const char* id) const { return Game::save->GetDataById(id); }

    TestEngine engine;
    UIGameOver* gameOver = nullptr;
};

TEST_F(GameOverTest, CompletedMissionsAreReplacedAndTheirCapsulesPayOnceOnTheWayToTheMenu) {
    ASSERT_NE(gameOver, nullptr);
    ASSERT_NE(Game::missions, nullptr);
    std::vector<Mission*> before(Game::missions->activeMissions().begin(), Game::missions->activeMissions().end());
    ASSERT_GE(before.size(), 2u);
    Complete(*before[0]);
    Complete(*before[1]);
    ASSERT_TRUE(before[0]->isCompleted() && before[1]->isCompleted());
    // Capsules of either kind, so that both must open on the reward page.
    for (Mission* mission : {before[0], before[1]}) {
        mission->reward->type = MissionReward::Type::Random;
        mission->reward->isGiven = false;
        mission->reward->isDummy = false;
    }
    Game::SetGameMode(GameMode::Adventure);

    OpenAfterRun();
    EXPECT_EQ(gameOver->stateCurr(), UIGameOver::State::Missions);
    ASSERT_TRUE(RunUntilContinue());
    const auto now = Game::missions->activeMissions();
    EXPECT_NE(now[0], before[0]);
    EXPECT_NE(now[1], before[1]);

    // Two rows finished side by side, and each reward has a widget of its own.
    int floating = 0;
    for (const Ref<UIFloatingMissionReward>& widget : gameOver->floatingRewards()) {
        if (widget && widget->isVisible()) ++floating;
    }
    EXPECT_EQ(floating, 2);
    std::vector<std::shared_ptr<MissionReward>> drawn = Game::missions->pendingRewards;
    ASSERT_EQ(drawn.size(), 2u);

    std::map<std::string, int> owed;
    for (const auto& reward : drawn) {
        if (!reward->isCoupon()) owed[reward->gameDataId] += reward->amount;
    }
    std::map<std::string, int> start;
    for (const auto& [id, amount] : owed) start[id] = Balance(id.c_str());

    gameOver->OnInputAction(InputAction::InGame_Continue);
    ASSERT_TRUE(engine.RunUntil([this] { return gameOver->stateCurr() == UIGameOver::State::Reward; }, 2));
    // Tap each capsule open until the page has opened them all.
    UIGameOverReward* page = static_cast<UIGameOverReward*>(gameOver->GetPanelForState(UIGameOver::State::Reward));
    engine.Seconds(0.5f);
    ASSERT_TRUE(engine.TapUntil([&] { return !page->isOpeningRewards; }, 30));
    engine.Seconds(3);
    for (const auto& [id, amount] : owed) EXPECT_EQ(Balance(id.c_str()), start[id] + amount) << id;
    for (const auto& reward : drawn) EXPECT_TRUE(reward->isGiven);

    gameOver->OnInputAction(InputAction::InGame_Continue);
    ASSERT_TRUE(engine.RunUntil([this] { return gameOver->stateCurr() == UIGameOver::State::Result; }, 3));
    engine.Seconds(3);
    // Back returns to the missions, which do not count again.
    gameOver->OnInputAction(InputAction::Generic_Back);
    ASSERT_TRUE(engine.RunUntil([this] { return gameOver->stateCurr() == UIGameOver::State::Missions; }, 3));
    engine.Seconds(1);
    for (const auto& [id, amount] : owed) EXPECT_EQ(Balance(id.c_str()), start[id] + amount) << id;

    gameOver->OnInputAction(InputAction::InGame_Continue);
    ASSERT_TRUE(engine.RunUntil([this] { return gameOver->stateCurr() == UIGameOver::State::Result; }, 3));
    engine.Seconds(2);
    // Play again restarts the game, which then leads to the main menu.
    gameOver->resultPage()->OnInputAction(InputAction::InGame_Restart);
    EXPECT_TRUE(Game::isRestarting);
    for (const auto& [id, amount] : owed) EXPECT_EQ(Balance(id.c_str()), start[id] + amount) << id;
}

TEST_F(GameOverTest, RewardsWaitingTogetherParkApartOnEveryShapeOfScreenAndFreeTheirPlacesWhenOpened) {
    ASSERT_NE(gameOver, nullptr);
    Game::SetGameMode(GameMode::Adventure);
    const auto capsule = [] {
        return MissionReward(MissionReward::RewardType::Bronze)
            .PickRandomReward(MissionReward::RandomRewardType::Bananas, true);
    };
    const auto key = [] {
        auto reward = std::make_shared<MissionReward>(MissionReward::RewardType::Gold);
        reward->type = MissionReward::Type::Fixed;
        reward->gameDataId = GameDataId::kShopKey;
        reward->amount = 1;
        return reward;
    };
    const auto parked = [this] {
        std::vector<Rect> places;
        for (const Ref<UIFloatingMissionReward>& widget : gameOver->floatingRewards()) {
            if (widget && widget->isVisible()) places.push_back(widget->frame().screenRect());
        }
        return places;
    };
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    const auto sendToTheSide = [this](std::shared_ptr<MissionReward> reward) {
        gameOver->StartSequence(gameOver->AddFloatingMissionReward(std::move(reward), Vec2(Screen::size()) * 0.5f));
    };

    // The last shape is the default one, where they are then opened.
    std::vector<Rect> places;
    for (const Vec2i& size : {Vec2i{800, 600}, Vec2i{1680, 720}, Screen::kDefaultSize}) {
        Screen::SetSize(size);
        const std::string where = Format("{0}x{1}", size.x, size.y);
        OpenAfterRun();
        ASSERT_TRUE(RunUntilContinue()) << where;
        // A key and three capsules at once: one more than the pool holds.
        for (std::shared_ptr<MissionReward> reward : {key(), capsule(), capsule(), capsule()}) sendToTheSide(reward);
        engine.Seconds(1.5f);
        places = parked();
        ASSERT_EQ(places.size(), 4u) << where;
        const Rect purse = Frame::Of(*gameOver->object().Find("Purse")).screenRect();
        const Rect board = Frame::Of(*gameOver->object().Find("Pages")).screenRect();
        std::vector<Rect> reaches;
        for (size_t i = 0; i < places.size(); ++i) {
            // Each rounds a circle of 40 of its own units, whatever size it waits at.
            const Rect& place = places[i];
            const float circling = place.width * 40 / 84;
            const Rect reach{place.x - circling, place.y - circling, place.width + 2 * circling,
                             place.height + 2 * circling};
            EXPECT_TRUE(reach.x >= 0 && reach.y >= 0 && reach.x + reach.width <= float(size.x) &&
                        reach.y + reach.height <= float(size.y))
                << where << ": reward " << i << " circles off the screen";
            EXPECT_FALSE(overlap(reach, purse)) << where << ": reward " << i << " circles over the purse";
            EXPECT_FALSE(overlap(reach, board)) << where << ": reward " << i << " circles over the board";
            EXPECT_GE(place.width, 0.3f * 84 * Canvas::scale()) << where << ": reward " << i << " is too small to see";
            for (size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(overlap(reach, reaches[j])) << where << ": rewards " << j << " and " << i << " may touch";
            }
            reaches.push_back(reach);
        }
        if (size == Screen::kDefaultSize) break;
        for (const Ref<UIFloatingMissionReward>& widget : gameOver->floatingRewards()) {
            widget->SetVisible(false);
            widget->missionReward.reset();
        }
        gameOver->LeaveForNextRun();
        UI::menu->GoBack();
        engine.Seconds(1);
    }

    // Opened, they leave their places to the rewards of the next game over.
    gameOver->OnInputAction(InputAction::InGame_Continue);
    ASSERT_TRUE(engine.RunUntil([this] { return gameOver->stateCurr() == UIGameOver::State::Reward; }, 2));
    auto* page = static_cast<UIGameOverReward*>(gameOver->GetPanelForState(UIGameOver::State::Reward));
    // The title says what the page is for, and the key, opened first, says what it is.
    Object& labels = *gameOver->object().Find("Header/Labels");
    EXPECT_TRUE(labels.Find("Reward")->activeSelf());
    EXPECT_FALSE(labels.Find("Missions")->activeSelf());
    Object& prize = *page->object().Find("Spot/Prize");
    ASSERT_TRUE(engine.RunUntil([&] { return prize.GetComponent<Group>()->alpha > 0; }, 3));
    EXPECT_EQ(prize.Find("Caption/Name")->GetComponent<Label>()->text(), "The key to the shop");
    ASSERT_TRUE(engine.TapUntil([&] { return !page->isOpeningRewards; }, 40));
    EXPECT_TRUE(parked().empty());
    sendToTheSide(capsule());
    engine.Seconds(1.5f);
    ASSERT_EQ(parked().size(), 1u);
    EXPECT_EQ(parked().front().center(), places.front().center()) << "the first place is free again";
}

TEST_F(GameOverTest, APrizeIsCalledByItsOwnNameItsAmountOrItsShopItemInEitherLanguage) {
    const struct {
        const char* id;
        int amount;
        const char *english, *spanish;
    } cases[] = {{GameDataId::kChampionKey, 1, "The key to champion runs", "La llave de las carreras de campeón"},
                 {GameDataId::kHeart, 3, "<sprite name=Heart>3", "<sprite name=Heart>3"},
                 {"Upgrade_Toucan_1", 1, "Toucan", "Tucán"},
                 {"Nothing_Known", 1, "", ""}};
    for (const char* language : {"en", "es"}) {
        Localization::SetLanguage(language);
        for (const auto& [id, amount, english, spanish] : cases) {
            MissionReward reward;
            reward.type = MissionReward::Type::Fixed;
            reward.gameDataId = id;
            reward.amount = amount;
            EXPECT_EQ(reward.localizedName(), language == std::string_view("en") ? english : spanish) << language << id;
        }
    }
    Localization::SetLanguage("en");
}

TEST_F(GameOverTest, BackFromTheSettingsShowsTheSamePageWithoutPayingTheRunAgain) {
    ASSERT_NE(gameOver, nullptr);
    Game::SetGameMode(GameMode::Adventure);
    OpenAfterRun();
    ASSERT_TRUE(RunUntilContinue());
    gameOver->OnInputAction(InputAction::InGame_Continue);
    ASSERT_TRUE(engine.RunUntil([this] { return gameOver->stateCurr() == UIGameOver::State::Result; }, 3));
    engine.Seconds(3);
    const int bananas = Balance(GameDataId::kBanana);

    gameOver->resultPage()->OnInputAction(InputAction::InGame_Settings);
    engine.Seconds(1);
    ASSERT_FALSE(gameOver->isVisible);
    UI::menu->GoBack();
    engine.Seconds(1);
    ASSERT_TRUE(gameOver->isVisible);
    EXPECT_EQ(gameOver->stateCurr(), UIGameOver::State::Result);
    EXPECT_EQ(gameOver->statePrev(), UIGameOver::State::Missions);
    EXPECT_TRUE(gameOver->resultPage()->isVisible);
    EXPECT_EQ(Balance(GameDataId::kBanana), bananas);
    // Continue is still there to leave by.
    EXPECT_TRUE(gameOver->backButton()->GetComponent<Group>()->alpha > 0);
}

TEST_F(GameOverTest, AChampionRunPaysItsKudosAndAllFourLettersPayThemAgain) {
    ASSERT_NE(gameOver, nullptr);
    const struct {
        ZABULetter letters;
        int paid;
    } cases[] = {{ZABULetter::Z, 37}, {ZABULetter::All, 74}, {ZABULetter::None, 37}};
    for (const auto& [letters, paid] : cases) {
        const int before = Balance(GameDataId::kKudos);
        Game::SetGameMode(GameMode::Champion);
        Game::info->kudosCollected = 37;
        Game::info->ZABULettersCollected = letters;
        OpenAfterRun();
        EXPECT_EQ(gameOver->stateCurr(), UIGameOver::State::MissionsChampion);
        ASSERT_TRUE(RunUntilContinue(30));
        EXPECT_EQ(Balance(GameDataId::kKudos), before + paid) << int(letters);
        // The badge has popped through every level gained, and ends on the new one.
        const auto* badge = gameOver->GetComponentInChildren<UIInventoryZabuLevel>(Search::IncludeInactive);
        ASSERT_NE(badge, nullptr);
        const int level = int(GameDataUtil::CalculateZabuLevel(Balance(GameDataId::kKudos)));
        EXPECT_EQ(int(badge->levelShown), level) << int(letters);
        EXPECT_EQ(badge->object().Find("Medallion/Level")->GetComponent<Label>()->text(), std::to_string(level));
        gameOver->LeaveForNextRun();
        UI::menu->GoBack();
        engine.Seconds(1);
    }
    // A run without kudos offers Continue at once and pays nothing.
    const int before = Balance(GameDataId::kKudos);
    Game::info->kudosCollected = 0;
    OpenAfterRun();
    ASSERT_TRUE(RunUntilContinue(1));
    EXPECT_EQ(Balance(GameDataId::kKudos), before);
    Game::SetGameMode(GameMode::Adventure);
}

}  // namespace

namespace {

TEST_F(GameOverTest, EverySecondGameOverShowsAFriendsBestInPlaceOfTheRecord) {
    ASSERT_NE(gameOver, nullptr);
    ASSERT_TRUE(engine.RunUntil(
        [] { return FriendsManager::instance && !FriendsManager::instance->friendsScores.empty(); }, 10))
        << "the rivals of the game services are the friends here";
    Game::SetGameMode(GameMode::Adventure);
    Game::info->isNewDistanceRecord = false;
    UIGameOverResult& result = *gameOver->resultPage();
    const Object& friendBest = *result.object().Find("Board/Numbers/Best/Friend");
    for (const bool second : {false, true}) {
        result.Initialize();
        if (result.viewCount % 2 == 0 && !second) result.Initialize();
        result.Show(false);
        engine.Seconds(0.1f);
        EXPECT_EQ(result.record, second ? UIGameOverResult::Record::Friend : UIGameOverResult::Record::None);
        EXPECT_EQ(friendBest.activeSelf(), second);
        result.Hide(true);
    }
}

}  // namespace

namespace {

TEST_F(GameOverTest, TheFirstNumberIsNamedForWhatItCounts) {
    ASSERT_NE(gameOver, nullptr);
    UIGameOverResult& result = *gameOver->resultPage();
    const Label& caption = *result.object().Find("Board/Numbers/Distance/Caption")->GetComponent<Label>();
    for (const auto& [mode, named] :
         {std::pair{GameMode::Champion, "CHAMPION SCORE"}, {GameMode::Adventure, "DISTANCE"}}) {
        Game::SetGameMode(mode);
        result.Initialize();
        result.Show(false);
        engine.Seconds(0.1f);
        EXPECT_EQ(caption.text(), named) << int(mode);
        result.Hide(true);
    }
}

TEST_F(GameOverTest, ASkipThatCostsMoreThanIsHeldSaysWhatIsMissingAndPaysNothing) {
    ASSERT_NE(gameOver, nullptr);
    Game::SetGameMode(GameMode::Adventure);
    OpenAfterRun();
    ASSERT_TRUE(RunUntilContinue());
    UIPanel* page = gameOver->GetPanelForState(UIGameOver::State::Missions);
    UIMissionElement& row = *page->GetComponentInChildren<UIMissionList>()->elements()[0];
    Mission* mission = row.mission();
    ASSERT_NE(mission, nullptr);
    const ShopItem::Payment cost = mission->reward->skipCost;
    ASSERT_GT(cost.amount, 0);
    const auto setBalance = [&](int amount) {
        Game::save->AddTransaction(GameDataTransaction(cost.gameDataId, amount - Balance(cost.gameDataId.c_str())));
    };
    setBalance(cost.amount - 1);

    row.OnInputAction(InputAction::Generic_Skip);
    UIGameOverMissionSkipPopup& popup = *gameOver->skipPopup();
    ASSERT_TRUE(engine.RunUntil([&] { return popup.isVisible && popup.isSettled(); }, 2));
    const Label& message = *popup.object().Find("Board/Message")->GetComponent<Label>();
    const std::string offer = message.text();
    popup.OnInputAction(InputAction::Generic_Submit);
    engine.Seconds(1);
    EXPECT_TRUE(popup.isVisible) << "it stays open";
    EXPECT_EQ(Balance(cost.gameDataId.c_str()), cost.amount - 1);
    EXPECT_NE(message.text(), offer) << "the tap is answered";
    EXPECT_NE(message.text().find("You need"), std::string::npos) << message.text();

    // With enough it pays and closes; the next offer reads as an offer again.
    setBalance(cost.amount);
    popup.OnInputAction(InputAction::Generic_Submit);
    ASSERT_TRUE(engine.RunUntil([&] { return !popup.isVisible; }, 2));
    engine.Seconds(2);
    EXPECT_EQ(Balance(cost.gameDataId.c_str()), 0);
    EXPECT_NE(row.mission(), mission) << "skipped";
    popup.SetMission(row.mission());
    EXPECT_EQ(message.text().find("You need"), std::string::npos) << message.text();
}

}  // namespace
