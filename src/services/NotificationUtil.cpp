/*
 * Schedules the single pending reminder, for the daily gift or the event mission. ScheduleReminder
 * settles the permission first. Schedule then drops a type that was also the last one before
 * today, clears whatever is pending and hands a freshly built notification to the platform. The
 * time of a successful request is stamped in the user settings, and those stamps decide the next
 * call. A game day begins at kNewDayHour, both for reading the stamps and for the due time.
 */
#include "services/NotificationUtil.h"

#include "data/save/SaveDataSystem.h"
#include "engine/base/Log.h"
#include "engine/ui/Localization.h"
#include "game/Game.h"
#include "platform/Platform.h"

namespace {

using NotificationUtil::NotificationType;
using Permission = NotificationService::Permission;

constexpr int kNewDayHour = 4;

// Points straight into the loaded save's settings, so writing through it changes them. Null for
// None and while no save is loaded, so callers must check.
DateTime* Stamp(NotificationType type) {
    if (!Game::save) return nullptr;
    UserSettings& settings = Game::save->userSettings;
    if (type == NotificationType::DailyGift) return &settings.lastTimeNotificationDailyGift;
    return type == NotificationType::EventMission ? &settings.lastTimeNotificationEventMission : nullptr;
}

NotificationService::Notification Build(NotificationType type, DateTime now) {
    const bool isGift = type == NotificationType::DailyGift;
    const std::string title =
        isGift ? Localization::Get("Menu/DAILYGIFTBOX_NOTIFICATION_TITLE", "Zabu has another present!")
               : Localization::Get("Events/EVENTMISSION_NOTIFICATION_TITLE", "Zabu is ready to play again!");
    const std::string body =
        isGift ? Localization::Get("Menu/DAILYGIFTBOX_NOTIFICATION_BODY", "New giftbox available. Claim your prize!")
               : Localization::Get("Events/EVENTMISSION_NOTIFICATION_BODY",
                                   "Next mission is ready! Don't forget to play it for more rewards.");
    const DateTime due = NotificationUtil::DueTime(now);
    // The service takes a delay, not a clock time. Scheduled at 05:00, the reminder is due at
    // 10:10 the next day, 105000 seconds later; at 02:00 it is due the same day, 29400 seconds
    // later.
    const double seconds = std::chrono::duration<double>(due - now).count();
    return {std::string(NotificationUtil::GetNotificationId(type)), title, body, seconds};
}

void Schedule(NotificationType type) {
    if (NotificationUtil::GetLastNotificationTypeBeforeToday() == type) return;
    const DateTime now = WallClock::Now();
    const NotificationService::Notification notification = Build(type, now);
    Log::Info("Request to schedule notification over {0} seconds. ({1})", notification.secondsFromNow,
              NotificationUtil::DueTime(now).ToString());
    // Clearing both kinds first keeps one reminder pending at most, since a gift and an event have
    // different ids.
    Platform::notifications().CancelAll();
    NotificationUtil::ScheduleNotification(type, notification);
}

}  // namespace

std::string_view NotificationUtil::GetNotificationId(NotificationType type) {
    if (type == NotificationType::EventMission) return "notif-id-eventm";
    return type == NotificationType::DailyGift ? "notif-id-dailygift" : "";
}

void NotificationUtil::CancelNotification(NotificationType type) {
    Platform::notifications().Cancel(std::string(GetNotificationId(type)));
}

void NotificationUtil::ScheduleNotification(NotificationType type,
                                            const NotificationService::Notification& notification) {
    Platform::notifications().Schedule(notification, [type](const std::string& error) {
        if (!error.empty()) return Log::Info("Request to schedule notification failed with error: {0}", error);
        // Stamped only once the service has accepted, so a failed request leaves the old stamps
        // and does not count as scheduled.
        RefreshLastNotificationType(type);
        Log::Info("Request to schedule notification finished successfully.");
    });
}

void NotificationUtil::RefreshLastNotificationType(NotificationType type) {
    if (DateTime* stamp = Stamp(type)) *stamp = WallClock::Now();
}

// Takes the later of the two stamps that lie before the current game day; equal stamps give
// DailyGift. Stamps from today are ignored, so the same type can be scheduled again within the day
// and replaces its own reminder.
NotificationType NotificationUtil::GetLastNotificationTypeBeforeToday() {
    const DateTime now = WallClock::Now();
    DateTime boundary = now.date();
    // Before 04:00 the previous day still runs: at 02:00 on the 5th the boundary is midnight of
    // the 4th, at 05:00 it is midnight of the 5th.
    if (now.hour() < kNewDayHour) boundary = boundary - std::chrono::days(1);
    const auto counts = [&](NotificationType type) {
        const DateTime* stamp = Stamp(type);
        return stamp && !stamp->isNever() && *stamp < boundary ? stamp : nullptr;
    };
    const DateTime* gift = counts(NotificationType::DailyGift);
    const DateTime* event = counts(NotificationType::EventMission);
    if (gift && event) return *event > *gift ? NotificationType::EventMission : NotificationType::DailyGift;
    if (gift) return NotificationType::DailyGift;
    return event ? NotificationType::EventMission : NotificationType::None;
}

DateTime NotificationUtil::DueTime(DateTime now) {
    const DateTime day = now.hour() >= kNewDayHour ? now.date() + std::chrono::days(1) : now.date();
    return day + std::chrono::hours(10) + std::chrono::minutes(10);
}

void NotificationUtil::ScheduleReminder(NotificationType type) {
    NotificationService& service = Platform::notifications();
    switch (service.permission()) {
        case Permission::Authorized:
        case Permission::Provisional: return Schedule(type);
        case Permission::NotDetermined:
            // The answer may come later, so only the type is kept and Schedule reads the clock
            // anew.
            return service.RequestPermission([type](Permission status, const std::string& error) {
                Log::Info("Notification request status: {0}", status);
                if (error.empty()) {
                    Schedule(type);
                } else {
                    Log::Info("notification permission: {0}", error);
                }
            });
        // Whatever was scheduled last, a player who said no is shown where to change his mind.
        case Permission::Denied: return service.OpenSettings();
    }
}
