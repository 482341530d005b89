#include "data/save/MobileSaveDataManager.h"

#include <functional>

#include "data/save/JsonDataUtility.h"
#include "data/save/SaveDataSystem.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/core/Application.h"
#include "foundation/ListExtensions.h"
#include "foundation/events/GameEvents.h"

namespace {

constexpr const char* kCloudVersionKey = "version";
constexpr const char* kCloudDataKey = "data";

}  // namespace

std::filesystem::path MobileSaveDataManager::savesDirectory() const {
    return Application::dataFolder() / "Saves";
}

std::filesystem::path MobileSaveDataManager::gameDataFilePath() const {
    return savesDirectory() / "GameData_AndroidSave.zrv";
}

std::filesystem::path MobileSaveDataManager::userSettingsFilePath() const {
    return savesDirectory() / "UserSettings_AndroidSave.zrv";
}

void MobileSaveDataManager::Initialize() {
    BaseSaveDataManager::Initialize();
    Log::Info("[MobileSaveDataManager] - Initialize()");
    cloud.onSavedDataChange = std::bind_front(&MobileSaveDataManager::OnSavedDataChange, this);
    cloud.onSynchronizeComplete = std::bind_front(&MobileSaveDataManager::OnSynchronizeComplete, this);
    cloud.Synchronize();
}

void MobileSaveDataManager::Save(SaveDataContainer& container, const std::filesystem::path& filePath) {
    if (synchronized && cloud.isAvailable() && dynamic_cast<GameData*>(&container)) {
        container.savedVersion = container.version();
        cloud.SetLong(kCloudVersionKey, container.savedVersion);
        cloud.SetString(kCloudDataKey, JsonDataUtility::ToJson(container));
    }
    BaseSaveDataManager::Save(container, filePath);
}

void MobileSaveDataManager::OnSynchronizeComplete(bool success) {
    Log::Info("[MobileSaveDataManager] - OnSynchronized() - {0}", success);
    synchronized = true;
    if (success) cloud.onUserChange = std::bind_front(&MobileSaveDataManager::OnUserChange, this);
}

void MobileSaveDataManager::OnSavedDataChange(CloudStorage::ChangeReason reason,
                                              const std::vector<std::string>& changedKeys) {
    Log::Info("[MobileSaveDataManager] - OnSavedDataChange() - reason: {0}", reason);
    if (!changedKeys.empty()) {
        Log::Info("[MobileSaveDataManager] - OnSavedDataChange() - changed keys: {0}",
                  Tavrin::ListExtensions::ToCSVString(changedKeys));
    }
    if (reason == CloudStorage::ChangeReason::QuotaViolationChange) {
        Log::Info("[MobileSaveDataManager] - OnSavedDataChange() - QuotaViolationChange");
    } else if (Tavrin::ListExtensions::Contains(changedKeys, kCloudDataKey)) {
        RetrieveGameData();
    }
}

void MobileSaveDataManager::OnUserChange(std::string_view userId) {
    Log::Info("[MobileSaveDataManager] - OnUserChange() - {0}", userId);
    RetrieveGameData();
}

void MobileSaveDataManager::RetrieveGameData() {
    const std::optional<std::string> json = cloud.GetString(kCloudDataKey);
    if (!json) return;
    GameData copy;
    try {
        JsonDataUtility::FromJson(*json, copy);
    } catch (const std::exception& error) {
        // The next save replaces the cloud's copy, so it is kept here for whoever can make sense of it.
        std::filesystem::path aside = savesDirectory() / "GameData_CloudCopy.json.damaged";
        for (int number = 2; Files::Exists(aside) && Files::Read(aside).bytes != *json; ++number) {
            aside = Format("{0}/GameData_CloudCopy.json.damaged{1}", savesDirectory().string(), number);
        }
        if (const Files::Result kept = Files::Write(aside, *json); !kept) Log::Error("{0}", kept.error);
        return Log::Error("the cloud's copy of the game data is unreadable ({0}); it is kept as {1}", error.what(),
                          aside.filename().string());
    }

    if (copy.progress() <= system.data.progress()) {
        return Log::Info(
            "[MobileSaveDataManager] - Local save has more progress then data from cloud save.\nLocal: {0} Cloud: {1}",
            system.data.progress(), copy.progress());
    }
    SaveDataSystem::TryRaiseZabuLevelLimit(copy);
    system.data = std::move(copy);
    system.SaveGameData();
    SaveDataChangedEvent{}.CallEvent();
}
