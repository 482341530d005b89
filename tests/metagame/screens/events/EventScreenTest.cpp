/*
 * Boots the game to its main menu and walks through the events screen as a player would, checking
 * which page opens and what each shows as the week goes by. Open enters by the main menu, and Page
 * then hands input to whichever page is current, so the same Submit accepts an invitation on Start
 * and plays the day on Overview. Tests set the state through the events manager and move the clock
 * with At. After moving it past days already begun they call CheckEventProgress before opening or
 * refreshing a page.
 */
#include "data/save/SaveDataSystem.h"
#include "engine/base/DateTime.h"
#include "engine/ui/Controls.h"
#include "game/Game.h"
#include "metagame/events/EventMissionsManager.h"
#include "metagame/missions/MissionConfig.h"
#include "metagame/missions/MissionsManager.h"
#include "metagame/screens/events/UIEventMission.h"
#include "support/TestEngine.h"
#include "ui/BootScreens.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/menus/UIMainMenu.h"

namespace {

using EventPage = UIEventMissionPage::PageId;

/// The whole game at its main menu, on a Monday morning, with the events open to the player.
class EventScreenTest : public testing::Test {
protected:
    // Panels are fetched with TryGetPanel, which may find nothing, so the tests assert on the
    // screen before they use it.
    EventScreenTest() {
        EXPECT_TRUE(BootScreens(engine));
        engine.Seconds(3);
        screen = UI::TryGetPanel<UIEventMission>();
        overlay = UI::TryGetPanel<UIEventMissionOverlay>();
        mainMenu = UI::TryGetPanel<UIMainMenu>();
        events = Game::eventMissions;
        // A fresh save asks the player's age first.
        engine.RunUntil([] { return UI::menu->activePanel() && UI::menu->activePanel()->isSettled(); }, 10);
        // Clicks the adult choice if the age page is what came up; with any other panel there is
        // nothing to answer. Either way the main menu must be the active screen before a test
        // begins.
        if (UIPanel* age = UI::menu->activePanel(); age->typeName() == "UIAgeSelect") {
            age->object().FindDescendant("Adult")->GetComponent<Button>()->Click();
        }
        EXPECT_TRUE(engine.RunUntil([this] { return mainMenu->isActiveScreen(); }, 10));
    }
    ~EventScreenTest() override { Game::SetGameMode(GameMode::Adventure); }

    /// The mission that opens the events has been given.
    static void Unlock() { Game::missions->IncreaseMissionMetaData("M-00005", {.given = 1}); }

    // The screen picks its own page on opening: Start, Overview or History, depending on the
    // events' state. Tests read currentPage afterwards to see the choice.
    void Open() {
        mainMenu->OnInputAction(InputAction::MainMenu_EventMissions);
        ASSERT_TRUE(engine.RunUntil([this] { return screen->isActiveScreen(); }, 5));
        engine.Seconds(0.5f);
    }
    // Follows currentPage, so the reference must be fetched again after a page change. Overview
    // below returns its page whichever one is current.
    UIEventMissionPage& Page() const { return *screen->GetPage(screen->currentPage); }
    UIEventMissionPageOverview& Overview() const {
        return static_cast<UIEventMissionPageOverview&>(*screen->GetPage(EventPage::Overview));
    }
    // Days count within the clock's month: 23 is the Monday it starts on, 26 the Thursday, and 31
    // the Tuesday after the week has ended.
    void At(int day, int hour) { clock.Set(DateTime::Local(2026, 3, day, hour)); }

