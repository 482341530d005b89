/*
 * Checks when reminders fall due, which kind was the last before today, and what scheduling one
 * does under each notification permission. Time comes from a ManualClock where the result depends
 * on now, and the stamps of earlier reminders are set in the save's user settings. The permission
 * is planted in a file, and the outcome is read from the pending list and from a counter of
 * launched programs.
 */
#include <gtest/gtest.h>

#include "data/save/SaveDataSystem.h"
#include "engine/base/Files.h"
#include "engine/core/Application.h"
#include "game/Game.h"
#include "platform/Answers.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopSystem.h"
#include "services/NotificationUtil.h"
#include "support/TestEngine.h"

using NotificationUtil::NotificationType;

// The game day turns after 02:30 and no later than 04:00. At 02:30 on the 5th the day of the 4th
// still runs, so the next one is the 5th; at 04:00 the 5th has begun and the reminder moves to the
// 6th.
TEST(NotificationUtilTest, RemindersFallDueAt1010OfTheNextGameDay) {
    EXPECT_EQ(NotificationUtil::DueTime(DateTime::Local(2026, 3, 5, 2, 30)), DateTime::Local(2026, 3, 5, 10, 10));
    EXPECT_EQ(NotificationUtil::DueTime(DateTime::Local(2026, 3, 5, 4, 0)), DateTime::Local(2026, 3, 6, 10, 10));
}

TEST(NotificationUtilTest, TheLastKindBeforeTodayIsTheLaterStamp) {
    TestEngine engine;
    auto& save = engine.Spawn<SaveDataSystem>("SaveDataSystem: {}");
    Game::save = &save;
    ManualClock clock(DateTime::Utc(2026, 3, 5, 3, 0));
    UserSettings& settings = save.userSettings;
    struct Case {
        DateTime gift, event;
        NotificationType expected;
    };
    // A default DateTime stands for a kind that was not scheduled. In the third case both stamps
    // say 21:00, and the tie goes to the daily gift.
    const Case cases[] = {
        {DateTime::Local(2026, 3, 3, 21, 0), DateTime::Local(2026, 3, 3, 20, 0), NotificationType::DailyGift},
        {DateTime::Local(2026, 3, 3, 21, 0), DateTime::Local(2026, 3, 3, 22, 0), NotificationType::EventMission},
        {DateTime::Local(2026, 3, 3, 21, 0), DateTime::Local(2026, 3, 3, 21, 0), NotificationType::DailyGift},
        // 01:00 today, read at 03:00, lies in the current game day.
        {DateTime::Local(2026, 3, 5, 1, 0), DateTime(), NotificationType::None},
        {DateTime(), DateTime(), NotificationType::None},
    };
    for (const Case& each : cases) {
        settings.lastTimeNotificationDailyGift = each.gift;
        settings.lastTimeNotificationEventMission = each.event;
        EXPECT_EQ(NotificationUtil::GetLastNotificationTypeBeforeToday(), each.expected) << each.gift.ToString();
    }
    // Cleared by hand because the save dies with the engine at the end of the test.
    Game::save = nullptr;
}

TEST(NotificationUtilTest, AReminderAsksFirstWhenUndecidedAndOpensTheSettingsWhenDenied) {
    struct Case {
        const char* permission;
        bool wasLastBeforeToday;  ///< An event reminder was the last one scheduled before today.
        bool opensSettings, schedules;
    };
    // Denied opens the settings whatever came last and schedules nothing. In the other two states
    // a reminder is scheduled only if the last one before today was not of the same kind.
    const Case cases[] = {
        {"Authorized", false, false, true},    {"Authorized", true, false, false},
        {"NotDetermined", false, false, true}, {"NotDetermined", true, false, false},
        {"Denied", false, true, false},        {"Denied", true, true, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(Format("{0}, last {1}", each.permission, each.wasLastBeforeToday));
        TestEngine engine;
        auto& save = engine.Spawn<SaveDataSystem>("SaveDataSystem: {}");
        Game::save = &save;
        ManualClock clock(DateTime::Utc(2026, 3, 5, 12, 0));
        if (each.wasLastBeforeToday)
            save.userSettings.lastTimeNotificationEventMission = DateTime::Local(2026, 3, 4, 20, 0);
        // Written anew for each case with nothing pending, before the reminder is scheduled, so
        // the count at the end is this case's own.
        ASSERT_TRUE(Files::Write(Application::dataFolder() / "Notifications.json",
                                 std::string(R"({"permission": ")") + each.permission + R"(", "pending": []})"));
        int opened = 0;
        // Counts the launch instead of starting a program. The cast to a reference throws if the
        // platform's system is not the desktop one.
        dynamic_cast<DesktopSystem&>(Platform::system()).launch = [&](const std::vector<std::string>&) {
            ++opened;
            return true;
        };

        NotificationUtil::ScheduleReminder(NotificationType::EventMission);
        // An undecided permission is answered later, and scheduling goes on from that answer;
        // several rounds of a frame and the due answers let the chain finish.
        for (int frame = 0; frame < 3; ++frame) {
            engine.Frames(1);
            Answers::RunDue();
        }

        EXPECT_EQ(opened > 0, each.opensSettings);
        EXPECT_EQ(Platform::notifications().pending().size(), each.schedules ? 1u : 0u);
        // Asked for in both undecided cases, even in the one that ends up scheduling nothing.
        if (std::string_view(each.permission) == "NotDetermined") {
            EXPECT_TRUE(engine.log.Contains("Notification request status: Authorized"));
        }
        Game::save = nullptr;
    }
}
