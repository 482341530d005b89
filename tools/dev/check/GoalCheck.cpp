#include "dev/check/GoalCheck.h"

#include <algorithm>
#include <optional>
#include <set>
#include <span>

#include "characters/entities/LevelEntity.h"
#include "data/stats/StatsManager.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "foundation/ObjectiveEvent.h"
#include "game/SceneManager.h"
#include "level/entities/Checkpoint.h"
#include "level/generation/LevelSegment.h"
#include "level/generation/LevelSegmentLinked.h"
#include "metagame/Shorthand.h"

namespace {

// How the game counts a goal depends on who owns it: missions count only in adventure runs, an event day only while
// its event mission is active, and statistics and achievements in every run.
enum class Owner { Mission, OneRunMission, EventDay, Statistic, Achievement };

/// A goal's leaf: one event that it counts, up to a target, while its conditions hold.
struct Leaf {
    std::string owner;  ///< "M-00011", "EVENT-W2 day 3", "stat_Ride_Toucan", "RIDE_ALL_ANIMALS".
    Owner kind = Owner::Statistic;
    std::string event;
    int target = 0;
    std::vector<std::string> conditions;
    std::string where;
    const Node* playlist = nullptr;  ///< An event day's route.
};

using Named = std::map<std::string, Node, std::less<>>;

void CollectLeaves(const Node& goal, const Named& named, const Leaf& owner, std::vector<Leaf>& leaves, int depth = 0) {
    if (depth > 8) return;  // A template that names itself, which the mission check reports.
    if (goal.isScalar()) {
        if (const auto found = named.find(goal.text()); found != named.end()) {
            CollectLeaves(found->second, named, owner, leaves, depth + 1);
        }
        return;
    }
    if (!goal.isMap() || goal.entries().empty()) return;
    const Node::Entry& subject = goal.entries().front();
    const std::string_view key = subject.key.text();
    if (key == "all" || key == "any" || key == "chain") {
        for (const Node& child : subject.value.items()) CollectLeaves(child, named, owner, leaves, depth + 1);
        return;
    }
    // What a goal avoids holds however seldom it comes.
    if (key == "avoid" || !subject.value.isScalar()) return;
    Leaf leaf = owner;
    leaf.event = subject.key.text();
    leaf.target = subject.value.AsInt();
    leaf.where = subject.key.where();
    for (const Node& condition : Shorthand::OneOrMany(goal["while"])) {
        if (condition.isScalar()) leaf.conditions.push_back(condition.text());
    }
    leaves.push_back(std::move(leaf));
}

std::vector<Node> ReadSets() {
    std::vector<Node> sets;
    for (const std::string& address : Content::List("missions/")) {
        const Node& set = Content::Document(address)["MissionSet"];
        if (set.isMap()) sets.push_back(set);
    }
    return sets;
}

/// The goals that others name: the templates and the statistics, by id.
Named ReadNamed(std::span<const Node> sets) {
    Named named;
    for (const Node& set : sets) {
        for (const char* section : {"objectives", "statistics"}) {
            for (const auto& [id, goal] : set[section].entries()) named.emplace(id.text(), goal);
        }
    }
    return named;
}

/// Every leaf of the goals of the content, with its owner.
std::vector<Leaf> ReadLeaves(std::span<const Node> sets, const Named& named) {
    std::vector<Leaf> leaves;
    for (const Node& set : sets) {
        for (const auto& [id, mission] : set["missions"].entries()) {
            const bool inOneRun = bool(mission["inOneRun"]);
            const Leaf owner{.owner = id.text(), .kind = inOneRun ? Owner::OneRunMission : Owner::Mission};
            CollectLeaves(inOneRun ? mission["inOneRun"] : mission["overRuns"], named, owner, leaves);
        }
        for (const auto& [id, event] : set["events"].entries()) {
            int day = 0;
            for (const Node& entry : event["days"].items()) {
                const Leaf owner{.owner = Format("{0} day {1}", id.text(), ++day),
                                 .kind = Owner::EventDay,
                                 .playlist = entry["playlist"] ? &entry["playlist"] : nullptr};
                CollectLeaves(entry["goal"], named, owner, leaves);
            }
        }
        for (const auto& [id, goal] : set["statistics"].entries()) {
            CollectLeaves(goal, named, {.owner = id.text(), .kind = Owner::Statistic}, leaves);
        }
        for (const auto& [id, goal] : set["achievements"].entries()) {
            CollectLeaves(goal, named, {.owner = id.text(), .kind = Owner::Achievement}, leaves);
        }
    }
    return leaves;
}

// Of each of these, no two hold at one moment: a move and its opposite, two rides, two of the states that the hero is
// in alone, two things worn in one place.
const std::vector<std::vector<std::string_view>>& ExclusiveConditions() {
    static const std::vector<std::vector<std::string_view>> groups = [] {
        std::vector<std::vector<std::string_view>> all = {
            {"Zabu_Dash", "Zabu_Not_Dash"},
            {"Zabu_Run", "Zabu_Not_Run"},
            {"Ride_Surfboard", "Ride_Not_Surfboard"},
            {"EventMissionActive", "EventMissionNotActive"},
            {"StandOn_GroundFloor", "StandOn_TopPlatform"},
            {"Ride_Boar", "Ride_Bird", "Ride_Turtle", "Ride_Snake", "Ride_Penguin", "Ride_Kangaroo"},
            {"Zabu_Run", "Zabu_Glide", "Zabu_JumpDown", "Zabu_Surf", "Zabu_Frozen", "Zabu_SwimBoost", "Zabu_SwimDown",
             "Zabu_SwimDash"},
            {"Glidegear_Leaf", "Glidegear_Any"},
        };
        // Riding nothing, he neither surfs nor has a pet that dashes, glides or jumps.
        for (const std::string_view ridden : {"Ride_Surfboard", "Ride_Dash", "Ride_Glide", "Ride_Jump"}) {
            all.push_back({"Ride_Nothing", ridden});
        }
        std::vector<std::string_view> heads, gliders, costumes;
        for (const ObjectiveCondition condition : EnumValues<ObjectiveCondition>()) {
            const std::string_view name = EnumName(condition);
            if (name.starts_with("Headgear_") && name != "Headgear_Any" && name != "Headgear_Crown") {
                heads.push_back(name);
            } else if (name.starts_with("Glidegear_") && name != "Glidegear_Any") {
                gliders.push_back(name);
            } else if (name.starts_with("Costume_") && name != "Costume_Any") {
                costumes.push_back(name);
            }
        }
        all.push_back(std::move(heads));
        all.push_back(std::move(gliders));
        all.push_back(std::move(costumes));
        return all;
    }();
    return groups;
}

/// The conditions that hold only in one world.
constexpr std::pair<std::string_view, SceneId> kWorldOfCondition[] = {
    {"NearTopTreetops", SceneId::Level_Treetops},
    {"NearTopKangarooClouds", SceneId::Level_Australia},
    {"NearBottomUnderwater", SceneId::Level_Underwater},
    {"WhaleInView", SceneId::Level_Snow},
};

/// The conditions that hold only where a world places a thing of this kind: the pet he rides, the chaser he is near,
/// the fish on him, the wind or updraft he is in, what he stands on.
constexpr std::pair<std::string_view, std::string_view> kPlacedForCondition[] = {
    {"Ride_Boar", "PlayerBoar"},
    {"Ride_Bird", "PlayerToucan"},
    {"NearTopToucan", "PlayerToucan"},
    {"NearBottomToucan", "PlayerToucan"},
    {"Ride_Turtle", "PlayerTurtle"},
    {"Ride_Snake", "PlayerSnake"},
    {"Ride_Penguin", "PlayerPenguin"},
    {"Ride_Kangaroo", "PlayerKangaroo"},
    {"NearTopKangaroo", "PlayerKangaroo"},
    {"NearBananaMountain", "MovingHazard"},
    {"NearCrocodile", "Underwater_Crocodile"},
    {"NearCrocodileBite", "Underwater_Crocodile"},
    {"WhaleInView", "Snow_Whale"},
    {"Zabu_AttachedPirahna", "Underwater_Fish"},
    {"Zabu_AttachedPirahnaX3", "Underwater_Fish"},
    {"Zabu_InBeachWind", "Beach_WindArea"},
    {"Zabu_InUpdraft", "LevelForceUp"},
    {"StandOn_RollingLog", "RollingObstacle_Log"},
    {"StandOn_Boulder", "RollingObstacle_Boulder"},
    {"StandOn_Snowball", "RollingObstacle_Snowball"},
    {"StandOn_Stalactite", "Underground_Stalactite"},
    {"StandOn_LavaPlatform", "Underground_LavaFountain"},
    {"StandOn_BeachPole", "Beach_Pole"},
    {"StandOn_BeachPoleWater", "Beach_Pole"},
    {"StandOn_IcePlatform", "Snow_FloatingPlatform"},
    {"StandOn_Koala", "Australia_Koala"},
};

// What one run can count. The track is endless: a world lays its segments again and again, teleports lead back and
// forth, and a pet can be mounted as often as its mount comes, so a target that something placed where the goal's
// conditions hold reports is within one run's reach however high it is. What caps a run is what code reports once in
// it: a run starts once and ends once, and beats the record once. Some of that is never reported in an event's run
// (the record and the king's run are not kept there), and only a champion run ends as one.
constexpr std::string_view kOncePerRun[] = {"Run_Start", "Run_Complete", "Run_Complete_KingOfJungle1",
                                            "ChampionMode_Run_Complete", "Distance_Record"};
constexpr std::string_view kNeverInEvents[] = {"Distance_Record", "Run_Complete_KingOfJungle1",
                                               "ChampionMode_Run_Complete"};
constexpr std::string_view kOnlyInChampionRuns[] = {"ChampionMode_Run_Complete"};

// The achievements whose progress is a statistic's count, and that statistic (the count of its reached children).
constexpr std::pair<std::string_view, StatId> kAchievementsOfStatistics[] = {
    {"RIDE_ALL_ANIMALS", StatId::RideAllPets},
    {"REACH_ALL_BIOMES", StatId::VisitAllLevels},
};

/// A progress event that something reports; the lowest group steers the objective tree itself.
bool IsProgressEvent(std::string_view name) {
    const std::optional<ObjectiveEvent> event = ParseEnum<ObjectiveEvent>(name);
    return event && static_cast<int>(*event) >= static_cast<int>(ObjectiveEvent::Run_Start);
}

template <class List>
bool Names(const List& list, std::string_view name) {
    return std::ranges::find(list, name) != std::end(list);
}

using Worlds = std::set<SceneId>;

Worlds AllWorlds() {
    Worlds all;
    for (size_t world = 0; world < SceneManager::sceneInfos().size(); ++world) all.insert(static_cast<SceneId>(world));
    return all;
}

std::string Joined(std::span<const std::string> names) {
    std::string joined;
    for (size_t at = 0; at < names.size(); ++at) {
        joined += at == 0 ? "" : (at + 1 == names.size() ? " and " : ", ");
        joined += names[at];
    }
    return joined;
}

/// The worlds that an event day's route plays: every run starts in the Jungle, and its teleports lead on.
Worlds RouteWorlds(const Node& playlistAddress) {
    SceneId world = SceneId::Level_Jungle;
    Worlds route = {world};
    const auto* playlist =
        dynamic_cast<const LevelSegmentPlaylist*>(&Content::RequireRecord(Content::Address(playlistAddress)));
    if (!playlist) return AllWorlds();
    std::map<SceneId, std::map<int, const LevelSegment*>> segments;
    for (const int segmentId : playlist->entries) {
        if (!segments.contains(world)) {
            Object* scene = Content::Prototype(SceneManager::sceneInfos()[static_cast<size_t>(world)].scenePath);
            for (const LevelSegment* segment :
                 scene ? scene->GetComponentsInChildren<LevelSegment>(Search::IncludeInactive)
                       : std::vector<LevelSegment*>{}) {
                segments[world].emplace(segment->segmentId, segment);
            }
        }
        const auto found = segments[world].find(segmentId);
        if (found == segments[world].end()) continue;
        if (found->second->GetComponentInChildren<EventFinish>(Search::IncludeInactive)) break;
        if (found->second->teleportTarget != SceneId::None) route.insert(world = found->second->teleportTarget);
    }
    return route;
}

/// The most that a statistic's count comes to, or none where it counts on for ever.
std::optional<int> MostOfStatistic(StatId statId, const Named& named) {
    for (const StatsManager::Counted& counted : StatsManager::countedStats()) {
        if (counted.statId != statId) continue;
        const auto found = named.find(counted.objectiveId);
        if (found == named.end() || !found->second["all"].isList()) return std::nullopt;
        return static_cast<int>(found->second["all"].size());
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> FindGoalsThatCannotBeMet(const std::map<std::string, NameSet, std::less<>>& reporters,
                                                  const NameSet& addedByCode, NameSet* excused,
                                                  const WorldsReached* walked) {
    const WorldsReached walkedHere = walked ? WorldsReached{} : WalkEachWorld();
    const WorldsReached& each = walked ? *walked : walkedHere;
    const NameSet components = KindsOfComponents();
    const auto world = [&](SceneId sceneId) -> const Reached& {
        return each.worlds.find(SceneManager::sceneInfos()[static_cast<size_t>(sceneId)].scenePath)->second;
    };
    const auto places = [&](SceneId sceneId, std::string_view kind) {
        return world(sceneId).kinds.contains(kind) || each.boot.kinds.contains(kind) || addedByCode.contains(kind);
    };
    // As the world check: code outside the components runs everywhere, a component where it is placed.
    const auto reportedIn = [&](const std::string& event, SceneId sceneId) {
        if (world(sceneId).events.contains(event) || each.boot.events.contains(event)) return true;
        const auto found = reporters.find(event);
        return found != reporters.end() && std::ranges::any_of(found->second, [&](const std::string& context) {
                   return !components.contains(context) || places(sceneId, context);
               });
    };

    const std::vector<Node> sets = ReadSets();
    const Named named = ReadNamed(sets);
    std::vector<std::string> errors;
    for (const Leaf& leaf : ReadLeaves(sets, named)) {
        std::vector<std::string> why;
        const std::string conditions = Joined(leaf.conditions);
        const bool isMission = leaf.kind == Owner::Mission || leaf.kind == Owner::OneRunMission;

        for (const std::vector<std::string_view>& group : ExclusiveConditions()) {
            std::vector<std::string> met;
            for (const std::string& condition : leaf.conditions) {
                if (Names(group, condition) && !Names(met, condition)) met.push_back(condition);
            }
            if (met.size() > 1) why.push_back(Format("{0} never hold together", Joined(met)));
        }
        if (isMission && Names(leaf.conditions, "EventMissionActive")) {
            why.push_back("EventMissionActive never holds while a mission counts, which is outside the events");
        }
        if (leaf.kind == Owner::EventDay && Names(leaf.conditions, "EventMissionNotActive")) {
            why.push_back("EventMissionNotActive never holds while an event day counts");
        }
        if (isMission && Names(kOnlyInChampionRuns, leaf.event)) {
            why.push_back(
                Format("only a champion run reports {0}, and missions count nothing in champion mode", leaf.event));
        }
        if (leaf.kind == Owner::EventDay && Names(kNeverInEvents, leaf.event)) {
            why.push_back(Format("nothing reports {0} in an event's run", leaf.event));
        }
        const bool inOneRun = leaf.kind == Owner::OneRunMission || leaf.kind == Owner::EventDay;
        if (inOneRun && Names(kOncePerRun, leaf.event) && leaf.target > 1) {
            why.push_back(Format("one run reports {0} only once, and it asks for {1}", leaf.event, leaf.target));
        }
        if (leaf.kind == Owner::Achievement) {
            for (const auto& [achievement, statId] : kAchievementsOfStatistics) {
                const std::optional<int> most =
                    achievement == leaf.owner ? MostOfStatistic(statId, named) : std::nullopt;
                if (most && leaf.target > *most) {
                    why.push_back(Format("the statistic {0} that it reads counts at most {1}, and it asks for {2}",
                                         EnumName(statId), *most, leaf.target));
                }
            }
        }

        // The worlds in which all the conditions can hold, and whether one of them is bound to a placed thing.
        Worlds possible = AllWorlds();
        bool boundToAThing = false;
        for (const std::string& condition : leaf.conditions) {
            if (const std::optional<SceneId> level = ParseEnum<SceneId>(condition); level && *level != SceneId::None) {
                std::erase_if(possible, [&](SceneId sceneId) { return sceneId != *level; });
            }
            for (const auto& [bound, sceneId] : kWorldOfCondition) {
                if (bound == condition) std::erase_if(possible, [&](SceneId other) { return other != sceneId; });
            }
            for (const auto& [bound, kind] : kPlacedForCondition) {
                if (bound != condition) continue;
                boundToAThing = true;
                std::erase_if(possible, [&](SceneId sceneId) { return !places(sceneId, kind); });
            }
        }
        if (possible.empty() && !leaf.conditions.empty()) {
            why.push_back(Format("{0} hold together in no world", conditions));
        } else if (leaf.kind == Owner::EventDay && leaf.playlist && !leaf.conditions.empty()) {
            const Worlds route = RouteWorlds(*leaf.playlist);
            if (std::ranges::none_of(possible, [&](SceneId sceneId) { return route.contains(sceneId); })) {
                why.push_back(Format("its route never leads where {0} holds", conditions));
            }
        }
        // A world bound by its name alone is the world check's; a thing that must be placed is this one's.
        if (!possible.empty() && boundToAThing && IsProgressEvent(leaf.event) &&
            std::ranges::none_of(possible, [&](SceneId sceneId) { return reportedIn(leaf.event, sceneId); })) {
            why.push_back(Format("nothing placed where {0} holds reports {1}", conditions, leaf.event));
        }

        if (why.empty()) continue;
        if (IsNotYetInPlay(Unplaced::Kind::Goal, leaf.owner)) {
            if (excused) excused->insert(leaf.owner);
            continue;
        }
        for (const std::string& reason : why) {
            errors.push_back(Format("{0}: {1} counts {2}, but {3}", leaf.where, leaf.owner, leaf.event, reason));
        }
    }
    return errors;
}

std::vector<std::string> FindWorldsWithoutChampionMarks(std::span<const std::string> scenes) {
    std::vector<std::string> errors;
    std::vector<std::string> worlds(scenes.begin(), scenes.end());
    if (scenes.empty()) {
        for (const SceneManager::SceneInfo& scene : SceneManager::sceneInfos()) worlds.emplace_back(scene.scenePath);
    }
    for (const std::string& scene : worlds) {
        Object* root = Content::Prototype(scene);
        if (!root) continue;
        const std::vector<LevelSegment*> segments =
            root->GetComponentsInChildren<LevelSegment>(Search::IncludeInactive);
        // Marks go only on what a segment places itself, not on what its stand-ins take from the pools.
        const bool marks = std::ranges::any_of(segments, [](const LevelSegment* segment) {
            if (segment->conditions.padding()) return false;
            const std::vector<LevelEntity*> entities =
                segment->GetComponentsInChildren<LevelEntity>(Search::IncludeInactive);
            return std::ranges::any_of(entities, [](const LevelEntity* entity) { return entity->isKudosReward(); });
        });
        if (segments.empty() || marks) continue;
        errors.push_back(
            Format("{0}{1}.yaml: champion mode marks a hazard with kudos in each segment that it lays, but "
                   "no segment of this world but the padding has one",
                   Content::kFolderName, scene));
    }
    return errors;
}
