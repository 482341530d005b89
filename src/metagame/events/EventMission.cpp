/*
 * Passes progress to the objective of one event day and builds the day's texts, using the mission
 * id as part of the localization term.
 */
#include "metagame/events/EventMission.h"

#include "engine/ui/Localization.h"

void EventMission::ProgressObjective(ObjectiveEvent objectiveEvent, int progressAmount) {
    // A run start only clears the last run's progress and is not passed on; tries survives it.
    if (objectiveEvent != ObjectiveEvent::Run_Start)
        return objective->ProgressObjective(objectiveEvent, progressAmount);
    hasReachedFinish = false;
    objective->ResetProgress();
}

// Leaves the objective alone; BeginDay replaces it right afterwards.
void EventMission::Reset() {
    tries = 0;
    hasReachedFinish = false;
}

std::string EventMission::localizedName() const {
    // The first day has index 0 and reads "Mission 1".
    return Format(Localization::Get("Events/EVENTMISSION_MISSION_NAME", "Mission {0}"), index + 1);
}

std::string EventMission::localizedMissionDescription() const {
    return Localization::Get("Events/MISSION." + missionId, debugDescription);
}

std::string EventMission::localizedHint() const {
    return Localization::Get("Events/EM_HINT." + missionId, debugHint);
}

std::string EventMission::localizedFinishDescription() const {
    return Localization::Get("Menu/GAMEOVER_MISSION_GET_TO_FINISH");
}
