#pragma once

#include <memory>
#include <string>

#include "data/objectives/Objective.h"
#include "foundation/GameEnums.h"
#include "metagame/missions/MissionReward.h"

/// How a mission leaves its slot.
ENUM(MissionProgressType, None, Complete, Skip, Suspend, Shuffle);

/// A goal of adventure runs with its reward. There is one per id, made ready anew each time it enters a slot.
class Mission {
public:
    NESTED_ENUM(MissionType, Multi_Run, In_One_Run);

    /// Marks an empty slot.
    static constexpr const char* dummyMissionId = "dummy";
    static Mission Dummy();

    int progress() const { return objective->progress(); }
    /// Whether this run has changed the progress.
    bool hasProgress() const { return progress() != preRunProgress; }
    bool isCompleted() const { return objective->isReached(); }
    bool inOneRun() const { return missionType == MissionType::In_One_Run; }
    bool multiRun() const { return missionType == MissionType::Multi_Run; }
    bool isDummy() const { return missionId == dummyMissionId; }
    std::string localizedDescription() const;

    void ProgressObjective(ObjectiveEvent objectiveEvent, int progressAmount);
    void Reset() { tries = preRunProgress = 0; }
    MissionData GetMissionData() const;
    void LoadMissionData(const MissionData& data);

    std::string missionId;
    std::string locTerm;
    std::string debugDescription;  ///< Shown where the term has no translation.
    SceneId level = SceneId::None;
    std::string objectiveId;
    MissionType missionType = MissionType::Multi_Run;
    StatId unlockStatId = StatId::None;
    MissionReward authoredReward;  ///< Never opened or paid itself.

    std::unique_ptr<Objective> objective = std::make_unique<Objective>();
    std::shared_ptr<MissionReward> reward = std::make_shared<MissionReward>();
    int tries = 0;  ///< Runs started since it entered its slot.
    int preRunProgress = 0;
};
