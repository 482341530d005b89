#include <gtest/gtest.h>

#include "data/save/SaveDataSystem.h"
#include "game/Game.h"
#include "services/NotificationUtil.h"
#include "support/TestEngine.h"

using NotificationUtil::NotificationType;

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
    Game::save = nullptr;
}
