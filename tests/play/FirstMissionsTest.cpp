#include <algorithm>
#include <array>

#include <gmock/gmock.h>

#include "data/GameDataId.h"
#include "data/save/SaveDataSystem.h"
#include "dev/play/Bot.h"
#include "dev/play/Hands.h"
#include "engine/core/Scene.h"
#include "engine/ui/Controls.h"
#include "foundation/events/MetagameEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/Game.h"
#include "metagame/missions/Mission.h"
#include "metagame/missions/MissionsManager.h"
#include "metagame/screens/UIGameOver.h"
#include "metagame/screens/UIGameOverResult.h"
#include "metagame/shop/screens/UIShop.h"
#include "support/TestEngine.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"

namespace {

using testing::AnyOf;
using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

/// What the runs came to: how many were started, and the missions met in them, in order.
struct Progress : Referent {
    void OnStart(const PlayerStartRunEvent&) { ++runs; }
    void OnMet(const MissionCompletedEvent& event) { met.push_back(event.mission->missionId); }
    Tavrin::EventRegistration starts = PlayerStartRunEvent::Register<&Progress::OnStart>(this);
    Tavrin::EventRegistration completions = MissionCompletedEvent::Register<&Progress::OnMet>(this);
    int runs = 0;
    std::vector<std::string> met;
};

/// The control on the screen that a finger could press to send the action.
const Control* ControlFor(InputAction action) {
    for (const Control* control : Scene::FindComponents<Control>()) {
        const UIButton* button = control->GetComponent<UIButton>();
        if (button && button->inputAction == action && Hands::CanPress(*control)) return control;
    }
    return nullptr;
}

std::string Slots() {
    std::string text;
    for (const Mission* mission : Game::missions->activeMissions()) text += " " + mission->missionId;
    return text;
}

}  // namespace

// A newcomer's game from a fresh save, played by the bot through the real screens: the first three missions are met
// and paid, the fourth gives the shop key, the result page says so, and its button opens the shop.
TEST(FirstMissions, AFreshSaveEarnsTheShopKeyAndItsButtonOpensTheShop) {
    TestEngine engine{2026};
    engine.Spawn("use: boot");
    ASSERT_TRUE(engine.RunUntil([] { return Game::isInitialized; }, 60));
    ASSERT_EQ(Slots(), " M-00001 M-00002 M-00003");

    PlayBot bot{false};
    Hands hands;
    Progress progress;
    int frames = 0;
    bool wasShopOfferedEarly = false;
    const auto hasKey = [] { return Game::save->HasDataById(GameDataId::kShopKey); };
    constexpr std::array kFirstMissions = {"M-00001", "M-00002", "M-00003", "M-00004"};
    // The fourth may be met in the same run as the third, and they are paid one after the other.
    const auto allPaid = [&] {
        return std::ranges::all_of(kFirstMissions, [](const char* missionId) {
            const MissionMetaData* counters = Game::save->data.missionsMetaData.Find(missionId);
            return counters && counters->completed > 0;
        });
    };
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            bot.Drive(hands);
            hands.Advance();
            if (++frames % 30 == 0 && !hasKey()) wasShopOfferedEarly |= ControlFor(InputAction::InGame_Shop) != nullptr;
            return hasKey() && allPaid();
        },
        20 * 60))
        << progress.runs << " runs; missions met:" << testing::PrintToString(progress.met) << "; now" << Slots();
    EXPECT_FALSE(wasShopOfferedEarly) << "no shop button works before the key";
    // What else the bot happens to meet on its way is its own affair.
    EXPECT_THAT(progress.met, IsSupersetOf({"M-00001", "M-00002", "M-00003", "M-00004"}));
    ASSERT_FALSE(progress.met.empty());
    EXPECT_THAT(progress.met.front(), AnyOf("M-00001", "M-00002", "M-00003"))
        << "the key's mission comes in the slot of one of the first";
    EXPECT_LE(progress.runs, 4);
    EXPECT_GE(Game::save->GetDataById(GameDataId::kKudos), 3) << "the second mission pays bronze kudos";
    for (const char* missionId : kFirstMissions) {
        const MissionMetaData* counters = Game::save->data.missionsMetaData.Find(missionId);
        ASSERT_TRUE(counters) << missionId;
        EXPECT_EQ(counters->completed, 1) << missionId;
        EXPECT_EQ(counters->skipped + counters->suspended, 0) << missionId;
    }

    // The key was paid on the missions page; the player goes on as a player would, to the reward and result pages.
    const UIGameOver* gameOver = UI::GetPanel<UIGameOver>();
    const UIGameOverResult* result = gameOver->resultPage();
    bool sawKeyOpened = false;
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            hands.Advance();
            sawKeyOpened |= gameOver->stateCurr() == UIGameOver::State::Reward;
            if (hands.isBusy() || ++frames % 30 != 0) return false;
            if (result->currentResultPage == ResultPageType::ShopUnlock && hands.Press("Go")) {
                return true;
            }
            if (const Control* go = ControlFor(InputAction::InGame_Continue)) {
                hands.Press(*go);
            } else if (gameOver->stateCurr() == UIGameOver::State::Reward) {
                hands.Tap({0.5f, 0.4f});  // The reward page opens what was won at a tap.
            }
            return false;
        },
        60))
        << PlayBot::DescribeScreen();
    EXPECT_TRUE(sawKeyOpened) << "the key floated to the reward page";
    for (const std::string& warning : engine.log.warnings) {
        EXPECT_EQ(warning.find("already added"), std::string::npos) << "nothing asks to pay it again: " << warning;
    }
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            hands.Advance();
            return UI::GetPanel<UIShop3D>()->isActiveScreen();
        },
        10))
        << PlayBot::DescribeScreen();
    // The next missions wait in their slots, none of them one of the first.
    ASSERT_EQ(Game::missions->activeMissions().size(), 3u);
    for (const Mission* mission : Game::missions->activeMissions()) {
        EXPECT_THAT(kFirstMissions, Not(Contains(mission->missionId))) << Slots();
        EXPECT_FALSE(mission->isDummy()) << Slots();
    }
}
