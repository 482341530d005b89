#pragma once

#include <filesystem>

#include "platform/Notifications.h"
#include "platform/ServiceHealth.h"

/// Notifications kept in "Notifications.json" in the data folder: the permission and what is pending. One that falls
/// due, while the game runs or by its next start, is delivered once: logged, and handed to the desktop's notices.
class DesktopNotifications : public NotificationService {
public:
    DesktopNotifications(std::filesystem::path file, ServiceHealth health);

    Permission permission() const override { return _permission; }
    void RequestPermission(std::function<void(Permission, const std::string& error)> done) override;
    void Schedule(const Notification& notification, std::function<void(const std::string& error)> done) override;
    void Cancel(const std::string& id) override;
    void CancelAll() override;
    std::vector<Pending> pending() const override { return _pending; }
    void OpenSettings() override;

    /// Delivers what is due. Once a frame.
    void Update();
    /// Called for each delivery, after the log line.
    std::function<void(const Pending&)> onDelivered;

private:
    void Load();
    void Save() const;

    std::filesystem::path file;
    ServiceHealth health;
    Permission _permission = Permission::NotDetermined;
    std::vector<Pending> _pending;
    double nextCheck = 0;
};
