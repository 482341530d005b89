#pragma once

#include <map>
#include <memory>
#include <vector>

#include "data/stats/Stat.h"
#include "engine/content/Content.h"
#include "foundation/events/GameEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/Manager.h"

class MissionConfig;

/// Keeps the lifetime statistics: counts of what the player has done, and unlocks that follow from the game data.
class StatsManager : public Manager {
public:
    struct Counted {
        StatId statId;
        const char* objectiveId;
    };

    /// The statistics that are objectives, with the templates that the mission configuration must hold for them.
    static std::span<const Counted> countedStats();
    /// What meets an unlock that follows from the game data: an id to own, or an event to start. Both are empty for
    /// the other statistics.
    struct MetBy {
        std::string_view owning, startingEvent;
    };
    static MetBy WhatMeets(StatId statId);

    void Initialize() override;

    /// Null for `None` and for a statistic that has no template.
    const IStat* TryGetStatInfo(StatId statId) const;
    int GetStatCount(StatId statId) const;
    bool IsStatCompleted(StatId statId) const;

    void Load();
    void Save();

private:
    Asset<MissionConfig> missionConfig;
    AUTHORED(Manager, Required(missionConfig))

    void OnObjectiveProgress(const ObjectiveProgressEvent& event);
    void OnPlayerRunComplete(const PlayerRunCompleteEvent&) { Save(); }
    void OnSaveDataChanged(const SaveDataChangedEvent&) { Load(); }
    HANDLES(Manager, OnObjectiveProgress, OnPlayerRunComplete, OnSaveDataChanged)

    void AddStatObjective(StatId statId, std::string_view objectiveId);
    void AddStatCondition(StatId statId, std::function<bool()> completedFunc, std::function<int()> countFunc = {});
    void AddDerivedStats();

    std::map<StatId, std::unique_ptr<IStat>> _allStats;
    std::vector<StatObjective*> _objectiveStats;  ///< In the order of the save.
};
