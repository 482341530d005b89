/*
 * Carries the quality level from the saved settings to the renderer and to listeners. Start reads
 * the save, or detects a level if none is stored, and passes it through SetQualityLevel, which
 * clamps, saves, applies and announces it in that order. Without a save, Start applies nothing.
 */
#include "game/quality/QualityManager.h"

#include "data/save/SaveDataSystem.h"
#include "engine/render/Quality.h"
#include "foundation/events/GameEvents.h"
#include "game/Game.h"

REGISTER(QualityManager);

void QualityManager::Initialize() {
    Game::Register(this);
}

void QualityManager::Start() {
    if (!Game::save) {
        return Log::Error(
            "[QualityManager] - InitializeQualitySettings() - Unable to load user settings from the save data!");
    }
    const int savedLevel = Game::save->userSettings.qualityLevel;
    SetHighRefreshRate(Game::save->userSettings.highRefreshRate);
    // A negative saved level means that none has been chosen yet.
    const int level = savedLevel < 0 ? DetectQualityLevel(Quality::systemMegabytes()) : savedLevel;
    // Twice, so that the listeners that the first announcement woke see it as well.
    SetQualityLevel(level, true);
    SetQualityLevel(level, true);
}

int QualityManager::DetectQualityLevel(int systemMegabytes) {
    constexpr std::array<int, Quality::kLevelCount - 1> kMostMegabytesOfLevel{1024, 2048, 4096, 6144};
    // Finds the first limit that is not below the memory: 2048 gives level 1, 3000 gives 2, and
    // anything above 6144 passes all the limits and gives 4.
    return std::ranges::lower_bound(kMostMegabytesOfLevel, systemMegabytes) - kMostMegabytesOfLevel.begin();
}

void QualityManager::SetQualityLevel(int level, bool force) {
    level = Clamp(level, 0, Quality::kLevelCount - 1);
    if (level == Quality::level() && !force) return;
    // Stores the level in either case, but writes the settings out only if it differs, so a forced
    // repeat costs no save.
    if (std::exchange(Game::save->userSettings.qualityLevel, level) != level) Game::save->SaveUserSettings();
    Quality::SetLevel(level);
    // Comes after SetLevel, so that listeners find the new level already applied.
    QualityLevelChangedEvent{.level = level}.CallEvent();
}

void QualityManager::SetHighRefreshRate(bool enable) {
    if (std::exchange(Game::save->userSettings.highRefreshRate, enable) != enable) Game::save->SaveUserSettings();
}
