#pragma once

#include <string_view>

#include "engine/base/DateTime.h"
#include "platform/Notifications.h"

/// The one reminder that may be pending: the next daily gift or the next event mission, due at 10:10 local time.
/// It remembers in the user settings when each kind was last scheduled, so that one game day asks once.
namespace NotificationUtil {

ENUM(NotificationType, None, EventMission, DailyGift);

std::string_view GetNotificationId(NotificationType type);
void CancelNotification(NotificationType type);
/// Stamps the type on success; logs either way.
void ScheduleNotification(NotificationType type, const NotificationService::Notification& notification);
void RefreshLastNotificationType(NotificationType type);
NotificationType GetLastNotificationTypeBeforeToday();

/// When a reminder scheduled at `now` falls due.
DateTime DueTime(DateTime now);
/// The screens' rule: asks for the permission if need be, then schedules the type's reminder unless it was the last
/// one scheduled before today; with the permission denied, opens the settings where it is kept.
void ScheduleReminder(NotificationType type);

}  // namespace NotificationUtil
