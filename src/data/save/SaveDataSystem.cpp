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
    if (implementation->HasFile(file) && implementation->Load(file, userSettings)) return;

    userSettings = {};
    userSettings.playerEquipedHatPins.fill(GameDataId::kNone);
    onAfterGameInitialized.push_back([this] { SaveUserSettings(); });
}

void SaveDataSystem::LoadGameData() {
    const std::filesystem::path file = implementation->gameDataFilePath();
    if (implementation->HasFile(file) && implementation->Load(file, data)) return TryRaiseZabuLevelLimit(data);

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
    implementation->Save(data, implementation->gameDataFilePath());
}

void SaveDataSystem::SaveUserSettings() {
    implementation->Save(userSettings, implementation->userSettingsFilePath());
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
