#pragma once

#include <filesystem>

#include "data/save/SaveDataContainer.h"

/// Where and how the saved containers are stored.
class ISaveDataImplementation {
public:
    virtual ~ISaveDataImplementation() = default;

    virtual std::filesystem::path gameDataFilePath() const = 0;
    virtual std::filesystem::path userSettingsFilePath() const = 0;

    virtual void Initialize() = 0;
    virtual bool HasFile(const std::filesystem::path& filePath) const = 0;
    /// A failure is logged and leaves the old file.
    virtual void Save(SaveDataContainer& container, const std::filesystem::path& filePath) = 0;
    enum class LoadResult {
        Loaded,
        Damaged,     ///< Logged and set aside; the container may be half filled.
        Unreadable,  ///< There but not to be read, so logged and left alone.
    };
    virtual LoadResult Load(const std::filesystem::path& filePath, SaveDataContainer& container) = 0;
};
