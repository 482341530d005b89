/*
 * Checks a filled MissionConfig and logs an error for each broken rule, without stopping at the
 * first. CheckGoals walks the configuration itself: templates, missions, event days and events.
 * CheckWhatCodeNeeds goes the other way, from the statistics and achievements known to the code to
 * their entries. Complaints about a record take their location from the sources that MissionReader
 * recorded, so reading has to come first.
 */
#include <algorithm>

#include "data/GameDataId.h"
#include "data/stats/StatsManager.h"
#include "foundation/ListExtensions.h"
#include "metagame/missions/MissionConfig.h"

/// Finds the goals that would load without complaint and then never be given, or never be met.
class MissionChecker {
public:
    explicit MissionChecker(const MissionConfig& config) : config(config) {}

    void CheckGoals() const {
        for (const Objective& objective : config.objectives) CheckNode(objective);
        for (const Mission& mission : config.missions) CheckMission(mission);
        for (const EventMission& day : config.eventMissions) FindRoot(day.missionId, day.objectiveId);
        for (const EventMissionsInfo& event : config.events) CheckEvent(event);
    }

    // A missing entry has no place of its own, so these errors point at the node of the whole
    // configuration.
    void CheckWhatCodeNeeds(const Node& whole) const {
        for (const auto& stat : StatsManager::countedStats()) {
            if (config.GetObjectiveById(stat.objectiveId)) continue;
            Log::Error("{0}: the statistic {1} needs the objective \"{2}\"", whole.where(), stat.statId,
                       stat.objectiveId);
        }
        for (const AchievementGlobalId id : EnumValues<AchievementGlobalId>()) {
            if (id == AchievementGlobalId::NumAchievementGlobalIds) continue;
            // Counting finds both a missing achievement and a repeated one. The reader does not
            // refuse repeats, as it keeps no source for achievements.
            if (std::ranges::count(config.achievements, id, &Achievement::achievementGlobalId) == 1) continue;
            Log::Error("{0}: the achievement {1} must be written exactly once", whole.where(), id);
        }
    }

private:
    using View = Objective::ProgressViewType;

    // The id must be one that the reader recorded, because at() throws on an unknown key. It is
    // looked up only when the rule fails.
    void Require(bool holds, const std::string& id, std::string_view complaint) const {
        if (!holds) Log::Error("{0}: {1} {2}", config.sources.at(id).where(), id, complaint);
    }

    // Relies on the order of the enum: MultiObjective_All and whatever is declared after it count
    // as markers.
    static bool IsBranchMarker(ObjectiveEvent event) { return event >= ObjectiveEvent::MultiObjective_All; }

    void CheckNode(const Objective& node) const {
        const std::string& id = node.objectiveId;
        Require(node.valueToReach > 0, id, "has nothing to reach");
        if (!node.isBranch()) {
            Require(!IsBranchMarker(node.progressEvent), id, "counts a marker, which is never reported");
            // This too depends on enum order: a view declared after Limit is refused for a goal
            // without children.
            Require(node.viewProgress != View::None && node.viewProgress <= View::Limit, id,
                    "cannot be shown in this view");
            return;
        }
        Require(node.viewProgress != View::None && node.viewProgress != View::Continue, id,
                "cannot be shown in this view");
        // With two children and a need of 3, the goal could never be reached.
        Require(node.valueToReach <= std::ssize(node.objectiveIds), id, "needs more children than it has");
        for (const std::string& childId : node.objectiveIds) {
            // The reader takes a child's name as written without looking it up, so a misspelt one
            // first shows here.
            Require(config.GetObjectiveById(childId), id, Format("has the missing child \"{0}\"", childId));
        }
        std::vector<const Objective*> visited;
        Require(!LeadsTo(node, id, visited), id, "contains itself");
    }

    // Searches depth first for a path back to the id. The visited list ends the recursion in a
    // loop that does not pass through the id: for A to B to C to B, the check of A stops at the
    // second B, and the loop is reported when B itself is checked.
    bool LeadsTo(const Objective& node, std::string_view id, std::vector<const Objective*>& visited) const {
        if (Tavrin::ListExtensions::Contains(visited, &node)) return false;
        visited.push_back(&node);
        return std::ranges::any_of(config.GetObjectivesById(node.objectiveIds), [&](const Objective* child) {
            return child->objectiveId == id || LeadsTo(*child, id, visited);
        });
    }

    // Gives null after complaining about a missing goal, so a caller that reads the goal must test
    // for it.
    const Objective* FindRoot(const std::string& ownerId, const std::string& objectiveId) const {
        const Objective* root = config.GetObjectiveById(objectiveId);
        Require(root, ownerId, Format("has the missing goal \"{0}\"", objectiveId));
        // The first two tests let a missing or childless goal pass, since the rule concerns
        // branches alone.
        Require(!root || !root->isBranch() || IsBranchMarker(root->progressEvent), ownerId,
                "has a goal with children, whose event must be one of MultiObjective_*");
        return root;
    }

    void CheckMission(const Mission& mission) const {
        const std::string& id = mission.missionId;
        const Objective* root = FindRoot(id, mission.objectiveId);
        if (!root) return;
        Require(config.IsValid(mission), id, "names a placeholder, and would never be given");
        Require(root->type != Objective::Type::Not, id, "only avoids something, and would be complete from the start");
        // The reader adds Run_Start to a goal written inside such a mission, but a goal that is
        // only named keeps its own reset events and may lack it.
        Require(!mission.inOneRun() || Tavrin::ListExtensions::Contains(root->resetEvents, ObjectiveEvent::Run_Start),
                id, "is for one run, but its goal does not reset on Run_Start");
    }

    void CheckEvent(const EventMissionsInfo& event) const {
        Require(event.eventMissionIds.size() == EventMissionsInfo::kDays, event.eventId, "must have seven days");
        Require(
            GameDataId::Contains(GameDataId::SPECIAL_EVENTTROPHY, event.rewardTrophy->predeterminedReward.gameDataId),
            event.eventId, "has a trophy that is none of the event trophies");
    }

    const MissionConfig& config;
};

void MissionConfig::Check(const LoadContext& context) {
    const MissionChecker checker(*this);
    checker.CheckGoals();
    checker.CheckWhatCodeNeeds(context.node);
}
