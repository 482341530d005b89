/*
 * Finds goals by id with a linear search through the configuration's lists, and decides whether a
 * mission can be given at all.
 */
#include "metagame/missions/MissionConfig.h"

#include <algorithm>

#include "foundation/ListExtensions.h"

REGISTER(MissionSet);
REGISTER(MissionConfig);

namespace {

// The pointer leads into the list itself, so it must not be kept while records are still being
// added: a growing vector moves its elements.
auto* FindConfigured(auto& list, std::string_view id, auto idMember) {
    const auto found = std::ranges::find(list, id, idMember);
    return found == list.end() ? nullptr : &*found;
}

}  // namespace

Mission* MissionConfig::GetMissionById(std::string_view missionId) {
    return FindConfigured(missions, missionId, &Mission::missionId);
}

EventMission* MissionConfig::GetEventMissionById(std::string_view missionId) {
    return FindConfigured(eventMissions, missionId, &EventMission::missionId);
}

EventMissionsInfo* MissionConfig::GetEventById(std::string_view eventId) {
    return FindConfigured(events, eventId, &EventMissionsInfo::eventId);
}

const Objective* MissionConfig::GetObjectiveById(std::string_view objectiveId) const {
    return FindConfigured(objectives, objectiveId, &Objective::objectiveId);
}

// Unknown ids are passed over and a repeated id gives one entry, so the result can be shorter than
// the list of ids.
std::vector<const Objective*> MissionConfig::GetObjectivesById(std::span<const std::string> objectiveIds) const {
    std::vector<const Objective*> found;
    for (const Objective& objective : objectives) {
        if (Tavrin::ListExtensions::Contains(objectiveIds, objective.objectiveId)) found.push_back(&objective);
    }
    return found;
}

// Looks at the mission's own goal only, not at its children. An empty list of reset events passes.
bool MissionConfig::IsValid(const Mission& mission) const {
    const auto isRealEvent = [](ObjectiveEvent event) { return event > ObjectiveEvent::None; };
    const Objective* goal = GetObjectiveById(mission.objectiveId);
    return goal && isRealEvent(goal->progressEvent) && std::ranges::all_of(goal->resetEvents, isRealEvent) &&
           !Tavrin::ListExtensions::Contains(goal->conditions, ObjectiveCondition::Undesigned);
}
