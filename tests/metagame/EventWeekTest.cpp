#include <gmock/gmock.h>

#include "data/save/SaveDataSystem.h"
#include "engine/base/DateTime.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/core/Application.h"
#include "game/Game.h"
#include "metagame/events/EventMissionsManager.h"
#include "metagame/missions/MissionsManager.h"
#include "support/TestEngine.h"

namespace {

constexpr const char* kTrophy = "Special_EventTrophy1";

/// A week of 2026 in Central Europe whose Sunday begins with a change of the clocks.
struct ClockChange {
    const char* name;
    int month, monday;
    int utcHourOfSundayAtFour;  ///< 2 once the clocks have gone on in spring, 3 once they have gone back in autumn.
};

const ClockChange kClockChanges[] = {{"Spring", 3, 23, 2}, {"Autumn", 10, 19, 3}};

/// A week of an event, its clock moved on by hand.
class EventWeek : public testing::TestWithParam<ClockChange> {
protected:
    EventWeek() {
        Content::AddDocument("missions/week", R"(
MissionSet:
  events:
    EVENT-W1:
      trophy: Special_EventTrophy1
      days: [{goal: {Distance: 100}}, {goal: {Distance: 200}}, {goal: {Distance: 300}}, {goal: {Distance: 400}},
             {goal: {Distance: 500}}, {goal: {Distance: 600}}, {goal: {Distance: 700}}]
    EVENT-W2:
      trophy: Special_EventTrophy2
      days: [{goal: {Distance: 100}}]
)");
        Content::AddDocument("missions/config", "MissionConfig: {sets: [./statistics, ./week]}");
        engine.Spawn("use: boot");
        events = Game::eventMissions;
    }

    /// Days after the Monday on which the week began.
    void At(int day, int hour, int minute = 0) {
        clock.Set(DateTime::Local(2026, GetParam().month, GetParam().monday + day, hour, minute));
    }

    /// What the after-run page does for a won day.
    void Win(int day) {
        EventMissionsInfo& event = *events->activeEventInfo();
        ASSERT_EQ(events->activeEventMission()->index, day);
        event.SetEventRewardType(day, EventMissionRewardType::Capsule);
        event.SetMissionState(day, EventMissionState::Completed);
        events->CancelActiveEventMission();
        Game::save->SaveGameData();
    }

    std::string FirstOpenDay() const { return std::string(events->GetFirstAvailableEventMissionId()); }

    ManualClock clock{DateTime::Local(2026, GetParam().month, GetParam().monday, 10), "CET-1CEST,M3.5.0,M10.5.0/3"};
    TestEngine engine;
    EventMissionsManager* events = nullptr;
};

TEST_P(EventWeek, RunsItsSevenDaysAcross4AmAndAClockChangeAndPaysItsTrophyOnce) {
    Game::missions->IncreaseMissionMetaData("M-00005", {.given = 1});
    ASSERT_TRUE(events->TryStartNextEvent());  // Monday at 10:00: the first day is open at once.
    EXPECT_EQ(Game::activeGameMode, GameMode::DailyEvent);
    Win(0);
    EXPECT_EQ(Game::activeGameMode, GameMode::Adventure);

    At(1, 3, 59);
    EXPECT_EQ(FirstOpenDay(), "");
    EXPECT_FALSE(events->TryStartNextEventMission());
    At(1, 4, 1);
    EXPECT_EQ(FirstOpenDay(), "EM-W1-D2");

    // Away until Thursday: Tuesday's and Wednesday's days are missed.
    At(3, 4, 1);
    events->CheckEventProgress();
    const EventMissionsInfo& week = *events->activeEventInfo();
    EXPECT_EQ(week.GetMissionState(1), EventMissionState::Skipped);
    EXPECT_EQ(week.GetRewardedType(2), EventMissionRewardType::Missed);
    EXPECT_EQ(week.GetRewardIndex(3), 1);
    ASSERT_TRUE(events->TryStartNextEventMission());
    Win(3);

    At(4, 9);
    ASSERT_TRUE(events->TryStartNextEventMission());
    Win(4);
    At(5, 9);
    ASSERT_TRUE(events->TryStartNextEventMission());
    Win(5);

    // Sunday's day opens at 04:00 on the new clock, an hour sooner or later in UTC than on the days before.
    At(6, 3, 59);
    EXPECT_EQ(FirstOpenDay(), "");
    At(6, 4, 1);
    EXPECT_EQ(clock.utc().hour(), GetParam().utcHourOfSundayAtFour);
    EXPECT_EQ(FirstOpenDay(), "EM-W1-D7");

    // Sunday's day is missed too: that ends the week, and pays the trophy once.
    At(7, 3, 59);
    EXPECT_EQ(events->TryGetNextAvailableEvent(), nullptr);
    At(7, 4, 1);
    events->CheckEventProgress();
    EXPECT_EQ(week.data->eventState, EventState::Finished);
    EXPECT_EQ(Game::save->GetDataById(kTrophy), 1);
    events->CheckEventProgress();
    EXPECT_EQ(Game::save->GetDataById(kTrophy), 1);

    // A week after the first start, the next event is offered.
    EXPECT_FALSE(events->isEventActive());
    ASSERT_NE(events->TryGetNextAvailableEvent(), nullptr);
    EXPECT_EQ(events->TryGetNextAvailableEvent()->eventId, "EVENT-W2");
}

TEST_P(EventWeek, AWeekAwayMissesEveryDayAndPaysTheTrophyOnce) {
    ASSERT_TRUE(events->TryStartNextEvent());
    const EventMissionsInfo& week = *events->activeEventInfo();
    Win(0);
    At(7, 12);
    events->CheckEventProgress();
    for (int day = 1; day < 7; ++day) EXPECT_EQ(week.GetRewardedType(day), EventMissionRewardType::Missed) << day;
    EXPECT_EQ(week.GetMissionState(0), EventMissionState::Completed);
    EXPECT_EQ(Game::save->GetDataById(kTrophy), 1);
}

TEST_P(EventWeek, TheDashboardsHearOfTheStartPauseAndResumeOfEachDay) {
    ASSERT_TRUE(events->TryStartNextEvent());
    events->PauseActiveEvent();
    ASSERT_TRUE(events->TryStartNextEventMission());  // The paused day comes back.
    Win(0);
    At(2, 4, 1);  // Tuesday is missed, and Wednesday's day is played.
    ASSERT_TRUE(events->TryStartNextEventMission());
    const Files::Contents sent = Files::Read(Application::dataFolder() / "Analytics" / "engine.jsonl");
    ASSERT_TRUE(sent);
    std::vector<std::string> names;
    for (const std::string_view line : Split(sent.bytes, '\n')) {
        const size_t name = line.find("\"Event");
        if (name != std::string_view::npos)
            names.emplace_back(line.substr(name + 1, line.find('"', name + 1) - name - 1));
    }
    EXPECT_THAT(names,
                testing::ElementsAre("EventStart", "EventStartFirst", "EventMissionPause", "EventMissionPauseFirst",
                                     "EventMissionResume", "EventMissionResumeFirst", "EventMissionResumePausedSame",
                                     "EventMissionResume", "EventMissionResumeSkipped"));
    EXPECT_NE(sent.bytes.find(R"({"EventMissionId":"EM-W1-D1"})"), std::string::npos) << sent.bytes;
}

INSTANTIATE_TEST_SUITE_P(ClockChanges, EventWeek, testing::ValuesIn(kClockChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
