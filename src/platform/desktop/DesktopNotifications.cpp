/*
 * Holds the permission and the pending notifications in memory and writes both to one JSON file
 * whenever they change. The constructor reads that file once. Update looks about once a second for
 * what is due, takes it off the list, saves, and only then logs it and calls onDelivered. Due
 * times are kept as UTC moments, so one that passed while the game was closed comes out at the
 * first check. Callers get their results through Answers::Later, not inside the call.
 */
#include "platform/desktop/DesktopNotifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "platform/Answers.h"
#include "platform/Platform.h"
#include "platform/SystemShell.h"

DesktopNotifications::DesktopNotifications(std::filesystem::path file, ServiceHealth health)
    : file(std::move(file)), health(health) {
    Load();
}

// Without a file the defaults stand: nothing pending and a permission not yet determined.
void DesktopNotifications::Load() {
    if (!Files::Exists(file)) return;
    const Files::Contents read = Files::Read(file, size_t(1) << 20);
    try {
        if (!read) throw std::runtime_error(read.error);
        const Json json = ParseJson(read.bytes);
        const auto permission = ParseEnum<Permission>(json.at("permission").get<std::string>());
        if (!permission) throw std::runtime_error("unknown permission");
        _permission = *permission;
        for (const Json& each : json.at("pending")) {
            const auto due = DateTime::Parse(each.at("due").get<std::string>());
            if (!due) throw std::runtime_error("a due time that is not a date");
            _pending.push_back({each.at("id").get<std::string>(), each.at("title").get<std::string>(),
                                each.at("body").get<std::string>(), due->ToUtc()});
        }
    } catch (const std::exception& error) {
        // Entries are added as they are read, so a fault in the third would leave two behind; both
        // fields go back to their defaults. Setting the file aside keeps the next Save from
        // writing over it.
        _permission = Permission::NotDetermined;
        _pending.clear();
        Log::Error("notifications: {0} is damaged ({1}); it is kept as {2}", file.string(), error.what(),
                   Files::SetAside(file).filename().string());
    }
}

// A failed write is only logged. The state in memory stands, and the next save writes all of it
// again.
void DesktopNotifications::Save() const {
    Json pendingJson = Json::array();
    for (const Pending& each : _pending) {
        pendingJson.push_back(
            {{"id", each.id}, {"title", each.title}, {"body", each.body}, {"due", each.due.ToString()}});
    }
    const Json json = {{"permission", EnumName(_permission)}, {"pending", std::move(pendingJson)}};
    if (const Files::Result saved = Files::Write(file, PrintJson(json, 2)); !saved) {
        Log::Error("notifications: {0}", saved.error);
    }
}

// Failing reports an error and leaves the permission alone, Unavailable turns it into Denied
// without an error, and Working grants it only if it was undetermined. A Denied in the file
// therefore stays.
void DesktopNotifications::RequestPermission(std::function<void(Permission, const std::string& error)> done) {
    std::string error;
    if (health == ServiceHealth::Failing) error = "the notifications are set to fail (services.yaml)";
    if (health == ServiceHealth::Unavailable) _permission = Permission::Denied;
    // The desktop asks nobody: the settings file is where a player says no.
    if (health == ServiceHealth::Working && _permission == Permission::NotDetermined)
        _permission = Permission::Authorized;
    Save();
    Answers::Later([this, done, error] { done(_permission, error); });
}

void DesktopNotifications::Schedule(const Notification& notification,
                                    std::function<void(const std::string& error)> done) {
    std::string error;
    if (health == ServiceHealth::Failing) error = "the notifications are set to fail (services.yaml)";
    if (error.empty() && _permission != Permission::Authorized && _permission != Permission::Provisional) {
        error = "notifications are not permitted";
    }
    if (error.empty()) {
        // An id is pending at most once: scheduling it again replaces the earlier notification.
        Cancel(notification.id);
        // Goes through double seconds to keep fractions. Zero or a negative number gives a time
        // already reached, delivered at the next check.
        const DateTime due = WallClock::UtcNow() + std::chrono::duration_cast<TimeSpan>(
                                                       std::chrono::duration<double>(notification.secondsFromNow));
        _pending.push_back({notification.id, notification.title, notification.body, due});
        Save();
    }
    Answers::Later([done, error] { done(error); });
}

void DesktopNotifications::Cancel(const std::string& id) {
    if (std::erase_if(_pending, [&](const Pending& each) { return each.id == id; }) > 0) Save();
}

void DesktopNotifications::CancelAll() {
    if (_pending.empty()) return;
    _pending.clear();
    Save();
}

void DesktopNotifications::OpenSettings() {
    Log::Info("notifications: the permission is kept in {0}", file.string());
    // Opens the folder that holds the file, not the file itself.
    Platform::system().OpenAddress("file://" + file.parent_path().string());
}

void DesktopNotifications::Update() {
    // An empty list returns before nextCheck moves, so the first notification scheduled after a
    // quiet time need not wait out a new interval.
    if (Time::realTime() < nextCheck || _pending.empty()) return;
    nextCheck = Time::realTime() + 1;
    const DateTime now = WallClock::UtcNow();
    std::vector<Pending> due;
    // The due ones are copied out first, so onDelivered runs when _pending is settled and may
    // itself schedule or cancel.
    std::erase_if(_pending, [&](const Pending& each) {
        if (each.due > now) return false;
        due.push_back(each);
        return true;
    });
    if (due.empty()) return;
    // Saved before delivery, so that a handler that ends the program does not cause the same
    // notification to be delivered again at the next start.
    Save();
    for (const Pending& each : due) {
        Log::Info("notification {0}: {1} - {2}", each.id, each.title, each.body);
        if (onDelivered) onDelivered(each);
    }
}
