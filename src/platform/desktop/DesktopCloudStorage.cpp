/*
 * Keeps cloud values in one shared file and merges this game's changes into it. Setters only fill
 * the pending values; Update does the file work, and the destructor makes a last attempt. Each
 * pass downloads first and uploads only if no key was found changed, so another game's values win
 * over pending ones. A checksum stored among the values tells a damaged file from a good one, and
 * the last known write time tells when to read again.
 */
#include "platform/desktop/DesktopCloudStorage.h"

#include <cstdlib>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/core/Application.h"
#include "platform/desktop/ServiceSettings.h"

namespace {

constexpr const char* kCloudChecksumKey = "checksum";

/// The file is plain text, in which a flipped bit could otherwise pass for another number.
int64_t CloudChecksum(const KeyValueFile::Values& values) {
    uint64_t hash = HashText("");
    for (const auto& [key, value] : values) {
        hash = HashText(std::visit([&](const auto& held) { return Format("{0}={1};", key, held); }, value), hash);
    }
    // Dropping one bit keeps the result within the positive range of int64_t.
    return static_cast<int64_t>(hash >> 1);
}

KeyValueFile::Values ReadCloudFile(const std::filesystem::path& path) {
    KeyValueFile file(path);
    if (const Files::Result loaded = file.Load(); !loaded) Log::Error("cloud storage: {0}", loaded.error);
    const auto checksum = file.GetInt(kCloudChecksumKey);
    // The key must go before hashing, because Upload computes the checksum over the values without
    // it. The count tells a missing checksum from one that is not a number.
    const bool hasChecksumKey = file.values.erase(kCloudChecksumKey) > 0;
    // Every copy this game writes carries its checksum, so one without is as suspect as one with a wrong one.
    if (file.values.empty() || (checksum && *checksum == CloudChecksum(file.values))) return file.values;

    Log::Error("cloud storage: {0} is damaged ({1}); it is kept as {2}", path.string(),
               !hasChecksumKey ? "no checksum"
               : !checksum     ? "a checksum that is not a number"
                               : "wrong checksum",
               Files::SetAside(path).filename().string());
    return {};
}

}  // namespace

std::unique_ptr<CloudStorage> CloudStorage::Open() {
    const char* shared = std::getenv("ZORVI_CLOUD_FILE");
    const ServiceHealth health = ServiceSettings::current().cloud;
    return std::make_unique<DesktopCloudStorage>(shared ? shared : Application::dataFolder() / "Cloud.json",
                                                 health == ServiceHealth::Working ? DesktopCloudStorage::Health::Working
                                                 : health == ServiceHealth::Failing
                                                     ? DesktopCloudStorage::Health::Failing
                                                     : DesktopCloudStorage::Health::Unavailable);
}

DesktopCloudStorage::DesktopCloudStorage(std::filesystem::path path, Health health)
    : path(std::move(path)), health(health) {
    // The parameter of the same name has been moved from, so the member has to be named through
    // this.
    for (const std::string& name : Files::RemoveLeftoverTemporaries(this->path)) {
        Log::Info("cloud storage: removed {0}, left by a game that ended while writing it", name);
    }
}

DesktopCloudStorage::~DesktopCloudStorage() {
    // If the download finds a change, the pending values are dropped, just as in Update.
    if (health == Health::Working && !pending.empty() && Download().empty()) Upload();
}

std::optional<std::string> DesktopCloudStorage::GetString(std::string_view key) const {
    // A pending value hides the known one, even when it is a number and the answer is therefore
    // nullopt.
    const KeyValueFile::Values& values = pending.contains(key) ? pending : known;
    const auto found = values.find(key);
    if (found == values.end() || !std::holds_alternative<std::string>(found->second)) return std::nullopt;
    return std::get<std::string>(found->second);
}

void DesktopCloudStorage::Update() {
    // Cleared before the callbacks run, so a Synchronize called from one of them is kept for the
    // next Update.
    const bool synchronizes = std::exchange(isSynchronizing, false);
    if (health == Health::Working && (synchronizes || !pending.empty() || writeTime() != knownWriteTime)) {
        const std::vector<std::string> changedKeys = Download();
        if (changedKeys.empty()) {
            Upload();
        } else if (onSavedDataChange) {
            onSavedDataChange(synchronizes ? ChangeReason::InitialSyncChange : ChangeReason::ServerChange, changedKeys);
        }
    }
    if (synchronizes && onSynchronizeComplete) onSynchronizeComplete(health == Health::Working);
}

std::vector<std::string> DesktopCloudStorage::Download() {
    // Taken before the read: if another game writes during it, the time differs again at the next
    // Update and the file is read once more.
    knownWriteTime = writeTime();
    const KeyValueFile::Values before = std::exchange(known, ReadCloudFile(path));
    std::vector<std::string> changedKeys;
    for (const auto& [key, value] : known) {
        if (!before.contains(key) || before.at(key) != value) changedKeys.push_back(key);
    }
    // One changed key drops all pending values, not just the one of that key.
    if (!changedKeys.empty()) pending.clear();
    return changedKeys;
}

void DesktopCloudStorage::Upload() {
    if (pending.empty()) return;
    KeyValueFile::Values values = std::exchange(pending, {});
    // insert leaves existing keys alone, so pending wins: coins 5 pending over coins 3 and level 2
    // known gives coins 5 and level 2.
    values.insert(known.begin(), known.end());

    KeyValueFile file(path);
    file.values = values;
    file.values[kCloudChecksumKey] = CloudChecksum(values);
    if (const Files::Result saved = file.Save(); !saved) return Log::Error("cloud storage: {0}", saved.error);
    known = std::move(values);
    knownWriteTime = writeTime();
}

std::filesystem::file_time_type DesktopCloudStorage::writeTime() const {
    std::error_code missing;
    // With the error code given, a missing file yields the earliest time instead of throwing, so
    // it compares equal until the file appears.
    return std::filesystem::last_write_time(path, missing);
}
