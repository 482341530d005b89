#pragma once

#include "data/save/BaseSaveDataManager.h"
#include "platform/CloudStorage.h"

class SaveDataSystem;

/// Keeps the saves in the device's data folder and mirrors the game data in the cloud, whose copy replaces the local
/// one whenever it has come further, keeping the larger amount of each counter.
class MobileSaveDataManager : public BaseSaveDataManager {
public:
    MobileSaveDataManager(SaveDataSystem& system, CloudStorage& cloud) : system(system), cloud(cloud) {}

    std::filesystem::path savesDirectory() const override;
    std::filesystem::path gameDataFilePath() const override;
    std::filesystem::path userSettingsFilePath() const override;

    void Initialize() override;
    void Save(SaveDataContainer& container, const std::filesystem::path& filePath) override;

private:
    void OnSynchronizeComplete(bool success);
    void OnSavedDataChange(CloudStorage::ChangeReason reason, const std::vector<std::string>& changedKeys);
    void OnUserChange(std::string_view userId);
    void RetrieveGameData();
    /// Writes the bytes to the named file in the saves folder, numbered when one with other bytes has the name.
    std::filesystem::path KeepBeside(std::string_view name, std::string_view bytes) const;

    SaveDataSystem& system;
    CloudStorage& cloud;
    bool synchronized = false;  ///< Until then nothing goes to the cloud, lest a fresh install bury a better copy.
};
