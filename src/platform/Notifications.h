#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Enum.h"

/// Local notifications: a permission, and reminders that fall due once.
class NotificationService {
public:
    NESTED_ENUM(Permission, NotDetermined, Denied, Authorized, Provisional);

    struct Notification {
        std::string id, title, body;
        double secondsFromNow = 0;  ///< A one-time trigger.
    };

    struct Pending {
        std::string id, title, body;
        DateTime due;  ///< UTC.
    };

    virtual ~NotificationService() = default;

    virtual Permission permission() const = 0;
    /// Asks for badges, sounds and alerts, explaining first.
    virtual void RequestPermission(std::function<void(Permission, const std::string& error)> done) = 0;
    virtual void Schedule(const Notification& notification, std::function<void(const std::string& error)> done) = 0;
    virtual void Cancel(const std::string& id) = 0;
    virtual void CancelAll() = 0;
    virtual std::vector<Pending> pending() const = 0;
    virtual void OpenSettings() = 0;
};
