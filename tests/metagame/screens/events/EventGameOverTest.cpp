/*
 * Boots the whole game under a hand-set clock and checks what the game-over screen makes of an
 * event's day once its run has ended. A test starts the event first, since the helpers work on the
 * active day. Play then leaves that day as a run would, OpenAfterRun brings up the screen, and
 * ContinueTo steps from one state to the next. A won day passes through EventMission, Reward and
 * ResultEvent, while one not won goes from EventMission straight to ResultEvent. The screen, the
 * events manager and the week's info all look at the same day, so one step's result shows up in
 * the others.
 */
#include <algorithm>

#include "characters/hero/PlayerZabu.h"
#include "characters/hero/states/TransitionStates.h"
#include "data/save/SaveDataSystem.h"
#include "engine/base/DateTime.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "game/Game.h"
#include "metagame/events/EventMission.h"
#include "metagame/events/EventMissionsManager.h"
#include "metagame/missions/MissionReward.h"
#include "metagame/missions/MissionsManager.h"
#include "metagame/screens/UIGameOver.h"
#include "metagame/screens/UIGameOverResultEvent.h"
#include "metagame/screens/UIGameOverReward.h"
#include "metagame/screens/pause/UIEventMissionProgress.h"
#include "metagame/shop/StagingArea.h"
#include "platform/Answers.h"
#include "platform/Notifications.h"
#include "platform/Platform.h"
#include "support/TestEngine.h"
#include "ui/BootScreens.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"

namespace {

using GameOverState = UIGameOver::State;

/// The whole game after a run of an event's day, on a Monday morning.
class EventGameOverTest : public testing::Test {
protected:
    // The panel is looked up after booting and three seconds of running, as the UI has to exist by
    // then. Counting M-00005 as given opens the events, without which the tests could not start
    // one.
    EventGameOverTest() {
        EXPECT_TRUE(BootScreens(engine));
        engine.Seconds(3);
        gameOver = UI::GetPanel<UIGameOver>();
        events = Game::eventMissions;
        Game::missions->IncreaseMissionMetaData("M-00005", {.given = 1});
    }
    // The game mode is held by Game and not by this fixture, so it would carry over into the next
    // test. This body runs before the engine and the clock are destroyed.
    ~EventGameOverTest() override { Game::SetGameMode(GameMode::Adventure); }

    /// Today's day as a run leaves it: at the finish or not, with its goal met or not.
    EventMission& Play(bool finish, bool goal) {
        // Dereferenced unchecked: a day must be active, so TryStartNextEvent or
        // TryStartNextEventMission comes before Play.
        EventMission& day = *events->activeEventMission();
        day.hasReachedFinish = finish;
        // Feeds the objective its own event one step at a time, so it works for whatever kind of
        // goal the day has. With goal false the loop never starts and the progress stays as it
        // was. The cap ends the loop if a goal cannot be reached this way.
        for (int i = 0; goal && i < 100000 && !day.objective->isReached(); ++i) {
            day.objective->ProgressObjective(day.objective->progressEvent, 1);
        }
        return day;
    }

    void OpenAfterRun() {
        UI::menu->GoTo(gameOver, true, true);
        engine.Seconds(0.5f);
        ASSERT_TRUE(gameOver->isVisible);
    }

    // An ASSERT that fails in here leaves this helper and not the test that called it. The two
    // seconds after the change let the new page play on before it is looked at.
    void ContinueTo(GameOverState state) {
        gameOver->OnInputAction(InputAction::InGame_Continue);
        ASSERT_TRUE(engine.RunUntil([&] { return gameOver->stateCurr() == state; }, 3)) << EnumName(state);
        engine.Seconds(2);
    }

    /// Taps each waiting reward open.
    void OpenRewards() {
        auto* page = static_cast<UIGameOverReward*>(gameOver->GetPanelForState(GameOverState::Reward));
        engine.Seconds(0.5f);
        // The page itself tells when the last reward is open, so the number of taps need not match
        // the number of rewards.
        ASSERT_TRUE(engine.TapUntil([&] { return !page->isOpeningRewards; }, 30));
        engine.Seconds(2);
    }

    UIGameOverResultEventMission& ResultPage() const {
        return static_cast<UIGameOverResultEventMission&>(*gameOver->GetPanelForState(GameOverState::ResultEvent));
    }

