/*
 * Passes progress on to the mission's objective, packs and unpacks it for the save, and builds the
 * placeholder for an empty slot.
 */
#include "metagame/missions/Mission.h"

#include "engine/ui/Localization.h"

Mission Mission::Dummy() {
    Mission dummy;
    dummy.missionId = dummyMissionId;
    // The id marks the mission as a dummy, but the reward needs its own flag: TryGiveReward looks
    // at that one and refuses to pay.
    dummy.reward->isDummy = true;
    return dummy;
}

std::string Mission::localizedDescription() const {
    return Localization::Get("Mission/" + locTerm, debugDescription);
}

void Mission::ProgressObjective(ObjectiveEvent objectiveEvent, int progressAmount) {
    objective->ProgressObjective(objectiveEvent, progressAmount);
}

MissionData Mission::GetMissionData() const {
    MissionData data{missionId};
    objective->PackData(data.progress);
    return data;
}

void Mission::LoadMissionData(const MissionData& data) {
    if (objective->UnpackData(data.progress)) {
        // Moves the baseline to the loaded value, so that hasProgress does not take saved progress
        // for this run's.
        preRunProgress = progress();
    } else {
        objective->ResetProgress();
    }
}
