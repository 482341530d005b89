/*
 * Loads the two save files, mends values out of range, and writes changed balances and settings
 * back. `Initialize` fills `userSettings` and `data`; where a load fails, it puts defaults there
 * and queues a save that `Start` runs. Every save asks first whether its file was unreadable at
 * the start, and if so only logs. The cloud manager made here works on the same `data` and may
 * replace it.
 */
#include "data/save/SaveDataSystem.h"

#include <algorithm>
#include <cmath>

#include "data/GameDataUtil.h"
#include "data/SaturatingAdd.h"
#include "data/save/MobileSaveDataManager.h"

REGISTER(SaveDataSystem);

void SaveDataSystem::Initialize() {
    cloud = CloudStorage::Open();
    implementation = std::make_unique<MobileSaveDataManager>(*this, *cloud);
    LoadUserSettings();
    LoadGameData();
    // Must come last: it starts the cloud's synchronisation, and a copy that arrives is weighed
    // against `data`. Before loading, it would be weighed against an empty save.
    implementation->Initialize();
}

void SaveDataSystem::LoadUserSettings() {
    const std::filesystem::path file = implementation->userSettingsFilePath();
    if (implementation->HasFile(file)) {
        const ISaveDataImplementation::LoadResult loaded = implementation->Load(file, userSettings);
        if (loaded == ISaveDataImplementation::LoadResult::Loaded) {
            for (auto [volume, name] : {std::pair{&userSettings.musicVolume, "musicVolume"},
                                        std::pair{&userSettings.soundEffectsVolume, "soundEffectsVolume"}}) {
                if (*volume >= 0 && *volume <= 1) continue;
                // NaN fails both comparisons above and would pass through the clamp, so it becomes
                // 1. Otherwise 1.5 gives 1 and -0.2 gives 0.
                const float taken = std::isnan(*volume) ? 1 : std::clamp(*volume, 0.0f, 1.0f);
                Log::Error("{0}: \"{1}\" is {2}, outside 0 to 1; it is taken as {3}", file.string(), name, *volume,
                           taken);
                *volume = taken;
            }
            return;
        }
        // Only this result blocks later saves. After any other failure the flag stays false, and
        // the queued save writes the defaults to the same path.
        isUserSettingsUnreadable = loaded == ISaveDataImplementation::LoadResult::Unreadable;
    }

    // A load that failed midway may have set some members, so all are reset.
    userSettings = {};
    userSettings.playerEquipedHatPins.fill(GameDataId::kNone);
    onAfterGameInitialized.push_back([this] { SaveUserSettings(); });
}

void SaveDataSystem::LoadGameData() {
    const std::filesystem::path file = implementation->gameDataFilePath();
    if (implementation->HasFile(file)) {
        const ISaveDataImplementation::LoadResult loaded = implementation->Load(file, data);
        if (loaded == ISaveDataImplementation::LoadResult::Loaded) {
            // Comes before the level limit, so that kudos are no longer negative when they are
            // converted.
            ZeroNegativeCurrencies(data, file.string());
            return TryRaiseZabuLevelLimit(data);
        }
        isGameDataUnreadable = loaded == ISaveDataImplementation::LoadResult::Unreadable;
    }

    data = {};
    SetDataById(GameDataId::kDefaultGlideGear, 1);
    SetDataById(GameDataId::kHeart, startingHearts);
    SetDataById(GameDataId::kBanana, startingBananas);
    onAfterGameInitialized.push_back([this] { SaveGameData(); });
}

void SaveDataSystem::Start() {
    // The list is emptied before it runs, so each queued save runs once.
    for (const auto& save : std::exchange(onAfterGameInitialized, {})) save();
}

void SaveDataSystem::Update() {
    if (cloud) cloud->Update();
}

void SaveDataSystem::SaveGameData() {
    if (!isGameDataUnreadable) return implementation->Save(data, implementation->gameDataFilePath());
    // A save follows every `AddTransaction`, so the exchange keeps this to one message per run.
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
    // `Find`, unlike `[]`, adds no entry, so asking about an id does not put it in the save.
    const int* amount = data.gameData.Find(gameDataId);
    return amount ? *amount : 0;
}

bool SaveDataSystem::HasDataById(std::string_view gameDataId) const {
    if (!Trim(gameDataId).empty()) return GetDataById(gameDataId) > 0;
    Log::Error("invalid gameDataId");
    return false;
}

void SaveDataSystem::ZeroNegativeCurrencies(GameData& data, std::string_view source) {
    // Ids other than these four keep a negative amount.
    for (const char* currency : {GameDataId::kBanana, GameDataId::kCoin, GameDataId::kHeart, GameDataId::kKudos}) {
        int* amount = data.gameData.Find(currency);
        if (!amount || *amount >= 0) continue;
        Log::Error("{0}: \"{1}\" is {2}, which no game can come to; it counts as 0, and the rest stands", source,
                   currency, *amount);
        *amount = 0;
    }
}

void SaveDataSystem::TryRaiseZabuLevelLimit(GameData& data) {
    if (data.zabuLevelLimit == GameData::kZabuLevelLimit) return;
    if (int* kudos = data.gameData.Find(GameDataId::kKudos)) {
        *kudos = GameDataUtil::KudosWithoutExtraRewards(*kudos, data.zabuLevelLimit);
    }
    // Set after the conversion, which needs the old limit. From then on the first line returns, so
    // kudos are not converted twice.
    data.zabuLevelLimit = GameData::kZabuLevelLimit;
}