    // Declared before the engine, so it is built first and outlives it: the game boots at this
    // time already. The zone is Central European Time, with summer time from the last Sunday of
    // March to the last Sunday of October.
    ManualClock clock{DateTime::Local(2026, 3, 23, 10), "CET-1CEST,M3.5.0,M10.5.0/3"};
    TestEngine engine;
    UIGameOver* gameOver = nullptr;
    EventMissionsManager* events = nullptr;
};

TEST_F(EventGameOverTest, AWonDayIsRecordedOnceItsRewardFloatsAndTheResultSaysComeBackTomorrow) {
    ASSERT_TRUE(events->TryStartNextEvent());
    EventMissionsInfo& week = *events->activeEventInfo();
    const EventMission& day = Play(true, true);
    const std::string missionId = day.missionId;

    OpenAfterRun();
    EXPECT_EQ(gameOver->stateCurr(), GameOverState::EventMission);
    auto* progress = static_cast<UIEventMissionProgress*>(gameOver->GetPanelForState(GameOverState::EventMission));
    // The outcome is read once the page has finished showing the progress; before that the checks
    // below could meet a half-played page.
    ASSERT_TRUE(engine.RunUntil([&] { return !progress->isShowingMissionProgress; }, 20));
    EXPECT_EQ(week.GetMissionState(0), EventMissionState::Completed);
    EXPECT_NE(week.GetRewardedType(0), EventMissionRewardType::None);
    // Winning the day also leaves the event's mode, with no call from the test.
    EXPECT_EQ(Game::activeGameMode, GameMode::Adventure);
    EXPECT_EQ(Game::missions->GetMissionMetaData(missionId).completed, 1);
    EXPECT_TRUE(gameOver->hasFloatingRewards());
    EXPECT_EQ(progress->menuState(), UIEventMissionProgress::MenuState::Completed);

    // The reminder for the next day, asked for: the bell takes the button's place, and the reminder waits.
    Object& remindMe = *progress->object().Find("Board/Done/RemindMe");
    Image& bell = *progress->object().Find("Board/Done/Tick")->GetComponent<Image>();
    ASSERT_TRUE(remindMe.activeSelf()) << "nobody has been asked yet";
    EXPECT_EQ(bell.color.a, 0);
    // Submit on the finished page asks for the reminder. The reply arrives through Answers, so the
    // due ones are run after each of three frames before the button and the bell are checked.
    progress->OnInputAction(InputAction::Generic_Submit);
    for (int frame = 0; frame < 3; ++frame) {
        engine.Frames(1);
        Answers::RunDue();
    }
    engine.Seconds(0.5f);
    EXPECT_FALSE(remindMe.activeSelf());
    EXPECT_EQ(bell.color.a, 1);
    // ASSERT and not EXPECT, as the next line indexes the first entry.
    ASSERT_EQ(Platform::notifications().pending().size(), 1u);
    EXPECT_EQ(Platform::notifications().pending()[0].id, "notif-id-eventm");

    // The floating reward seen above is why Reward comes next here and not ResultEvent.
    ContinueTo(GameOverState::Reward);
    OpenRewards();
    ContinueTo(GameOverState::ResultEvent);
    // Title and description are told apart by the names of the objects shown, so the check does
    // not hang on the wording or the language.
    EXPECT_EQ(ResultPage().visibleTitle()->object().name(), "Success");
    EXPECT_EQ(ResultPage().visibleDescription()->object().name(), "Tomorrow");
    EXPECT_TRUE(ResultPage().completedPage()->isVisible);
    EXPECT_FALSE(ResultPage().previewPage()->isVisible);
    EXPECT_TRUE(ResultPage().object().Find("Board/Buttons/PlayAgain")->activeSelf());
    EXPECT_FALSE(ResultPage().object().Find("Board/Buttons/TryAgain")->activeSelf());
    EXPECT_FALSE(ResultPage().object().Find("Board/Buttons/Pause")->activeSelf()) << "a won day has nothing to pause";

    // Back to the progress page: the day is not counted a second time.
    gameOver->OnInputAction(InputAction::Generic_Back);
    engine.Seconds(3);
    EXPECT_EQ(Game::missions->GetMissionMetaData(missionId).completed, 1);
}

TEST_F(EventGameOverTest, CrossingTheFinishLineEndsTheDayOnTheGameOverScreen) {
    ASSERT_TRUE(events->TryStartNextEvent());
    PlayerZabu& hero = *Game::player;
    // The right side of an assignment is evaluated first, so the velocity is the one he had before
    // the state change, and it is handed to the new state that ChangeState returns.
    hero.ChangeState<PlayerZabuState_TransitionEventFinish>(ZabuState::TransitionEventFinish)->velocityPreviousState =
        hero.runController->velocity();
    engine.Seconds(4);
    EXPECT_FALSE(UI::menu->IsPanelInStack(gameOver)) << "he runs on past the line for a while";
    // Four seconds have passed without the screen, so it has to come up between the fourth and the
    // seventh. Nothing here calls Play or OpenAfterRun: the hero's state alone sets the finish
    // flag and opens the screen.
    ASSERT_TRUE(engine.RunUntil([&] { return gameOver->isVisible; }, 3));
    EXPECT_TRUE(events->activeEventMission()->hasReachedFinish);
    EXPECT_EQ(gameOver->stateCurr(), GameOverState::EventMission);
}

TEST_F(EventGameOverTest, ADayNotWonShowsItsMarksAndOffersATryAgainWithThePreviewOfItsReward) {
    ASSERT_TRUE(events->TryStartNextEvent());
    EventMissionsInfo& week = *events->activeEventInfo();
    // Goal met, finish not reached: one of the two is not enough to win, and the page has to mark
    // each on its own.
    Play(false, true);

    OpenAfterRun();
    EXPECT_EQ(gameOver->stateCurr(), GameOverState::EventMission);
    ASSERT_TRUE(engine.RunUntil([this] { return gameOver->canTapAnywhereToContinue; }, 5));
    engine.Seconds(2);
    const UIPanel* page = gameOver->GetPanelForState(GameOverState::EventMission);
    using IconState = UIEventMissionDescription::IconState;
    EXPECT_EQ(page->object().Find("Board/Info/Finish")->GetComponent<UIEventMissionDescription>()->state(),
              IconState::Failed);
    EXPECT_EQ(page->object().Find("Board/Info/Objective")->GetComponent<UIEventMissionDescription>()->state(),
              IconState::Success);
    // Still Started, neither completed nor failed for good, which is what lets the player try
    // again.
    EXPECT_EQ(week.GetMissionState(0), EventMissionState::Started);
    EXPECT_FALSE(gameOver->hasFloatingRewards());

    ContinueTo(GameOverState::ResultEvent);
    EXPECT_EQ(ResultPage().visibleTitle()->object().name(), "Failed");
    EXPECT_TRUE(ResultPage().previewPage()->isVisible);
    EXPECT_TRUE(ResultPage().object().Find("Board/Buttons/TryAgain")->activeSelf());
    EXPECT_TRUE(ResultPage().object().Find("Board/Buttons/Pause")->activeSelf());

    // Sharing sends the last picture made, as the other result page does.
    Game::stagingAreaManager->stagingRenderer->CreateOutputTexture();
    // Emptied so that a line logged before the share cannot satisfy the check below.
    engine.log.infos.clear();
    ResultPage().OnInputAction(InputAction::InGame_Share);
    EXPECT_TRUE(std::ranges::any_of(engine.log.infos, [](const std::string& line) {
        return line.find("share: shared ") != std::string::npos && line.find("nothing") == std::string::npos;
    })) << (engine.log.infos.empty() ? std::string("no log") : engine.log.infos.back());

    // Pausing from here pauses the day and restarts towards the main menu.
    ResultPage().OnInputAction(InputAction::InGame_Pause);
    EXPECT_TRUE(Game::isRestarting);
    EXPECT_EQ(week.GetMissionState(0), EventMissionState::Paused);
}

TEST_F(EventGameOverTest, TheDayThatWinsTheWholeWeekPaysItsTrophy) {
    ASSERT_TRUE(events->TryStartNextEvent());
    EventMissionsInfo& week = *events->activeEventInfo();
    // Fakes the days before the last as won, each with its state and its reward type. With seven
    // days these are indices 0 to 5, Monday to Saturday.
    for (int day = 0; day < EventMissionsInfo::kDays - 1; ++day) {
        week.SetMissionState(day, EventMissionState::Completed);
        week.SetEventRewardType(day, EventMissionRewardType::Capsule);
    }
    // Monday's day is still the active one and has to go before another can start. The clock then
    // moves to Sunday, six days on, which gives dayIndex 6.
    events->CancelActiveEventMission();
    clock.Set(DateTime::Local(2026, 3, 29, 10));
    ASSERT_TRUE(events->TryStartNextEventMission());
    ASSERT_EQ(events->activeEventMission()->dayIndex, EventMissionsInfo::kDays - 1);
    Play(true, true);
    ASSERT_FALSE(week.hasTrophy());

    OpenAfterRun();
    auto* progress = static_cast<UIEventMissionProgress*>(gameOver->GetPanelForState(GameOverState::EventMission));
    ASSERT_TRUE(engine.RunUntil([&] { return !progress->isShowingMissionProgress; }, 30));
    EXPECT_TRUE(week.isCompleted());
    EXPECT_TRUE(week.hasTrophy());
    // It waits at the side for the reward page as the week's trophy, not as the stand-in for an id without an icon.
    const std::shared_ptr<MissionReward>* trophy = nullptr;
    // Keeps a pointer to the widget's own shared_ptr, not a copy, so it holds as long as the
    // widget keeps that reward. It stays null if no visible widget carries a trophy.
    for (const Ref<UIFloatingMissionReward>& widget : gameOver->floatingRewards()) {
        if (widget->isVisible() && widget->missionReward && widget->missionReward->isEventTrophy()) {
            trophy = &widget->missionReward;
        }
    }
    ASSERT_TRUE(trophy);
    EXPECT_EQ((*trophy)->icon.get(), week.iconTrophy.get());
}

}  // namespace