    // Comes before the engine so that the game boots on this time and never outlives the clock.
    ManualClock clock{DateTime::Local(2026, 3, 23, 10), "CET-1CEST,M3.5.0,M10.5.0/3"};
    TestEngine engine;
    UIEventMission* screen = nullptr;
    UIEventMissionOverlay* overlay = nullptr;
    UIMainMenu* mainMenu = nullptr;
    EventMissionsManager* events = nullptr;
};

TEST_F(EventScreenTest, AnAcceptedInvitationOpensTheWeekAndItsFirstDayRingsTheBellBackToTheMenu) {
    ASSERT_NE(screen, nullptr);
    Unlock();
    ASSERT_NE(overlay, nullptr);
    Open();
    ASSERT_EQ(screen->currentPage, EventPage::Start);
    EXPECT_FALSE(screen->shouldShowTabs);

    // Submit on the Start page accepts the invitation, which starts both the event and, at 10 in
    // the morning, its first day.
    Page().OnInputAction(InputAction::Generic_Submit);
    EXPECT_TRUE(screen->hasStartedEvent);
    EXPECT_TRUE(events->isEventMissionActive()) << "the first day starts with the event";
    engine.Seconds(1);
    ASSERT_EQ(screen->currentPage, EventPage::Overview);
    EXPECT_EQ(Overview().days()[0]->state(), UIEventMissionDay::State::Active);
    EXPECT_EQ(Overview().days()[1]->state(), UIEventMissionDay::State::Idle);

    // Today's day was started in this visit, so the bell flies although the day is already active.
    Page().OnInputAction(InputAction::Generic_Submit);
    EXPECT_TRUE(overlay->isPlaying);
    EXPECT_TRUE(mainMenu->isPlayingEventStartAnim());
    ASSERT_TRUE(engine.RunUntil([this] { return !overlay->isPlaying; }, 5));
    EXPECT_TRUE(engine.RunUntil([this] { return mainMenu->isActiveScreen(); }, 3));
    // The events screen has left the stack altogether and does not wait beneath the menu.
    EXPECT_FALSE(UI::menu->IsPanelInStack(screen));
}

TEST_F(EventScreenTest, PlayOnADayAlreadyActiveGoesStraightBackAndCancelPausesTheEvent) {
    ASSERT_NE(screen, nullptr);
    Unlock();
    // Started through the manager and not on the screen, so this visit has no new day to announce
    // and Submit returns without the bell.
    ASSERT_TRUE(events->TryStartNextEvent());
    Open();
    ASSERT_EQ(screen->currentPage, EventPage::Overview);
    EXPECT_TRUE(screen->shouldShowTabs);
    Page().OnInputAction(InputAction::Generic_Submit);
    EXPECT_FALSE(overlay->isPlaying);
    EXPECT_TRUE(engine.RunUntil([this] { return mainMenu->isActiveScreen(); }, 3));

    Open();
    EXPECT_TRUE(Overview().object().Find("PauseEvent")->activeSelf()) << "today's day is being played";
    Page().OnInputAction(InputAction::Generic_Cancel);
    EXPECT_FALSE(events->isEventMissionActive());
    // Cancel pauses the day and does not lose it: its state is kept as Paused in the week.
    EXPECT_EQ(events->activeEventInfo()->GetMissionState(0), EventMissionState::Paused);
    ASSERT_TRUE(engine.RunUntil([this] { return mainMenu->isActiveScreen(); }, 3));
    Open();
    EXPECT_FALSE(Overview().object().Find("PauseEvent")->activeSelf()) << "nothing is being played to pause";
}

TEST_F(EventScreenTest, MissedDaysShowAsMissedAndTheHistoryShowsTheTrophyOnlyInColourWhenFinished) {
    ASSERT_NE(screen, nullptr);
    Unlock();
    ASSERT_TRUE(events->TryStartNextEvent());
    // Monday's day is put down first. On Thursday, index 3, the untouched indices 1 and 2 then
    // count as missed.
    events->CancelActiveEventMission();
    At(26, 10);  // Away on Tuesday and Wednesday.
    events->CheckEventProgress();
    Open();
    ASSERT_EQ(screen->currentPage, EventPage::Overview);
    const auto days = Overview().days();
    EXPECT_EQ(days[1]->state(), UIEventMissionDay::State::Missed);
    EXPECT_EQ(days[2]->state(), UIEventMissionDay::State::Missed);
    EXPECT_EQ(days[3]->state(), UIEventMissionDay::State::Active);
    EXPECT_FALSE(days[1]->object().Find("Discount")->activeSelf()) << "a missed day shows no discount";

    screen->ChangePage(EventPage::History, false);
    engine.Seconds(1);
    // The cast holds because ChangePage has just made History the current page.
    auto& history = static_cast<UIEventMissionPageHistory&>(Page());
    ASSERT_FALSE(history.rows().empty());
    const UIEventMissionPageHistoryElement& row = *history.rows()[0];
    EXPECT_TRUE(row.object().activeSelf());
    EXPECT_EQ(row.emblems()[1]->look(), UIEventMissionEmblem::Look::Skip);
    // The last emblem of the row carries the trophy. An opaque black tint hides its colours but
    // keeps its shape, and white shows the picture as it is.
    const auto* trophy = row.emblems().back()->object().Find("Trophy")->GetComponent<Image>();
    EXPECT_EQ(trophy->color, Color(0, 0, 0, 1)) << "an unfinished event shows the trophy's silhouette";
    for (size_t i = 1; i < history.rows().size(); ++i) {
        EXPECT_FALSE(history.rows()[i]->object().activeSelf()) << "an event never started has no row";
    }

    // The rest of the week goes by unplayed: the event is finished, and its trophy shows in colour.
    At(31, 10);
    events->CheckEventProgress();
    // The trophy pointer taken earlier is read again after this, so the check relies on Show
    // refilling the rows it has and not building new ones. Finished means that the week is over,
    // not that it was won.
    history.Show(true);
    EXPECT_EQ(trophy->color, Color(1, 1, 1, 1));
}

// Unlock is left out on purpose: without M-00005 given there is no event to offer, and the history
// is all there is to show.
TEST_F(EventScreenTest, WhileTheEventsAreLockedTheScreenOpensOnTheHistoryWithoutTabs) {
    ASSERT_NE(screen, nullptr);
    Open();
    EXPECT_EQ(screen->currentPage, EventPage::History);
    EXPECT_FALSE(screen->shouldShowTabs);
    EXPECT_TRUE(Page().object().Find("Empty")->activeSelf()) << "an empty history says how the first event comes";
}

TEST_F(EventScreenTest, OnceAWeekIsOverTheNextEventIsOffered) {
    ASSERT_NE(screen, nullptr);
    Unlock();
    ASSERT_TRUE(events->TryStartNextEvent());
    // A copy of the id, to compare once the manager has moved on to another event.
    const std::string first = events->activeEventInfo()->eventId;
    events->CancelActiveEventMission();
    At(31, 10);
    events->CheckEventProgress();
    Open();
    ASSERT_EQ(screen->currentPage, EventPage::Start);
    // Stops the test here if no event is on offer, as the next line reads through the pointer.
    ASSERT_NE(Page().eventInfo, nullptr);
    EXPECT_NE(Page().eventInfo->eventId, first);
}

TEST_F(EventScreenTest, AnInvitationAcceptedBefore4AmStillOpensTheWeek) {
    ASSERT_NE(screen, nullptr);
    Unlock();
    // Turns the clock back from 10 to 3 on the same Monday: the event's week can be accepted, but
    // its first day opens at 4.
    At(23, 3);
    Open();
    ASSERT_EQ(screen->currentPage, EventPage::Start);
    Page().OnInputAction(InputAction::Generic_Submit);
    ASSERT_NE(events->activeEventInfo(), nullptr);
    EXPECT_FALSE(events->isEventMissionActive()) << "no day is open before 04:00";
    // The event is active, yet the flag stays false because no day began with it; accepting at 10
    // sets it. The overview must open all the same.
    EXPECT_FALSE(screen->hasStartedEvent);
    engine.Seconds(1);
    EXPECT_EQ(screen->currentPage, EventPage::Overview);
}

}  // namespace
