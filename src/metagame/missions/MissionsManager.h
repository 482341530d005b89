#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "foundation/events/GameEvents.h"
#include "foundation/events/MetagameEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/Manager.h"
#include "metagame/missions/MissionConfig.h"

/// Keeps three missions before the player, two for a single run and one that adds up over many.
/// Every `Mission*` it hands out stays valid for the life of the game.
class MissionsManager : public Manager {
public:
    static constexpr int MAX_ACTIVE_MISSIONS = 3;

    void Initialize() override;

    /// In slot order; an empty slot holds a dummy.
    std::span<Mission* const> activeMissions() const { return _activeMissions; }
    Mission* GetActiveMissionWithId(std::string_view missionId) const;
    bool HasActiveMissionWithId(std::string_view missionId) const { return GetActiveMissionWithId(missionId); }
    bool HasActiveMissionWithReward(std::string_view gameDataId) const;
    bool HasActiveMissionWithObjectiveEvent(ObjectiveEvent objectiveEvent) const;
    bool hasCompletedAllMissions() const;

    bool CanPickNewMission(const Mission* mission) const;
    /// Replaces an active mission, saves, and returns what is now in its slot.
    /// A mission that has meanwhile lost its slot to the cloud copy is returned as it is.
    Mission* NextMission(Mission* mission, MissionProgressType progressType);

    bool IsMissionGivenOrFinished(std::string_view missionId) const;
    bool IsMissionFinishedOrSkipped(std::string_view missionId) const;
    bool IsMissionSuspended(std::string_view missionId) const;
    bool IsAmountOfMissionsFinishedOrSkipped(int amount) const;
    /// All zero for a mission never given. Event days are counted here too.
    MissionMetaData GetMissionMetaData(std::string_view missionId) const;
    /// Adds to the counters without saving: `IncreaseMissionMetaData(id, {.tries = 1})`.
    void IncreaseMissionMetaData(std::string_view missionId, const MissionMetaData& increase);

    void Save();

    /// Drawn from capsules on this game-over screen and not yet paid.
    std::vector<std::shared_ptr<MissionReward>> pendingRewards;

    Asset<MissionConfig> missionConfig;
    AUTHORED(Manager, Required(missionConfig))

private:
    void Start() override;

    void OnObjectiveProgress(const ObjectiveProgressEvent& event);
    void OnPlayerStartRun(const PlayerStartRunEvent&);
    void OnSaveDataChanged(const SaveDataChangedEvent&);
    void OnShopItemPurchased(const ShopItemPurchasedEvent&) { FillMissionList(); }
    HANDLES(Manager, OnObjectiveProgress, OnPlayerStartRun, OnSaveDataChanged, OnShopItemPurchased)

    void Load();
    void FillMissionList();
    void GiveNextMission(size_t slot);
    Mission* PickNextMission(size_t slot) const;
    void MoveSuspendedBack(std::vector<Mission*>& candidates) const;
    /// Makes the mission ready for the slot; for null, the slot's dummy.
    Mission* CreateMission(Mission* mission, size_t slot);
    size_t SlotOf(const Mission* mission) const;

    std::vector<Mission*> _activeMissions;
    std::array<Mission, MAX_ACTIVE_MISSIONS> dummies;
};
