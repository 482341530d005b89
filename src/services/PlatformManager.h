#pragma once

#include "data/objectives/Achievement.h"
#include "engine/content/Content.h"
#include "foundation/events/GameEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/Manager.h"
#include "services/GameServicesFeatures.h"

class MissionConfig;

/// Reports one of the player's records to a leaderboard, while somebody is signed in.
class Leaderboard {
public:
    explicit Leaderboard(GameServicesFeatures::LeaderboardGlobalId id) : leaderboardGlobalId(id) {}
    void Update(int64_t newTopScore) const;

    GameServicesFeatures::LeaderboardGlobalId leaderboardGlobalId;
};

/// Counts the achievements and sends the player's records to the three leaderboards at the end of a run.
class PlatformManager : public Manager {
public:
    void Initialize() override;

    const std::vector<Achievement>& achievements() const { return _achievements; }

private:
    void Start() override;
    void Load();
    void Save();

    void OnSaveDataChanged(const SaveDataChangedEvent&);
    void OnObjectiveProgress(const ObjectiveProgressEvent& event);
    void OnPlayerRunComplete(const PlayerRunCompleteEvent&);
    HANDLES(Manager, OnSaveDataChanged, (OnObjectiveProgress, VeryLow), (OnPlayerRunComplete, VeryLow))

    Asset<MissionConfig> missionConfig;
    AUTHORED(Manager, Required(missionConfig))

    std::vector<Achievement> _achievements;
    Leaderboard bananasLeaderboard{GameServicesFeatures::LeaderboardGlobalId::BANANAS};
    Leaderboard distanceLeaderboard{GameServicesFeatures::LeaderboardGlobalId::DISTANCE};
    Leaderboard championLeaderboard{GameServicesFeatures::LeaderboardGlobalId::CHAMPION};
};
