/*
 * Keeps the player's achievement counts and passes them and the run records to the game services.
 * The achievements are built from the mission config, filled from the save at start and again
 * whenever the save data changes. Objective events raise the counts in memory, and the end of a
 * run writes them back. Reports go out only while a player is signed in, but counting goes on
 * without one.
 */
#include "services/PlatformManager.h"

#include "data/save/SaveDataSystem.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "metagame/missions/MissionConfig.h"

REGISTER(PlatformManager);

void Leaderboard::Update(int64_t newTopScore) const {
    GameServicesFeatures* services = Game::gameServicesFeatures;
    if (!services || !services->isGameServicesAvailable() || !services->isLocalUserAuthenticated()) return;
    services->ReportScoreForLeaderboard(leaderboardGlobalId, newTopScore);
}

void PlatformManager::Initialize() {
    for (const Achievement& configured : missionConfig->achievements) {
        Achievement& achievement =
            _achievements.emplace_back(configured.achievementGlobalId, static_cast<const ObjectiveRules&>(configured));
        // A data object of its own, with only the objective's id set, holds this achievement's
        // progress.
        achievement.data = std::make_shared<ObjectiveData>(ObjectiveData{configured.objectiveId});
    }
    Game::Register(this);
}

void PlatformManager::Start() {
    // The saved counts must be in place before events arrive, or Load would overwrite progress
    // already counted.
    Load();
    Tavrin::EventSystem::Register(this);
}

void PlatformManager::Load() {
    for (Achievement& achievement : _achievements) {
        const std::string_view id = EnumName(achievement.achievementGlobalId);
        for (const AchievementData& saved : Game::save->data.achievementData) {
            // Records are matched by the enum's name, so renaming a value loses its saved
            // progress. An achievement without a record keeps what it has.
            if (saved.achievementGlobalId == id) {
                achievement.UnpackData(saved.progress);
                break;
            }
        }
    }
}

void PlatformManager::Save() {
    std::vector<AchievementData> saved;
    for (const Achievement& achievement : _achievements) saved.push_back(achievement.GetAchievementData());
    Game::save->data.achievementData = std::move(saved);
    Game::save->SaveGameData();
}

void PlatformManager::OnSaveDataChanged(const SaveDataChangedEvent&) {
    Load();
}

void PlatformManager::OnObjectiveProgress(const ObjectiveProgressEvent& event) {
    GameServicesFeatures* services = Game::gameServicesFeatures;
    const bool canReport = services && services->isGameServicesAvailable() && services->isLocalUserAuthenticated();
    for (Achievement& achievement : _achievements) {
        // Counted before the report, so the percentage sent includes this event.
        achievement.ProgressObjective(event.objectiveEvent, event.amount);
        // Its event reports it again until the services have it completed, so an answer lost offline is made up.
        if (!canReport || event.objectiveEvent != achievement.progressEvent) continue;
        if (!services->IsAchievementCompleted(achievement.achievementGlobalId)) {
            services->ReportProgressForAchievement(achievement.achievementGlobalId,
                                                   achievement.DetermineAchievementPercentage());
        }
    }
}

void PlatformManager::OnPlayerRunComplete(const PlayerRunCompleteEvent&) {
    switch (Game::activeGameMode) {
        case GameMode::Champion: championLeaderboard.Update(Game::save->data.championScoreRecord); break;
        case GameMode::Adventure:
            bananasLeaderboard.Update(Game::save->GetDataById("Banana"));
            distanceLeaderboard.Update(Game::info->distanceTraveledRecord());
            break;
        default: break;
    }
    // Runs in every game mode, as this is where the class writes the counts to the save.
    Save();
}
