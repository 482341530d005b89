#pragma once

#include <filesystem>

#include "engine/base/KeyValueFile.h"
#include "platform/CloudStorage.h"

/// The cloud as one file, which any number of data folders may share, also while several games run.
///
/// Where this game and another have both changed it, the other's values win and are reported, so that nothing is ever
/// overwritten unseen.
class DesktopCloudStorage : public CloudStorage {
public:
    enum class Health { Working, Failing, Unavailable };

    explicit DesktopCloudStorage(std::filesystem::path path, Health health = Health::Working);
    /// Writes what is still pending.
    ~DesktopCloudStorage() override;

    bool isAvailable() const override { return health != Health::Unavailable; }
    void Synchronize() override { isSynchronizing = true; }
    void SetLong(std::string_view key, int64_t value) override { pending[std::string(key)] = value; }
    void SetString(std::string_view key, std::string value) override { pending[std::string(key)] = std::move(value); }
    std::optional<std::string> GetString(std::string_view key) const override;
    void Update() override;

private:
    /// Reads the file and returns the keys that someone else has changed.
    std::vector<std::string> Download();
    void Upload();
    std::filesystem::file_time_type writeTime() const;

    std::filesystem::path path;
    Health health;
    KeyValueFile::Values known;  ///< What the file held when it was last read or written.
    KeyValueFile::Values pending;
    std::filesystem::file_time_type knownWriteTime;
    bool isSynchronizing = false;
};
