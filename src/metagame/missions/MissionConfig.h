#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "data/objectives/Achievement.h"
#include "engine/content/Content.h"
#include "metagame/events/EventMission.h"
#include "metagame/events/EventMissionsInfo.h"
#include "metagame/missions/Mission.h"

/// One file of goals, as docs/authoring/missions-and-shop.md describes it. Each section is a map by id.
class MissionSet : public Record {
public:
    Node objectives, statistics, achievements, missions, events;
    AUTHORED(Record, objectives, statistics, achievements, missions, events)
};

/// Every goal of the game. Each look-up gives the first match, or null.
class MissionConfig : public Record {
public:
    Mission* GetMissionById(std::string_view missionId);
    EventMission* GetEventMissionById(std::string_view missionId);
    EventMissionsInfo* GetEventById(std::string_view eventId);
    const Objective* GetObjectiveById(std::string_view objectiveId) const;
    /// In the order of the configuration, not of the ids.
    std::vector<const Objective*> GetObjectivesById(std::span<const std::string> objectiveIds) const;

    /// Whether its goal exists and holds no placeholder; no other mission is ever given.
    bool IsValid(const Mission& mission) const;

    std::vector<Objective> objectives;  ///< Templates.
    std::vector<Mission> missions;      ///< In the order in which they are given.
    std::vector<EventMission> eventMissions;
    std::vector<Achievement> achievements;
    std::vector<EventMissionsInfo> events;

private:
    friend class MissionReader;
    friend class MissionChecker;

    void OnLoaded(const LoadContext&) override;
    void Check(const LoadContext& context) override;

    std::vector<Asset<MissionSet>> sets;
    AUTHORED(Record, sets)

    TextMap<Node> sources;  ///< Where each objective and mission was written, by id.
};
