#include "data/save/SaveDataSystem.h"

#include "data/GameDataUtil.h"
#include "data/SaturatingAdd.h"
#include "data/save/MobileSaveDataManager.h"

REGISTER(SaveDataSystem);

void SaveDataSystem::Initialize() {
    cloud = CloudStorage::Open();
    implementation = std::make_unique<MobileSaveDataManager>(*this, *cloud);
    LoadUserSettings();
    LoadGameData();
    implementation->Initialize();
}

void SaveDataSystem::LoadUserSettings() {
    const std::filesystem::path file = implementation->userSettingsFilePath();
    if (implementation->HasFile(file)) {
        const ISaveDataImplementation::LoadResult loaded = implementation->Load(file, userSettings);
        if (loaded == ISaveDataImplementation::LoadResult::Loaded) return;
        isUserSettingsUnreadable = loaded == ISaveDataImplementation::LoadResult::Unreadable;
    }

    userSettings = {};
    userSettings.playerEquipedHatPins.fill(GameDataId::kNone);
    onAfterGameInitialized.push_back([this] { SaveUserSettings(); });
}

void SaveDataSystem::LoadGameData() {
    const std::filesystem::path file = implementation->gameDataFilePath();
    if (implementation->HasFile(file)) {
        const ISaveDataImplementation::LoadResult loaded = implementation->Load(file, data);
        if (loaded == ISaveDataImplementation::LoadResult::Loaded) return TryRaiseZabuLevelLimit(data);
        isGameDataUnreadable = loaded == ISaveDataImplementation::LoadResult::Unreadable;
    }

    data = {};
    SetDataById(GameDataId::kDefaultGlideGear, 1);
    SetDataById(GameDataId::kHeart, startingHearts);
    SetDataById(GameDataId::kBanana, startingBananas);
    onAfterGameInitialized.push_back([this] { SaveGameData(); });
}

void SaveDataSystem::Start() {
    for (const auto& save : std::exchange(onAfterGameInitialized, {})) save();
}

void SaveDataSystem::Update() {
    if (cloud) cloud->Update();
}

void SaveDataSystem::SaveGameData() {
    if (!isGameDataUnreadable) return implementation->Save(data, implementation->gameDataFilePath());
    if (!std::exchange(hasToldGameDataUnsaved, true)) {
        Log::Error("the game data is not saved: {0} could not be read at the start, and is left as it is",
                   implementation->gameDataFilePath().string());
    }
}

void SaveDataSystem::SaveUserSettings() {
    if (!isUserSettingsUnreadable) return implementation->Save(userSettings, implementation->userSettingsFilePath());
    if (!std::exchange(hasToldUserSettingsUnsaved, true)) {
        Log::Error("the settings are not saved: {0} could not be read at the start, and are left as they are",
                   implementation->userSettingsFilePath().string());
    }
}

void SaveDataSystem::AddTransaction(const GameDataTransaction& transaction) {
    UpdateGameData(transaction);
    SaveGameData();
}

void SaveDataSystem::AddTransaction(std::span<const GameDataTransaction> transactions) {
    for (const GameDataTransaction& transaction : transactions) UpdateGameData(transaction);
    SaveGameData();
}

void SaveDataSystem::UpdateGameData(const GameDataTransaction& transaction) {
    SaturatingAdd(data.gameData[transaction.gameDataId], transaction.amount);
}

int SaveDataSystem::GetDataById(std::string_view gameDataId) const {
    const int* amount = data.gameData.Find(gameDataId);
    return amount ? *amount : 0;
}

bool SaveDataSystem::HasDataById(std::string_view gameDataId) const {
    if (!Trim(gameDataId).empty()) return GetDataById(gameDataId) > 0;
    Log::Error("invalid gameDataId");
    return false;
}

void SaveDataSystem::TryRaiseZabuLevelLimit(GameData& data) {
    if (data.zabuLevelLimit == GameData::kZabuLevelLimit) return;
    if (int* kudos = data.gameData.Find(GameDataId::kKudos)) {
        *kudos = GameDataUtil::KudosWithoutExtraRewards(*kudos, data.zabuLevelLimit);
    }
    data.zabuLevelLimit = GameData::kZabuLevelLimit;
}
