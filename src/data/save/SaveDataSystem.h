#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "data/GameDataTransaction.h"
#include "data/save/GameData.h"
#include "data/save/ISaveDataImplementation.h"
#include "data/save/UserSettings.h"
#include "engine/core/Component.h"
#include "platform/CloudStorage.h"

/// Holds the only copy in memory of the game data and the settings, and writes them when asked.
class SaveDataSystem : public Component {
public:
    /// Loads both files, or starts afresh where one is missing or damaged. `Game` calls it before any manager's.
    void Initialize();

    /// Each has written its whole file, or logged why not, by the time it returns. A file that could not be read at
    /// the start is left alone.
    void SaveGameData();
    void SaveUserSettings();

    /// Applies and saves. Nothing stops a balance from going below 0: whoever spends checks first.
    void AddTransaction(const GameDataTransaction& transaction);
    /// Applies all and saves once.
    void AddTransaction(std::span<const GameDataTransaction> transactions);
    /// These two do not save.
    void UpdateGameData(const GameDataTransaction& transaction);
    void SetDataById(std::string_view gameDataId, int value) { data.gameData[gameDataId] = value; }

    /// The settings file was there at the start but could not be read: what it holds is unknown, and is kept.
    bool areUserSettingsUnreadable() const { return isUserSettingsUnreadable; }

    int GetDataById(std::string_view gameDataId) const;
    /// Whether the amount is above 0.
    bool HasDataById(std::string_view gameDataId) const;

    /// A balance below 0 is none that play can reach: it is logged, for the file or copy named, and set to 0.
    static void ZeroNegativeCurrencies(GameData& data, std::string_view source);
    /// Brings a save from the days of a lower level cap up to today's.
    static void TryRaiseZabuLevelLimit(GameData& data);

    UserSettings userSettings;
    GameData data;  ///< Assigned anew when the cloud copy wins; SaveDataChangedEvent follows.

private:
    int startingHearts = 2;
    int startingBananas = 0;
    AUTHORED(Component, startingHearts, startingBananas)

    void Start() override;
    void Update() override;
    void LoadUserSettings();
    void LoadGameData();

    std::unique_ptr<CloudStorage> cloud;
    std::unique_ptr<ISaveDataImplementation> implementation;
    std::vector<std::function<void()>> onAfterGameInitialized;
    /// A file that was there but could not be read is never written over in this run of the game.
    bool isGameDataUnreadable = false;
    bool isUserSettingsUnreadable = false;
    bool hasToldGameDataUnsaved = false;
    bool hasToldUserSettingsUnsaved = false;
};
