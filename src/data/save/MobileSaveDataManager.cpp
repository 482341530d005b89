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

std::filesystem::path MobileSaveDataManager::KeepBeside(std::string_view name, std::string_view bytes) const {
    return KeepCopy(savesDirectory() / name, bytes);
}

void MobileSaveDataManager::RetrieveGameData() {
    const std::optional<std::string> json = cloud.GetString(kCloudDataKey);
    if (!json) return;
    GameData copy;
    try {
        JsonDataUtility::FromJson(*json, copy);
    } catch (const std::exception& error) {
        // The next save replaces the cloud's copy, so it is kept here for whoever can make sense of it.
        return Log::Error("the cloud's copy of the game data is unreadable ({0}); {1}", error.what(),
                          KeptAs(KeepBeside("GameData_CloudCopy.json.damaged", *json)));
    }

    SaveDataSystem::ZeroNegativeCurrencies(copy, "the cloud's copy of the game data");
    // Brought up to today's level cap before it is weighed against the save, which already is: kudos that this save
    // holds more of are then kept as they are, and never cut as if counted under the old cap.
    SaveDataSystem::TryRaiseZabuLevelLimit(copy);

    // The ids of which one side holds more than the other.
    const auto richerIn = [](const GameData& rich, const GameData& poor) {
        std::vector<std::string> ids;
        for (const auto& [id, amount] : rich.gameData) {
            const int* other = poor.gameData.Find(id);
            if (amount > (other ? *other : 0)) ids.push_back(id);
        }
        return ids;
    };

    if (copy.progress() <= system.data.progress()) {
        Log::Info(
            "[MobileSaveDataManager] - Local save has more progress then data from cloud save.\nLocal: {0} Cloud: {1}",
            system.data.progress(), copy.progress());
        // The next save writes over the copy, so what only the copy holds is kept here.
        if (const std::vector<std::string> richer = richerIn(copy, system.data); !richer.empty()) {
            Log::Warning("the cloud's copy has less progress but more of {0}; {1}",
                         Tavrin::ListExtensions::ToCSVString(richer),
                         KeptAs(KeepBeside("GameData_CloudCopy.json.kept", *json)));
        }
        return;
    }

    // The copy has come further, but never at the cost of what only this save holds: of each counter the larger
    // amount stays.
    const std::vector<std::string> richer = richerIn(system.data, copy);
    for (const std::string& id : richer) copy.gameData[id] = *system.data.gameData.Find(id);
    const std::filesystem::path replaced =
        KeepBeside(gameDataFilePath().filename().string() + ".replaced", SerializeToBytes(system.data));
    if (replaced.empty()) {
        Log::Warning(
            "the cloud's copy of the game data has come further and replaces the save, which could not be kept");
    } else {
        Log::Info("the cloud's copy of the game data has come further and replaces the save, which is kept as {0}",
                  replaced.filename().string());
    }
    if (!richer.empty()) {
        Log::Warning("the save held more of {0} than the cloud's copy; those amounts are kept",
                     Tavrin::ListExtensions::ToCSVString(richer));
    }
    system.data = std::move(copy);
    system.SaveGameData();
    SaveDataChangedEvent{}.CallEvent();
}
