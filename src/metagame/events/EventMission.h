#pragma once

#include <memory>
#include <string>

#include "data/objectives/Objective.h"
#include "engine/content/Content.h"

class LevelSegmentPlaylist;

/// One day of an event: a fixed track with a goal to reach before its finish line.
class EventMission {
public:
    bool isCompleted() const { return hasReachedFinish && objective->isReached(); }

    /// Every run begins the day afresh.
    void ProgressObjective(ObjectiveEvent objectiveEvent, int progressAmount);
    void Reset();

    std::string localizedName() const;
    std::string localizedMissionDescription() const;
    std::string localizedHint() const;
    std::string localizedFinishDescription() const;

    std::string missionId;
    std::string eventId;
    int index = 0;  ///< Its place in the event, from 0.
    std::string debugDescription, debugHint, debugReward;
    std::string objectiveId;
    Asset<LevelSegmentPlaylist> playlist;

    std::unique_ptr<Objective> objective = std::make_unique<Objective>();
    int tries = 0;  ///< Finish lines reached.
    bool hasReachedFinish = false;
    int dayIndex = 0;  ///< The day as which it was started.
};
