/*
 * Drives the game-over screen of the fully booted game through its pages, from missions to rewards
 * to the result, and compares what it shows with what the save and the missions manager hold. The
 * fixture boots the game, finds the panel and helps to complete missions, open the screen and wait
 * until it accepts Continue; the tests then send input actions or start the sequence of a row or a
 * bar by hand. Screen size, language and time scale are global, so the tests that change them set
 * them back.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/GameDataId.h"
#include "data/GameDataUtil.h"
#include "data/save/BaseSaveDataManager.h"
#include "data/save/SaveDataSystem.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/audio/Sounds.h"
#include "engine/base/Files.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Localization.h"
#include "foundation/events/GameEvents.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "metagame/missions/MissionsManager.h"
#include "metagame/screens/UIGameOver.h"
#include "metagame/screens/UIGameOverChampion.h"
#include "metagame/screens/UIGameOverMissions.h"
#include "metagame/screens/UIGameOverResult.h"
#include "metagame/screens/UIGameOverReward.h"
#include "metagame/screens/pause/UIMissionsCompleted.h"
#include "metagame/shop/ShopManager.h"
#include "services/AdmobManager.h"
#include "services/FriendsManager.h"
#include "services/RemoteConfigManager.h"
#include "support/TestEngine.h"
#include "ui/BootScreens.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIInventory.h"
#include "ui/framework/UISpriteDatabase.h"

namespace {

/// The whole game, booted to its main menu, with the game-over screen at hand.
class GameOverTest : public testing::Test {
protected:
    /// `remoteConfig`: the keys that the remote configuration turns on before the game starts.
    explicit GameOverTest(const char* remoteConfig = nullptr) {
        // The file has to be on disk before the boot below, since one written later would come
        // after the start. A null pointer writes nothing.
        if (remoteConfig) {
            EXPECT_TRUE(Files::Write(Application::dataFolder() / "RemoteConfig.yaml", remoteConfig));
        }
        EXPECT_TRUE(BootScreens(engine));
        // Gives the menu time to come to rest. The lookup can end in null, which is why several
        // tests assert the panel before they use it.
        engine.Seconds(3);
        gameOver = UI::GetPanel<UIGameOver>();
    }
    ~GameOverTest() override = default;

    /// Brings every objective of the mission in the slot to its end, as a run would.
    static void Complete(Mission& mission) {
        // Feeds the mission its own kind of progress one unit at a time and stops at the first
        // completed state, so it does not overshoot. The cap of 10000 ends the loop for a mission
        // that cannot be completed, and a caller can tell that from isCompleted.
        for (int i = 0; i < 10000 && !mission.isCompleted(); ++i) {
            mission.ProgressObjective(mission.objective->progressEvent, 1);
        }
    }

    void OpenAfterRun() {
        UI::menu->GoTo(gameOver, true, true);
        engine.Seconds(0.5f);
        // Inside a helper a failed ASSERT returns from the helper alone; the calling test goes on
        // to its next line.
        ASSERT_TRUE(gameOver->isVisible);
    }

    bool RunUntilContinue(float seconds = 20) {
        // False means that the screen did not offer Continue within the limit. A test passes a
        // short limit to prove that there was nothing to wait for.
        return engine.RunUntil([this] { return gameOver->canTapAnywhereToContinue; }, seconds);
    }

    int Balance(const char* id) const { return Game::save->GetDataById(id); }

    UIPanel& MissionsPage() const { return *gameOver->GetPanelForState(UIGameOver::State::Missions); }
    // The index is not checked here; the tests use 0 to 2, one for each mission slot.
    UIMissionElement& Row(size_t index) const {
        return *MissionsPage().GetComponentInChildren<UIMissionList>()->elements()[index];
    }
    /// The page settled after a run that changed nothing, its rows ready to be driven by hand.
    void OpenSettled() {
        // The mode is set before opening because it decides the first page: Champion opens on
        // MissionsChampion, Adventure on Missions.
        Game::SetGameMode(GameMode::Adventure);
        OpenAfterRun();
        ASSERT_TRUE(RunUntilContinue());
    }
    /// The first active mission over many runs with a target of at least 10.
    static Mission* MissionOverRuns() {
        for (Mission* mission : Game::missions->activeMissions()) {
            if (mission->multiRun() && mission->objective->target() >= 10) return mission;
        }
        return nullptr;
    }

    TestEngine engine;
    UIGameOver* gameOver = nullptr;
};

// Follows the screen along Missions, Reward, Result, back to Missions and on to Result again, and
// compares the balances along the way, so that a reward paid twice shows up.
TEST_F(GameOverTest, CompletedMissionsAreReplacedAndTheirCapsulesPayOnceOnTheWayToTheMenu) {
    ASSERT_NE(gameOver, nullptr);
    ASSERT_NE(Game::missions, nullptr);
    // The slots are given new missions while the page runs, so the old pointers are copied out to
    // compare the slots afterwards.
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
    // The list can hold empty references and hidden widgets, so the visible ones are counted.
    for (const Ref<UIFloatingMissionReward>& widget : gameOver->floatingRewards()) {
        if (widget && widget->isVisible()) ++floating;
    }
    EXPECT_EQ(floating, 2);
    // A copy of the shared pointers keeps the rewards alive after the page has opened them, so
    // that isGiven can still be read.
    std::vector<std::shared_ptr<MissionReward>> drawn = Game::missions->pendingRewards;
    ASSERT_EQ(drawn.size(), 2u);

    std::map<std::string, int> owed;
    for (const auto& reward : drawn) {
        // Summed by id, as both capsules can draw the same currency: 200 and 300 bananas make one
        // debt of 500. Coupons stay out of the sums and are checked through isGiven alone.
        if (!reward->isCoupon()) owed[reward->gameDataId] += reward->amount;
    }
    std::map<std::string, int> start;
    // Read after the missions page has finished, so that the difference later is what the reward
    // page paid.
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

// The game killed the moment a row shows its mission done: the start after finds it done, and pays it.
TEST_F(GameOverTest, AMissionShownDoneIsSavedBeforeItShowsSoAKillThenKeepsIt) {
    ASSERT_NE(gameOver, nullptr);
    Mission* won = Game::missions->activeMissions()[0];
    // Kept as a string because the mission is searched for by id in two places where this pointer
    // is of no use: among the child's rows, which can change missions, and in the reloaded save.
    const std::string missionId = won->missionId;
    Complete(*won);
    Game::SetGameMode(GameMode::Adventure);

    // The child is a full copy of the booted game and can be killed without ending the test, while
    // both processes share the files on disk. What it saved before dying is what the parent reads
    // below.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UI::menu->GoTo(gameOver, true, true);
        // True once a row that still holds this mission has its Done object active. The id is
        // compared as well, so that a stamp on another mission's row does not count.
        const auto stamped = [&] {
            for (UIMissionElement* row : Scene::FindComponents<UIMissionElement>()) {
                const Object* stamp = row->object().FindDescendant("Done");
                if (row->mission() && row->mission()->missionId == missionId && stamp && stamp->activeSelf()) {
                    return true;
                }
            }
            return false;
        };
        // SIGKILL cannot be caught, so no handler or destructor gets to save anything late. If the
        // stamp does not come within 20 seconds, _exit ends the child without running the exit
        // handlers it inherited from the test program.
        if (engine.RunUntil(stamped, 20)) kill(getpid(), SIGKILL);
        _exit(2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that timed out exits with status 2 instead of dying by a signal, and that is how the
    // parent tells the two cases apart.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the row never showed the stamp";

    // What the next start reads, taken in as a start takes it.
    const Files::Contents file = Files::Read(Application::dataFolder() / "Saves" / "GameData_AndroidSave.zrv");
    ASSERT_TRUE(file) << file.error;
    GameData saved;
    BaseSaveDataManager::DeserializeFromBytes(file.bytes, saved);
    // The saved data replaces the parent's own, which still holds the completion made before the
    // fork and would pass the checks by itself. The event then announces the change to those that
    // depend on the data.
    Game::save->data = std::move(saved);
    SaveDataChangedEvent{}.CallEvent();
    // Looked up after the event, because a pointer taken earlier may belong to the missions of the
    // old data.
    const Mission* inSlot = Game::missions->GetActiveMissionWithId(missionId);
    // Either outcome keeps the win: the mission has already been moved on, or it is still in its
    // slot with the objective complete.
    EXPECT_TRUE(Game::missions->IsMissionFinishedOrSkipped(missionId) || (inSlot && inSlot->isCompleted()))
        << "the mission is open again";
    // With the mission already out of its slot there is no payment left to follow, and the test
    // ends here.
    if (!inSlot) return;

    // Still in its slot, it is done, and the next results screen pays it.
    const std::string rewardId = inSlot->reward->gameDataId;
    const int before = Balance(rewardId.c_str());
    OpenAfterRun();
    ASSERT_TRUE(RunUntilContinue());
    EXPECT_TRUE(Game::missions->IsMissionFinishedOrSkipped(missionId));
    // A capsule's content is drawn later, so the id read above does not say which balance will
    // grow; special rewards are left out of the comparison as well.
    if (!inSlot->reward->isRandomCapsule() && !inSlot->reward->isSpecialReward()) {
        EXPECT_GT(Balance(rewardId.c_str()), before) << rewardId;
    }
}

TEST_F(GameOverTest, RewardsWaitingTogetherParkApartOnEveryShapeOfScreenAndFreeTheirPlacesWhenOpened) {
    ASSERT_NE(gameOver, nullptr);
    Game::SetGameMode(GameMode::Adventure);
    // The kind is fixed to bananas, so the draw cannot bring a coupon into a test that is about
    // places.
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
    // Screen rectangles of the visible widgets, in the order of the screen's own list; the first
    // of them is compared again at the end of the test.
    const auto parked = [this] {
        std::vector<Rect> places;
        for (const Ref<UIFloatingMissionReward>& widget : gameOver->floatingRewards()) {
            if (widget && widget->isVisible()) places.push_back(widget->frame().screenRect());
        }
        return places;
    };
    // The comparisons are strict: rectangles that share just an edge, such as x from 0 to 10 and
    // from 10 to 20, do not overlap.
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    // The reward starts from the middle of the screen and is moved by a sequence, so callers have
    // to let time pass before they measure where it waits.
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
        // Four visible widgets mean that the fourth reward got one of its own and did not take
        // over a widget in use.
        ASSERT_EQ(places.size(), 4u) << where;
        const Rect purse = Frame::Of(*gameOver->object().Find("Purse")).screenRect();
        const Rect board = Frame::Of(*gameOver->object().Find("Pages")).screenRect();
        std::vector<Rect> reaches;
        for (size_t i = 0; i < places.size(); ++i) {
            // Each rounds a circle of 40 of its own units, whatever size it waits at.
            const Rect& place = places[i];
            // A widget is 84 units wide, so width / 84 is one of its units in pixels at its
            // present size. For a width of 42 pixels the circle is 42 * 40 / 84 = 20, and the
            // reach becomes 42 + 2 * 20 = 82 wide.
            const float circling = place.width * 40 / 84;
            const Rect reach{place.x - circling, place.y - circling, place.width + 2 * circling,
                             place.height + 2 * circling};
            EXPECT_TRUE(reach.x >= 0 && reach.y >= 0 && reach.x + reach.width <= float(size.x) &&
                        reach.y + reach.height <= float(size.y))
                << where << ": reward " << i << " circles off the screen";
            EXPECT_FALSE(overlap(reach, purse)) << where << ": reward " << i << " circles over the purse";
            EXPECT_FALSE(overlap(reach, board)) << where << ": reward " << i << " circles over the board";
            // The least size is 0.3 of the full one: 25.2 units, or 50.4 pixels at a canvas scale
            // of 2.
            EXPECT_GE(place.width, 0.3f * 84 * Canvas::scale()) << where << ": reward " << i << " is too small to see";
            // Comparing with the earlier rewards alone covers each pair once.
            for (size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(overlap(reach, reaches[j])) << where << ": rewards " << j << " and " << i << " may touch";
            }
            reaches.push_back(reach);
        }
        // The default size is the last shape, and its four rewards stay parked for the reward page
        // below.
        if (size == Screen::kDefaultSize) break;
        // The other shapes do not go on to the reward page, so their widgets are hidden and
        // emptied by hand; left visible, they would add to the next shape's count of four.
        for (const Ref<UIFloatingMissionReward>& widget : gameOver->floatingRewards()) {
            widget->SetVisible(false);
            widget->missionReward.reset();
        }
        // Leaving and going back closes the screen, so that OpenAfterRun opens it anew at the next
        // size.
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
    // A slot of the reward page counts as shown by the alpha of its group, so a value above 0
    // means that the prize has appeared.
    ASSERT_TRUE(engine.RunUntil([&] { return prize.GetComponent<Group>()->alpha > 0; }, 3));
    EXPECT_EQ(prize.Find("Caption/Name")->GetComponent<Label>()->text(), "The key to the shop");
    ASSERT_TRUE(engine.TapUntil([&] { return !page->isOpeningRewards; }, 40));
    EXPECT_TRUE(parked().empty());
    // With the places freed, one more capsule must land where the first of the four stood. The
    // centres are compared, so the size at which it waits does not matter.
    sendToTheSide(capsule());
    engine.Seconds(1.5f);
    ASSERT_EQ(parked().size(), 1u);
    EXPECT_EQ(parked().front().center(), places.front().center()) << "the first place is free again";
}

// A reward that waits alone stands beside the board, whatever room the screen leaves beside it: the circle it rounds
// keeps clear of the board and comes no farther from it than a reward is wide, on a 21:9 screen as on a 4:3 one.
TEST_F(GameOverTest, ARewardWaitingAloneStandsBesideTheBoardOnEveryShapeOfScreen) {
    ASSERT_NE(gameOver, nullptr);
    Game::SetGameMode(GameMode::Adventure);
    for (const Vec2i& size : {Vec2i{800, 600}, Vec2i{1024, 768}, Vec2i{1280, 720}, Vec2i{1920, 1080}, Vec2i{1680, 720},
                              Vec2i{2560, 1080}}) {
        Screen::SetSize(size);
        const std::string where = Format("{0}x{1}", size.x, size.y);
        OpenAfterRun();
        ASSERT_TRUE(RunUntilContinue()) << where;
        const float unit = Canvas::scale();
        // No reward is sent here: the screen is asked where place 0 lies, which gives a position
        // and a scale without a flight.
        const UIGameOver::Parking parking = gameOver->floatingRewardParking(0);
        const Rect board = Frame::Of(*gameOver->object().Find("Pages")).screenRect();
        // A reward is 84 units wide and rounds a circle of 40, at the size it waits at.
        const float reach = (84.0f / 2 + 40) * parking.scale * unit;
        // Measured from the board's right edge to the nearest point of the circle. At scale 0.5
        // and one pixel to the unit the reach is (42 + 40) * 0.5 = 41, so a reward centred 60 to
        // the right of the edge leaves a gap of 19.
        const float gap = parking.position.x - reach - board.max().x;
        EXPECT_GE(gap, 0) << where << ": it circles over the board";
        // The upper bound is a full width of 84 units, whatever scale the reward waits at.
        EXPECT_LE(gap, 84 * unit) << where << ": it waits " << gap / unit << " units away from the board";
        gameOver->LeaveForNextRun();
        UI::menu->GoBack();
        engine.Seconds(1);
    }
    // The size outlives this test, so the default is put back for those that follow.
    Screen::SetSize(Screen::kDefaultSize);
}

// An item won by name, and a discount on an item, open on the special prize: the item with its name, or the item that
// the discount is for, with its name, the discount and what it means. Both were paid where they were won.
TEST_F(GameOverTest, APrizeWonByNameShowsItsItemOrTheItemItsDiscountIsFor) {
    ASSERT_NE(gameOver, nullptr);
    Game::SetGameMode(GameMode::Adventure);
    ShopConfig& config = *Game::shop->shopConfig;
    ASSERT_FALSE(config.coupons.empty());
    const Coupon& coupon = config.coupons.front();
    // The first item that takes the shop's first coupon; the page is expected to show this item's
    // icon and title for the discount.
    const auto discounted =
        std::ranges::find_if(config.shopItems, [&](const ShopItem& item) { return item.HasCoupon(coupon.couponId); });
    ASSERT_NE(discounted, config.shopItems.end());
    // A hat pin that has no coupons, so that the plain prize and the discounted item cannot be the
    // same one.
    const auto pin = std::ranges::find_if(config.shopItems, [&](const ShopItem& item) {
        return item.category == ShopItem::Category::HatPin && !item.payouts.empty() && item.coupons.empty();
    });
    ASSERT_NE(pin, config.shopItems.end());
    // Goes through the predetermined reward, so that TryDetermineReward settles what the page
    // reads. It is marked as given beforehand: the page is to show it and pay nothing.
    const auto fixed = [](std::string id) {
        auto reward = std::make_shared<MissionReward>(MissionReward::RewardType::Gold);
        reward->type = MissionReward::Type::Fixed;
        reward->predeterminedReward = GameDataTransaction(std::move(id), 1);
        reward->TryDetermineReward();
        reward->isGiven = true;
        return reward;
    };
    const std::shared_ptr<MissionReward> item = fixed(pin->payouts.front().gameDataId);
    const std::shared_ptr<MissionReward> discount = fixed(coupon.couponId);
    ASSERT_TRUE(item->isSpecialReward() && !item->isCoupon());
    ASSERT_TRUE(discount->isSpecialReward() && discount->isCoupon());
    const int held = Balance(pin->payouts.front().gameDataId.c_str());

    OpenAfterRun();
    ASSERT_TRUE(RunUntilContinue());
    // The item is sent first and is expected to open first, with the discount after it.
    for (const auto& reward : {item, discount}) {
        gameOver->StartSequence(gameOver->AddFloatingMissionReward(reward, Vec2(Screen::size()) * 0.5f));
    }
    engine.Seconds(1.5f);
    gameOver->OnInputAction(InputAction::InGame_Continue);
    ASSERT_TRUE(engine.RunUntil([this] { return gameOver->stateCurr() == UIGameOver::State::Reward; }, 2));
    auto* page = static_cast<UIGameOverReward*>(gameOver->GetPanelForState(UIGameOver::State::Reward));
    ASSERT_NE(page->object().Find("Spot/Special"), nullptr);
    Object& special = *page->object().Find("Spot/Special");
    Object& prize = *page->object().Find("Spot/Prize");
    const auto shown = [](Object& slot) { return slot.GetComponent<Group>()->alpha > 0; };
    const auto text = [&](const char* path) { return special.Find(path)->GetComponent<Label>()->text(); };
    // Both blocks lie in the one Special slot, and the active one tells an item from a discount.
    // The slot's alpha alone could not tell the second prize from the first.
    Object& icon = *special.Find("Body/Icon");
    Object& couponBlock = *special.Find("Body/Coupon");

    ASSERT_TRUE(engine.RunUntil([&] { return shown(special); }, 3));
    // The slot counts as shown from the first trace of alpha, so a little more time passes before
    // its contents are compared.
    engine.Seconds(0.8f);
    EXPECT_FALSE(shown(prize));
    EXPECT_TRUE(icon.activeSelf());
    EXPECT_FALSE(couponBlock.activeSelf());
    EXPECT_EQ(icon.GetComponent<Image>()->sprite, item->icon);
    EXPECT_EQ(text("Body/Icon/Caption/Name"), pin->localizedTitle());

    // A tap puts it away, and the discount comes next.
    ASSERT_TRUE(engine.TapUntil([&] { return couponBlock.activeSelf() && shown(special); }, 6));
    engine.Seconds(0.8f);
    EXPECT_FALSE(shown(prize));
    EXPECT_FALSE(icon.activeSelf());
    EXPECT_EQ(special.Find("Body/Coupon/Item")->GetComponent<Image>()->sprite, discounted->icon);
    EXPECT_EQ(text("Body/Coupon/Name"), discounted->localizedTitle());
    EXPECT_EQ(text("Body/Coupon/Discount/Label"), coupon.discountTotalFormatted());
    EXPECT_EQ(text("Body/Coupon/Description"), Format("A discount on {0} in the shop!", discounted->localizedTitle()));
    // The wait does without taps: after the last prize the page has to end its opening by itself.
    ASSERT_TRUE(engine.RunUntil([&] { return !page->isOpeningRewards; }, 3));
    EXPECT_EQ(Balance(pin->payouts.front().gameDataId.c_str()), held);
}

// Thirty runs win a discount on a hat pin: the missions page pays it when the row completes, and the reward page shows
// it in the slot of named prizes, the pin and what it takes off, and pays nothing more.
TEST_F(GameOverTest, TheDiscountThatThirtyRunsWinOpensWithItsPinAndIsPaidOnce) {
    ASSERT_NE(gameOver, nullptr);
    Game::SetGameMode(GameMode::Adventure);
    // Taken from the configuration and not from a slot, so that the prize is read as it was
    // authored.
    Mission* authored = Game::missions->missionConfig->GetMissionById("M-00035");
    ASSERT_NE(authored, nullptr);
    ASSERT_EQ(authored->authoredReward.type, MissionReward::Type::Fixed);
    const std::string couponId = authored->authoredReward.predeterminedReward.gameDataId;
    const Coupon* coupon = Game::shop->shopConfig->GetCoupon(couponId);
    ASSERT_NE(coupon, nullptr) << couponId << " is a coupon of the shop";
    const ShopItem* pin = nullptr;
    // Takes the first item in the shop's order that accepts the coupon, the one whose icon and
    // title the page should show.
    for (const ShopItem& item : Game::shop->shopConfig->shopItems) {
        if (item.HasCoupon(couponId)) {
            pin = &item;
            break;
        }
    }
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->category, ShopItem::Category::HatPin);

    // The prize as the missions deal it, in the first slot.
    Mission& mission = *Game::missions->activeMissions()[0];
    // The slot gets a copy, so that settling the reward on the next line works on that copy and
    // leaves the configuration's mission as authored.
    mission.reward = authored->authoredReward.Copy();
    mission.reward->TryDetermineReward();
    ASSERT_TRUE(mission.reward->isSpecialReward() && mission.reward->isCoupon());
    const int held = Balance(couponId.c_str());
    Complete(mission);

    OpenAfterRun();
    ASSERT_TRUE(RunUntilContinue());
    // This prize is paid while the missions page runs, so the count is already one higher before
    // the reward page opens. The last check compares with the same number and catches a second
    // payment.
    EXPECT_EQ(Balance(couponId.c_str()), held + 1) << "paid with the row";
    gameOver->OnInputAction(InputAction::InGame_Continue);
    ASSERT_TRUE(engine.RunUntil([this] { return gameOver->stateCurr() == UIGameOver::State::Reward; }, 2));
    auto* page = static_cast<UIGameOverReward*>(gameOver->GetPanelForState(UIGameOver::State::Reward));
    Object& special = *page->object().Find("Spot/Special");
    ASSERT_TRUE(engine.RunUntil([&] { return special.GetComponent<Group>()->alpha > 0; }, 3));
    engine.Seconds(0.8f);
    ASSERT_TRUE(special.Find("Body/Coupon")->activeSelf());
    EXPECT_EQ(special.Find("Body/Coupon/Item")->GetComponent<Image>()->sprite, pin->icon);
    EXPECT_EQ(special.Find("Body/Coupon/Name")->GetComponent<Label>()->text(), pin->localizedTitle());
    EXPECT_EQ(special.Find("Body/Coupon/Discount/Label")->GetComponent<Label>()->text(),
              coupon->discountTotalFormatted());
    ASSERT_TRUE(engine.RunUntil([&] { return !page->isOpeningRewards; }, 3));
    EXPECT_EQ(Balance(couponId.c_str()), held + 1) << "the page pays nothing more";
}

// However the reward page's file lays its kinds out, each opens on the one spot, where the rewards fly to.
TEST_F(GameOverTest, EveryKindOfRewardOpensOnTheSpotTheRewardsFlyTo) {
    ASSERT_NE(gameOver, nullptr);
    Game::SetGameMode(GameMode::Adventure);
    OpenAfterRun();
    ASSERT_TRUE(RunUntilContinue());
    auto reward = std::make_shared<MissionReward>(MissionReward::RewardType::Gold);
    reward->type = MissionReward::Type::Fixed;
    reward->predeterminedReward = GameDataTransaction(GameDataId::kShopKey, 1);
    reward->TryDetermineReward();
    reward->isGiven = true;
    gameOver->StartSequence(gameOver->AddFloatingMissionReward(reward, Vec2(Screen::size()) * 0.5f));
    engine.Seconds(1.5f);
    gameOver->OnInputAction(InputAction::InGame_Continue);
    ASSERT_TRUE(engine.RunUntil([this] { return gameOver->stateCurr() == UIGameOver::State::Reward; }, 2));
    auto* page = static_cast<UIGameOverReward*>(gameOver->GetPanelForState(UIGameOver::State::Reward));
    Object& prize = *page->object().Find("Spot/Prize");
    ASSERT_TRUE(engine.RunUntil([&] { return prize.GetComponent<Group>()->alpha > 0; }, 3));
    // The prize slot, now on show, gives the reference point; the other slots are measured where
    // they lie, without being opened.
    const Vec2 spot = Frame::Of(prize).screenRect().center();
    for (const char* kind : {"Capsule", "Coupon", "Special", "Trophy"}) {
        Object* slot = page->object().Find(std::string("Spot/") + kind);
        ASSERT_NE(slot, nullptr) << kind;
        const Vec2 at = Frame::Of(*slot).screenRect().center();
        EXPECT_NEAR(at.x, spot.x, 0.5f) << kind;
        EXPECT_NEAR(at.y, spot.y, 0.5f) << kind;
    }
}

// Whatever opens on the reward page, the light behind it is the colour of its tier.
TEST_F(GameOverTest, TheLightBehindACapsuleOrAPrizeIsTheColourOfItsTier) {
    ASSERT_NE(gameOver, nullptr);
    // The page can be had without opening it, so its slots are driven directly here, with no run
    // and no flight before them.
    auto* page = static_cast<UIGameOverReward*>(gameOver->GetPanelForState(UIGameOver::State::Reward));
    ASSERT_NE(page, nullptr);
    using enum MissionReward::RewardType;
    const struct {
        MissionReward::RewardType tier;
        const char* rays;
    } tiers[] = {{Gold, "ui/kit/sprites/rays-gold"},
                 {Silver, "ui/kit/sprites/rays-silver"},
                 {Bronze, "ui/kit/sprites/rays-bronze"}};
    for (const char* slot : {"Spot/Capsule/Burst", "Spot/Prize", "Spot/Special"}) {
        Object* object = page->object().Find(slot);
        ASSERT_NE(object, nullptr) << slot;
        auto* anim = object->GetComponent<UIGameOverRewardAnim>();
        ASSERT_NE(anim, nullptr) << slot;
        // The rays may lie inside the slot or beside it, so the search falls back on the
        // descendants of the parent.
        Object* rays = object->FindDescendant("Rays");
        if (!rays) rays = object->parent()->FindDescendant("Rays");
        ASSERT_NE(rays, nullptr) << slot;
        for (const auto& [tier, sprite] : tiers) {
            auto reward = std::make_shared<MissionReward>(tier);
            // The reward is settled before it is handed over. One slot goes through the three
            // tiers in turn, so a sprite left from the tier before would show up as a mismatch.
            reward->TryDetermineReward();
            anim->Initialize(reward);
            // The pointers are compared, so the slot has to hold the very sprite that a lookup by
            // address gives.
            EXPECT_EQ(rays->GetComponent<Image>()->sprite.get(), Sprite::Find(sprite).get()) << slot << " " << sprite;
        }
        anim->Hide(true);
    }
}

TEST_F(GameOverTest, APrizeIsCalledByItsOwnNameItsAmountOrItsShopItemInEitherLanguage) {
    // The cases cover a key with a name of its own, an amount behind an icon, an item with a
    // translated name, and an id that nothing knows, which gives an empty name instead of the raw
    // id.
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
            // Going through string_view compares the characters; two plain char pointers would be
            // compared by address.
            EXPECT_EQ(reward.localizedName(), language == std::string_view("en") ? english : spanish) << language << id;
        }
    }
    // The language is global and other tests compare English texts, so it is set back.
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
    // Read after the result page has had three seconds, so that a second payment on the return
    // would show as a difference.
    const int bananas = Balance(GameDataId::kBanana);

    gameOver->resultPage()->OnInputAction(InputAction::InGame_Settings);
    engine.Seconds(1);
    ASSERT_FALSE(gameOver->isVisible);
    UI::menu->GoBack();
    engine.Seconds(1);
    ASSERT_TRUE(gameOver->isVisible);
    // Both the current and the previous state have to survive the visit; a screen opened afresh in
    // this mode would stand on Missions again.
    EXPECT_EQ(gameOver->stateCurr(), UIGameOver::State::Result);
    EXPECT_EQ(gameOver->statePrev(), UIGameOver::State::Missions);
    EXPECT_TRUE(gameOver->resultPage()->isVisible);
    EXPECT_EQ(Balance(GameDataId::kBanana), bananas);
    // Continue is still there to leave by.
    EXPECT_TRUE(gameOver->backButton()->GetComponent<Group>()->alpha > 0);
}

TEST_F(GameOverTest, AChampionRunPaysItsKudosAndAllFourLettersPayThemAgain) {
    ASSERT_NE(gameOver, nullptr);
    // With 37 kudos collected, one letter or none pays 37, and all four pay the same again: 37 +
    // 37 = 74. The last case also shows that the second payment does not carry over to the next
    // run.
    const struct {
        ZABULetter letters;
        int paid;
    } cases[] = {{ZABULetter::Z, 37}, {ZABULetter::All, 74}, {ZABULetter::None, 37}};
    for (const auto& [letters, paid] : cases) {
        // Read anew for each case, since the three payments add up in one save.
        const int before = Balance(GameDataId::kKudos);
        Game::SetGameMode(GameMode::Champion);
        // The run's result is written in directly, before the screen opens, in place of a run that
        // would have earned it.
        Game::info->kudosCollected = 37;
        Game::info->ZABULettersCollected = letters;
        OpenAfterRun();
        EXPECT_EQ(gameOver->stateCurr(), UIGameOver::State::MissionsChampion);
        ASSERT_TRUE(RunUntilContinue(30));
        EXPECT_EQ(Balance(GameDataId::kKudos), before + paid) << int(letters);
        // The badge has popped through every level gained, and ends on the new one.
        const auto* badge = gameOver->GetComponentInChildren<UIInventoryZabuLevel>(Search::IncludeInactive);
        ASSERT_NE(badge, nullptr);
        // The expected level is computed from the balance after the payment, so the check holds
        // whatever the save began with.
        const int level = int(GameDataUtil::CalculateZabuLevel(Balance(GameDataId::kKudos)));
        EXPECT_EQ(int(badge->levelShown), level) << int(letters);
        EXPECT_EQ(badge->object().Find("Medallion/Level")->GetComponent<Label>()->text(), std::to_string(level));
        // Each payment fades its badge as the kudos fly off it; the letters' badge pays only for all four.
        Object& earned = *gameOver->object().FindDescendant("Earned");
        EXPECT_NEAR(earned.Find("Kudos/Icon")->GetComponent<Image>()->color.a, 0, 0.01f) << int(letters);
        // Two letters are enough to tell the flags apart: with Z alone the first mark is lit and
        // the one for U is not, while All lights both and None neither.
        EXPECT_EQ(earned.Find("Letters/Z/Got")->activeSelf(), HasAny(letters, ZABULetter::Z));
        EXPECT_EQ(earned.Find("Letters/U/Got")->activeSelf(), HasAny(letters, ZABULetter::U));
        Object& lettersBadge = *earned.Find("Letters/Badge/Icon");
        EXPECT_EQ(lettersBadge.activeSelf(), letters == ZABULetter::All) << int(letters);
        if (letters == ZABULetter::All) {
            EXPECT_NEAR(lettersBadge.GetComponent<Image>()->color.a, 0, 0.01f);
        }
        gameOver->LeaveForNextRun();
        UI::menu->GoBack();
        engine.Seconds(1);
    }
    // A run without kudos offers Continue at once and pays nothing.
    const int before = Balance(GameDataId::kKudos);
    // The mode is still Champion from the loop, so the same page opens. Its limit of one second,
    // against 30 in the loop, is what proves that no payment is being played.
    Game::info->kudosCollected = 0;
    OpenAfterRun();
    ASSERT_TRUE(RunUntilContinue(1));
    EXPECT_EQ(Balance(GameDataId::kKudos), before);
    EXPECT_TRUE(gameOver->object().FindDescendant("Earned")->Find("Kudos/None")->activeSelf());
    EXPECT_FALSE(gameOver->object().FindDescendant("Earned")->Find("Kudos/Icon")->activeSelf());
    Game::SetGameMode(GameMode::Adventure);
}

}  // namespace

namespace {

/// The champion page after a run without kudos, its level bar at hand to be driven.
class ChampionBarTest : public GameOverTest {
protected:
    // The base has booted the game by the time this body runs. Without the progress component fill
    // stays null as well, so each test asserts the pointer it relies on before using it.
    ChampionBarTest() {
        Game::SetGameMode(GameMode::Champion);
        Game::info->kudosCollected = 0;
        OpenAfterRun();
        EXPECT_TRUE(RunUntilContinue(2));
        progress = gameOver->GetComponentInChildren<UIChampionProgress>();
        if (progress) fill = progress->object().Find("Bar/Fill")->GetComponent<Image>();
    }
    // Runs wherever a test returned, so that game time moves again and Champion mode does not
    // reach the next test.
    ~ChampionBarTest() override {
        Time::SetScale(1);
        Game::SetGameMode(GameMode::Adventure);
    }

    UIChampionProgress* progress = nullptr;
    Image* fill = nullptr;
};

TEST_F(ChampionBarTest, TheBarFillsWithATonePitchedToItsFillAndRestsOnGameTime) {
    ASSERT_NE(fill, nullptr);
    // The tone starts 1.55 s into its clip for each whole bar already filled.
    fill->fill = 0.4f;
    // At a fill of 0.4 the tone has to start 0.4 * 1.55 = 0.62 s into its clip.
    progress->StartSequence(progress->FillProgressAnim(0.8f, 1));
    // The sound converts to true while it plays, so the two waits catch the start of the tone and
    // then its end.
    ASSERT_TRUE(engine.RunUntil([this] { return bool(progress->progressSound()); }, 1));
    EXPECT_NEAR(progress->progressSound().time(), 0.62f, 0.03f);
    ASSERT_TRUE(engine.RunUntil([this] { return !progress->progressSound(); }, 3));
    EXPECT_FLOAT_EQ(fill->fill, 0.8f);
    engine.Seconds(1);

    // A fill of 0.2 s: the bar swells for 0.15 s, fills, and the tone holds until 0.35 s have passed since the fill
    // began; then a 0.2 s rest before the closing chime. Both waits are on game time: they hold while it stands.
    fill->fill = 0;
    const SequenceHandle run = progress->StartSequence(progress->FillProgressAnim(0.5f, 0.2f));
    // The swell ends at 0.15 s and the fill at 0.35 s, but the tone holds until 0.15 + 0.35 = 0.5
    // s. At 0.42 s the bar has reached its goal while the tone still sounds.
    engine.Seconds(0.42f);
    EXPECT_FLOAT_EQ(fill->fill, 0.5f) << "the fill itself is done";
    EXPECT_EQ(Sounds::CountPlaying("UI_Champion_Progress"), 1);
    // With the scale at 0 the engine goes on for 0.8 s while game time stays at 0.42 s; a wait on
    // real time would be over long before that.
    Time::SetScale(0);
    engine.Seconds(0.8f);
    EXPECT_EQ(Sounds::CountPlaying("UI_Champion_Progress"), 1) << "the wait stands still with the game";
    EXPECT_TRUE(run.isRunning());
    Time::SetScale(1);
    // Game time is now 0.42 + 0.12 = 0.54 s: past the end of the tone at 0.5 s and before the
    // chime at 0.7 s.
    engine.Seconds(0.12f);
    EXPECT_EQ(Sounds::CountPlaying("UI_Champion_Progress"), 0);
    EXPECT_EQ(Sounds::CountPlaying("UI_Champion_Progress_End"), 0) << "0.2 s of rest before the chime";
    EXPECT_TRUE(engine.RunUntil([] { return Sounds::CountPlaying("UI_Champion_Progress_End") == 1; }, 0.3f));
    EXPECT_TRUE(engine.RunUntil([&run] { return !run.isRunning(); }, 0.5f));

    // Next to nothing to fill: the bar is set at once, silently.
    const SequenceHandle none = progress->StartSequence(progress->FillProgressAnim(0.0005f, 1));
    engine.Frames(2);
    EXPECT_FALSE(none.isRunning());
    // The bar stood at 0.5 from the fill before and has to be on the new value after two frames,
    // although a duration of one second was asked for.
    EXPECT_FLOAT_EQ(fill->fill, 0.0005f);
    EXPECT_FALSE(progress->progressSound());
}

TEST_F(ChampionBarTest, AnExtraRewardReachedFadesItsBadgeWhichTheNextRewardBringsBack) {
    ASSERT_NE(progress, nullptr);
    GameDataUtil::ExtraKudosRewardConfig first;
    // The call writes the reward into its second argument and returns whether there is one.
    ASSERT_TRUE(GameDataUtil::TryGetKudosRewardAfterZabuLevelLimit(2550, first, 9));
    progress->RefreshExtraReward(first.reward);
    Object& badge = *progress->object().Find("Reward");
    auto* icon = badge.Find("Icon")->GetComponent<Image>();
    auto* amount = badge.Find("Amount")->GetComponent<Label>();
    ASSERT_TRUE(badge.activeSelf());
    // The addresses are compared, so it has to be the icon's own frame and not merely one in the
    // same place.
    EXPECT_EQ(progress->rewardRt(), &icon->frame()) << "rewards fly from the badge's icon";

    progress->PlayRewardEffects();
    engine.Seconds(0.4f);
    // The effects fade the icon and the label through the alpha of their colours, so the refresh
    // that brings the next reward has to restore both.
    EXPECT_NEAR(icon->color.a, 0, 0.01f);
    EXPECT_NEAR(amount->color.a, 0, 0.01f);
    EXPECT_TRUE(badge.Find("Burst")->GetComponent<ParticleEmitter>()->isPlaying()) << "its sparkles fly";

    progress->RefreshExtraReward(first.reward);
    EXPECT_FLOAT_EQ(icon->color.a, 1);
    EXPECT_FLOAT_EQ(amount->color.a, 1);
    // A null reward hides the badge and shows the Next object in its place.
    progress->RefreshExtraReward(nullptr);
    EXPECT_FALSE(badge.activeSelf());
    EXPECT_TRUE(progress->object().Find("Next")->activeSelf());
}

TEST_F(GameOverTest, EverySecondGameOverShowsAFriendsBestInPlaceOfTheRecord) {
    ASSERT_NE(gameOver, nullptr);
    // The scores can arrive some time after the start, and without them there would be no friend
    // to show.
    ASSERT_TRUE(engine.RunUntil(
        [] { return FriendsManager::instance && !FriendsManager::instance->friendsScores.empty(); }, 10))
        << "the rivals of the game services are the friends here";
    Game::SetGameMode(GameMode::Adventure);
    // A new record is ruled out, which leaves the choice between a friend's best and nothing.
    Game::info->isNewDistanceRecord = false;
    UIGameOverResult& result = *gameOver->resultPage();
    const Object& friendBest = *result.object().Find("Board/Numbers/Best/Friend");
    for (const bool second : {false, true}) {
        result.Initialize();
        // Initialize moves the view count on, and an even count shows the friend. The first round
        // needs an odd one, so it goes a step further if it lands on an even count: from 1 it
        // passes 2 and stops at 3. The single call of the second round then makes it 4.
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
        // The page is initialized and shown again after each change of mode, since the caption is
        // settled then and not when the mode changes.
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
    // Copied, because a successful skip replaces the mission while its price is still needed for
    // the checks.
    const ShopItem::Payment cost = mission->reward->skipCost;
    ASSERT_GT(cost.amount, 0);
    // Brings the balance to the wanted amount with a transaction for the difference: from 5 to 2
    // it adds -3.
    const auto setBalance = [&](int amount) {
        Game::save->AddTransaction(GameDataTransaction(cost.gameDataId, amount - Balance(cost.gameDataId.c_str())));
    };
    // One short of the price is the largest balance that still has to be refused.
    setBalance(cost.amount - 1);

    row.OnInputAction(InputAction::Generic_Skip);
    UIGameOverMissionSkipPopup& popup = *gameOver->skipPopup();
    // The wait covers the opening of the popup as well, so the press below meets it at rest.
    ASSERT_TRUE(engine.RunUntil([&] { return popup.isVisible && popup.isSettled(); }, 2));
    const Label& message = *popup.object().Find("Board/Message")->GetComponent<Label>();
    // The text is copied, since the label is to change and be compared with what it said before.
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
    // The exact price was held, so nothing is left once it has been paid.
    EXPECT_EQ(Balance(cost.gameDataId.c_str()), 0);
    EXPECT_NE(row.mission(), mission) << "skipped";
    // Giving the popup a mission writes its message anew, and that has to clear the refusal shown
    // before.
    popup.SetMission(row.mission());
    EXPECT_EQ(message.text().find("You need"), std::string::npos) << message.text();
}

// Only the game-over screen's rows skip, and only a mission for one run that has been tried and is not yet done: one
// just dealt into its slot must be played first.
TEST_F(GameOverTest, ARowOffersASkipOnlyForATriedUnfinishedMissionForOneRun) {
    OpenSettled();
    UIMissionElement& row = Row(0);
    Mission& mission = *row.mission();
    using Type = Mission::MissionType;
    // Untried, a mission for one run offers nothing; after one try it does. Three tries do not
    // help a mission over many runs, and neither do two tries one that is already complete.
    struct Case {
        Type type;
        int tries;
        bool completed;
        bool offered;
    };
    // The completed case comes last, as nothing undoes it.
    for (const auto& [type, tries, completed, offered] :
         {Case{Type::In_One_Run, 0, false, false}, Case{Type::In_One_Run, 1, false, true},
          Case{Type::Multi_Run, 3, false, false}, Case{Type::In_One_Run, 2, true, false}}) {
        // The fields are written straight into the mission, so the row has to be refreshed before
        // its button can be read.
        mission.missionType = type;
        mission.tries = tries;
        if (completed) Complete(mission);
        row.RefreshMission(&mission, true);
        EXPECT_EQ(row.isSkipButtonVisible(), offered) << EnumName(type) << " tries " << tries << " done " << completed;
    }
}

TEST_F(GameOverTest, ARowSaysWhatToDoAndHowFarItHasComeAndAMissionForOneRunSaysSoAbove) {
    OpenSettled();
    UIMissionElement& row = Row(0);
    Mission& mission = *row.mission();
    const Label& text = *row.object().Find("Card/Description")->GetComponent<Label>();
    const int target = mission.objective->target();
    ASSERT_GE(target, 2) << "for a count to show";
    // Brings the progress to exactly 1 from wherever it stands: from 4 the step is 1 - 4 = -3.
    mission.ProgressObjective(mission.objective->progressEvent, 1 - mission.progress());
    const std::string count = Format("<size=80%><color=#d5b497>(1/{0})</color></size>", target);
    // Taken from the mission itself, so the check is about how the row puts its parts together and
    // not about the wording.
    const std::string description = mission.localizedDescription();
    using Type = Mission::MissionType;
    for (const auto& [type, shown] :
         {std::pair{Type::In_One_Run, "<color=#FFEE74>IN ONE RUN</color><br>" + description + "<nbsp>" + count},
          std::pair{Type::Multi_Run, description + "<nbsp>" + count}}) {
        mission.missionType = type;
        row.RefreshMission(&mission, true);
        EXPECT_EQ(text.text(), shown) << EnumName(type);
    }
    Localization::SetLanguage("es");
    mission.missionType = Type::In_One_Run;
    row.RefreshMission(&mission, true);
    // With a start of 0, rfind can match at the very beginning alone, so this checks the prefix
    // and leaves the translated description open.
    EXPECT_EQ(text.text().rfind("<color=#FFEE74>EN UNA CARRERA</color><br>", 0), 0u) << text.text();
    Localization::SetLanguage("en");
}

TEST_F(GameOverTest, ACompletedRowsBadgeFadesAsItsRewardLeavesAndTheNextMissionShowsItsOwnWhole) {
    OpenSettled();
    UIMissionElement& row = Row(0);
    Mission& mission = *row.mission();
    Complete(mission);
    row.RefreshMission(&mission, true);
    const Image& icon = *row.object().Find("Card/Reward/Icon")->GetComponent<Image>();
    const Label& amount = *row.object().Find("Card/Reward/Amount")->GetComponent<Label>();
    // The sequence is started by hand on a page that has settled, so the times below count from
    // here.
    row.StartSequence(row.MissionCompleteSequence(*gameOver));
    // After 0.17 s the icon's alpha must lie between 0.2 and 0.8, so a badge that vanishes at once
    // fails here; after 0.17 + 0.25 = 0.42 s it must be gone.
    engine.Seconds(0.17f);
    EXPECT_TRUE(icon.object().activeSelf());
    EXPECT_GT(icon.color.a, 0.2f) << "halfway through its fade";
    EXPECT_LT(icon.color.a, 0.8f);
    EXPECT_LT(amount.color.a, 0.8f);
    engine.Seconds(0.25f);
    EXPECT_NEAR(icon.color.a, 0, 0.01f);
    EXPECT_NEAR(amount.color.a, 0, 0.01f);
    EXPECT_TRUE(row.object().Find("Card/Done")->activeSelf());

    // Another mission goes into the same row, whose icon and label were left transparent; the
    // refresh has to make them opaque again.
    row.RefreshMission(Game::missions->activeMissions()[1], true);
    EXPECT_FLOAT_EQ(icon.color.a, 1);
    EXPECT_FLOAT_EQ(amount.color.a, 1);
}

TEST_F(GameOverTest, ASkipPressClicksAndOpensThePopupWhicheverActionTheButtonSends) {
    OpenSettled();
    UIMissionElement& row = Row(0);
    // One run and one try are what makes the row offer its skip, so the press below stands for a
    // button that is there.
    row.mission()->missionType = Mission::MissionType::In_One_Run;
    row.mission()->tries = 1;
    row.RefreshMission(row.mission(), true);
    // The test of a skip's price opens the popup with Generic_Skip; here Generic_Submit has to do
    // the same.
    row.OnInputAction(InputAction::Generic_Submit);
    engine.Frames(1);
    EXPECT_GE(Sounds::CountPlaying("UI_Generic_Click"), 1);
    EXPECT_TRUE(gameOver->skipPopup()->isVisible);
}

// From 0.2 to 0.6 of the way the bar fills over 1 s, ticking from 0.8 s into its sound, which stops with the bar.
TEST_F(GameOverTest, ABarFillsFromWhereTheRunBeganAtItsOwnPaceAndItsTickingStopsWithIt) {
    OpenSettled();
    Mission* mission = MissionOverRuns();
    ASSERT_NE(mission, nullptr);
    UIMissionElement* row = nullptr;
    // The mission can be in any of the three slots, so its row is found by comparing pointers.
    for (size_t i = 0; i < 3; ++i) {
        if (Row(i).mission() == mission) row = &Row(i);
    }
    ASSERT_NE(row, nullptr);
    const int target = mission->objective->target();
    // The shares are fifths, and a target that divides by 5 keeps the integer arithmetic exact: 10
    // gives 2 at the start and 4 for the run, 6 of 10 in all.
    ASSERT_EQ(target % 5, 0) << "for exact shares";
    mission->ProgressObjective(mission->objective->progressEvent, target / 5 - mission->progress());
    // Stored between the two steps of progress, so that the first is what the run began with and
    // the second is what it added.
    mission->preRunProgress = mission->progress();
    mission->ProgressObjective(mission->objective->progressEvent, target * 2 / 5);
    ASSERT_FLOAT_EQ(float(mission->progress()) / float(target), 0.6f);
    row->RefreshMission(mission, true);

    row->StartSequence(row->MissionProgressSequence());
    // Two frames let the sequence begin while the fill has hardly moved from 0.2.
    engine.Frames(2);
    EXPECT_NEAR(row->progressFill(), 0.2f, 0.02f) << "it starts where the run began";
    ASSERT_TRUE(row->progressSound());
    EXPECT_NEAR(row->progressSound().time(), 0.8f, 0.05f);
    engine.Seconds(0.5f);
    // A steady fill would be near 0.4 by now; the wide bounds leave room for a pace that changes
    // and still exclude both ends.
    EXPECT_GT(row->progressFill(), 0.25f);
    EXPECT_LT(row->progressFill(), 0.55f) << "halfway through a second it is still filling";
    EXPECT_EQ(Sounds::CountPlaying("UI_Mission_Progress"), 1);
    engine.Seconds(0.6f);
    // By now 0.5 + 0.6 = 1.1 s have passed, just beyond the one second that the fill takes.
    EXPECT_FLOAT_EQ(row->progressFill(), 0.6f);
    EXPECT_EQ(Sounds::CountPlaying("UI_Mission_Progress"), 0) << "the ticking ends with the bar";

    // A mission for one run has no bar to fill, and nothing ticks.
    mission->missionType = Mission::MissionType::In_One_Run;
    // With the start at 0 and the progress at 0.6 there would be plenty to fill, so the silence
    // has to come from the kind of mission.
    mission->preRunProgress = 0;
    row->StartSequence(row->MissionProgressSequence());
    engine.Seconds(0.5f);
    EXPECT_EQ(Sounds::CountPlaying("UI_Mission_Progress"), 0);
}

TEST_F(GameOverTest, AnEmptySlotShowsItsOwnMarkAndNothingOfAMission) {
    OpenSettled();
    UIMissionElement& row = Row(0);
    Mission* real = row.mission();
    Object& card = row.object();
    // The dummy lives on this test's stack and is given to the row by pointer, so the real mission
    // goes back in before the dummy's life ends.
    Mission dummy = Mission::Dummy();
    row.RefreshMission(&dummy, true);
    ASSERT_NE(card.Find("Card/Empty"), nullptr);
    EXPECT_TRUE(card.Find("Card/Empty")->activeSelf());
    EXPECT_EQ(card.Find("Card/Description")->GetComponent<Label>()->text(), "");
    EXPECT_FALSE(card.Find("Card/Reward/Icon")->activeSelf());
    EXPECT_FALSE(card.Find("Card/Bar")->activeSelf());
    EXPECT_FALSE(row.isSkipButtonVisible());
    row.RefreshMission(real, true);
    // The way back counts as well: an empty mark left active would show together with the mission
    // that returned.
    EXPECT_FALSE(card.Find("Card/Empty")->activeSelf());
    EXPECT_TRUE(card.Find("Card/Reward/Icon")->activeSelf());
}

// The shop key is a prize only until the shop is open; after that the row shows the capsule that pays in its place.
TEST_F(GameOverTest, ARowsBadgeIsSettledAnewWhenAPrizeCanNoLongerBeGiven) {
    OpenSettled();
    UIMissionElement& row = Row(0);
    MissionReward& reward = *row.mission()->reward;
    reward.type = MissionReward::Type::Fixed;
    // The key is set as the predetermined reward, which the refresh has to settle before the badge
    // can show it.
    reward.predeterminedReward = GameDataTransaction(GameDataId::kShopKey, 1);
    row.RefreshMission(row.mission(), true);
    const Image& icon = *row.object().Find("Card/Reward/Icon")->GetComponent<Image>();
    ASSERT_EQ(icon.sprite, UI::spriteDatabase()->GetSprite(GameDataId::kShopKey));
    // Owning the key makes it a prize that can no longer be given, so the same refresh now has to
    // choose again.
    Game::save->AddTransaction(GameDataTransaction(GameDataId::kShopKey, 1));
    row.RefreshMission(row.mission(), true);
    // The capsule expected is the one of the reward's tier, read after the second refresh.
    EXPECT_EQ(icon.sprite, MissionReward::GetCapsuleIcon(reward.rewardType));
}

TEST_F(GameOverTest, ARowMovingOutSoundsItsLeaving) {
    OpenSettled();
    // The sequence is started by hand, and two frames are enough for its sound to begin.
    Row(1).StartSequence(Row(1).MoveOutSequence());
    engine.Frames(2);
    EXPECT_GE(Sounds::CountPlaying("UI_Mission_Elem_Hide"), 1);
}

// With every slot empty the page shows the all-done panel at once: here a world still to unlock, with its shop button.
TEST_F(GameOverTest, WithEveryMissionDoneThePageShowsTheAllDonePanelAtOnce) {
    MissionsManager& missions = *Game::missions;
    // Skips the missions of slots 0, 1, 2 and 0 again in turn until none is left. The cap of 2000
    // keeps a list that does not run out from looping for ever; the assertion after it then fails.
    for (int i = 0; i < 2000 && !missions.hasCompletedAllMissions(); ++i) {
        missions.NextMission(missions.activeMissions()[size_t(i) % 3], MissionProgressType::Skip);
    }
    ASSERT_TRUE(missions.hasCompletedAllMissions());
    Game::SetGameMode(GameMode::Adventure);
    OpenAfterRun();
    // Inactive objects are searched too, so a panel that exists but was not shown fails on
    // isVisible and not on the lookup.
    UIMissionsCompleted* done = MissionsPage().GetComponentInChildren<UIMissionsCompleted>(Search::IncludeInactive);
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->isVisible);
    ASSERT_NE(done->offeredItem(), nullptr);
    EXPECT_EQ(done->offeredItem()->payouts.front().gameDataId, GameDataId::kUnlockLevelSnow);
    // A slot with no mission left holds a dummy and not a null pointer.
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Row(i).mission()->isDummy());
    ASSERT_TRUE(RunUntilContinue());
    EXPECT_TRUE(done->isVisible);
    // The button is checked once Continue is offered, whereas the panel itself had to be there
    // from the opening.
    EXPECT_TRUE(done->isShopButtonShown());
}

/// With the remote switch for doubled capsules on.
class DoubledCapsuleTest : public GameOverTest {
protected:
    // The key goes through the base constructor because the game boots there; written in this
    // body, it would come after the start.
    DoubledCapsuleTest() : GameOverTest("doubleCapsuleRewards: true\n") {}
};

// A capsule's amount is drawn from 35% to 50% of its most, so that it can be paid once more for an advert.
TEST_F(DoubledCapsuleTest, ACapsuleDrawsUpToHalfItsMostAndMayBePaidAgain) {
    ASSERT_TRUE(RemoteConfigManager::instance && RemoteConfigManager::instance->doubleCapsuleRewards());
    struct Case {
        MissionReward::RewardType tier;
        MissionReward::RandomRewardType kind;
        int least, most;
    };
    // For the gold capsule, 35% and 50% of 2000 are 700 and 1000. Both limits are themselves
    // expected among the draws.
    for (const auto& [tier, kind, least, most] :
         {Case{MissionReward::RewardType::Gold, MissionReward::RandomRewardType::Bananas, 700, 1000},
          Case{MissionReward::RewardType::Bronze, MissionReward::RandomRewardType::Coins, 3, 5}}) {
        const MissionReward capsule(tier);
        std::set<int> drawn;
        for (int i = 0; i < 300; ++i) {
            const std::shared_ptr<MissionReward> reward = capsule.PickRandomReward(kind, true);
            ASSERT_TRUE(reward->canDoubleReward);
            drawn.insert(reward->amount);
        }
        // A set is sorted, so its first and last elements are the least and the most that the 300
        // draws gave.
        EXPECT_EQ(*drawn.begin(), least) << EnumName(tier);
        EXPECT_EQ(*drawn.rbegin(), most) << EnumName(tier);
    }
}

// The last capsule opened offers the same amount again for an advert, and the page has asked for one to be ready.
TEST_F(DoubledCapsuleTest, TheLastCapsuleOffersItsAmountAgainAndThePageAsksForAnAdvert) {
    Mission& mission = *Game::missions->activeMissions()[0];
    Complete(mission);
    // Made an ungiven random capsule before the screen opens, because its content is drawn while
    // the missions page runs.
    mission.reward->type = MissionReward::Type::Random;
    mission.reward->isGiven = false;
    mission.reward->isDummy = false;
    OpenSettled();
    // One mission was completed, so exactly one capsule waits to be opened, and it is also the
    // last.
    ASSERT_EQ(Game::missions->pendingRewards.size(), 1u);
    const std::shared_ptr<MissionReward> drawn = Game::missions->pendingRewards.front();
    // The draw is random and can give a coupon, to which the offer below does not apply, so the
    // test steps aside.
    if (drawn->isCoupon()) GTEST_SKIP() << "a coupon is no capsule to burst";
    EXPECT_TRUE(drawn->canDoubleReward);

    AdmobManager& ads = *Game::ads;
    // An advert may already be there or on its way before the page opens, and the check below
    // accepts that as well as a request made by the page.
    const bool wasAsked = ads.isAvailableRewardedAd() || ads.isLoadingRewardedAd;
    gameOver->OnInputAction(InputAction::InGame_Continue);
    ASSERT_TRUE(engine.RunUntil([this] { return gameOver->stateCurr() == UIGameOver::State::Reward; }, 2));
    engine.Seconds(0.5f);
    EXPECT_TRUE(wasAsked || ads.isAvailableRewardedAd() || ads.isLoadingRewardedAd);
    UIPanel& page = *gameOver->GetPanelForState(UIGameOver::State::Reward);
    ASSERT_TRUE(engine.TapUntil([&] { return !static_cast<UIGameOverReward&>(page).isOpeningRewards; }, 30));
    engine.Seconds(1);
    Object* increase = page.object().FindDescendant("Increase");
    ASSERT_NE(increase, nullptr);
    // Double and More are separate objects under Increase, and for this offer the first has to
    // show without the second.
    EXPECT_TRUE(increase->Find("Double")->activeSelf());
    EXPECT_FALSE(increase->Find("More")->activeSelf());
}

}  // namespace
