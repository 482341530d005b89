/*
 * Turns the authored maps of each MissionSet into records: objective templates, achievements,
 * missions and event days. A goal may be written in place or named; NameOrAddGoal gives an id in
 * both cases, and a goal written in place becomes a template under an id derived from its owner.
 * ReadGoal and ReadBranch call each other through it, so nested goals end up as a flat list linked
 * by ids. Names are not resolved while reading, so a goal may be named before it is defined.
 */
#include <algorithm>

#include "metagame/Shorthand.h"
#include "metagame/missions/MissionConfig.h"

/// Expands the short forms of a MissionSet into a MissionConfig's records.
class MissionReader {
public:
    explicit MissionReader(MissionConfig& config) : config(config) {}

    void Read(const MissionSet& set) {
        for (const auto& [id, goal] : set.objectives.entries()) AddGoal(id.text(), goal, {});
        for (const auto& [id, goal] : set.statistics.entries()) AddGoal(id.text(), goal, kStatistic);
        for (const auto& [id, goal] : set.achievements.entries()) AddAchievement(id, goal);
        for (const auto& [id, mission] : set.missions.entries()) AddMission(id.text(), mission);
        for (const auto& [id, event] : set.events.entries()) AddEvent(id.text(), event);
    }

private:
    using Type = Objective::Type;
    using View = Objective::ProgressViewType;

    /// What a goal takes from the place where it is written.
    struct Setting {
        // Without it the goal gets the IgnoreTutorial flag. A goal's own inTutorial option
        // overrides it, for its children as well.
        bool inTutorial;
        // Chooses the Continue view instead of Limit for a plain count.
        bool showsPastTarget;
        // Puts Run_Start among the goal's reset events.
        bool resetsEachRun;
        // Keeps a nested branch from getting the Sum view.
        bool isChild;
    };
    static constexpr Setting kStatistic{.inTutorial = true, .showsPastTarget = true};

    struct Branch {
        std::string_view key;
        Type type;
        ObjectiveEvent marker;
    };
    static constexpr Branch kBranches[] = {{"all", Type::Total, ObjectiveEvent::MultiObjective_All},
                                           {"any", Type::Total, ObjectiveEvent::MultiObjective_Any},
                                           {"chain", Type::Chain, ObjectiveEvent::MultiObjective_Chain}};

    /// The id of the template that the node names, or else of the one that it describes.
    std::string NameOrAddGoal(const std::string& id, const Node& node, Setting setting) {
        // A named template is used as it stands: the setting of this place has no effect on it.
        if (node.isScalar()) return node.text();
        AddGoal(id, node, setting);
        return id;
    }

    void AddGoal(const std::string& id, const Node& node, Setting setting) {
        // The id is claimed before the goal is read, so a nested goal cannot take it either.
        if (!config.sources.emplace(id, node).second) node.Fail("there is already an objective \"{0}\"", id);
        ObjectiveRules rules = ReadGoal(id, node, setting);
        // Reading comes first and adds nested goals on the way, so children stand before their
        // parent in the list.
        config.objectives.emplace_back(std::move(rules));
    }

    ObjectiveRules ReadGoal(const std::string& id, const Node& node, Setting setting) {
        if (node.entries().empty()) node.Fail("expected a goal, such as {{Pickup_Banana: 25}}");
        // The first entry says what is counted, and the rest are options. The order of writing
        // therefore matters: in {Pickup_Banana: 25, view: Limit} the subject is Pickup_Banana, and
        // with view first it would be taken for the subject.
        const auto& [subject, value] = node.entries().front();
        const Node options = node.Without(subject.text());
        setting.inTutorial = options["inTutorial"].Or(setting.inTutorial);

        ObjectiveRules rules{.objectiveId = id};
        // The first key tells the two kinds apart: all, any and chain have children, and any other
        // key is an event or "avoid".
        if (const auto branch = std::ranges::find(kBranches, subject.text(), &Branch::key);
            branch != std::end(kBranches)) {
            options.AllowKeys("a goal with children", {"need", "event", "resetOn", "flags", "view", "inTutorial"});
            ReadBranch(rules, *branch, node, setting);
        } else {
            options.AllowKeys("a goal", {"while", "resetOn", "flags", "view", "inTutorial"});
            ReadLeaf(rules, subject, value, setting);
        }

        // Only a goal without children can have conditions, as AllowKeys above does not list
        // "while" for a branch.
        for (const Node& condition : Shorthand::OneOrMany(options["while"])) {
            rules.conditions.push_back(condition.AsEnum<ObjectiveCondition>());
        }
        // Comes in addition to what resetOn lists, so an author cannot remove it by giving other
        // events.
        if (setting.resetsEachRun) rules.resetEvents.push_back(ObjectiveEvent::Run_Start);
        for (const Node& event : Shorthand::OneOrMany(options["resetOn"])) {
            rules.resetEvents.push_back(event.AsEnum<ObjectiveEvent>());
        }
        rules.flags = Shorthand::EnumOr(options["flags"], Objective::Flags::None);
        if (!setting.inTutorial) rules.flags |= Objective::Flags::IgnoreTutorial;
        // Last, so that a written view replaces the default chosen by ReadLeaf or ReadBranch.
        rules.viewProgress = Shorthand::EnumOr(options["view"], rules.viewProgress);
        return rules;
    }

    static void ReadLeaf(ObjectiveRules& rules, const Node& subject, const Node& value, Setting setting) {
        if (subject.text() == "avoid") {
            // Amount reads the value as an id with a number. The id is really the name of an event
            // here, so it goes back into a node to be parsed as one.
            const GameDataTransaction avoided = Shorthand::Amount(value);
            rules.type = Type::Not;
            rules.progressEvent = Node::Scalar(avoided.gameDataId, value).AsEnum<ObjectiveEvent>();
            rules.valueToReach = avoided.amount;
            rules.viewProgress = View::Ignore;
        } else {
            rules.type = Type::Single;
            rules.progressEvent = subject.AsEnum<ObjectiveEvent>();
            // For {Pickup_Banana: 25} the goal is a Single on Pickup_Banana with 25 to reach.
            rules.valueToReach = value.AsInt();
            rules.viewProgress = setting.showsPastTarget ? View::Continue : View::Limit;
        }
    }

    void ReadBranch(ObjectiveRules& rules, const Branch& branch, const Node& node, Setting setting) {
        // Children inherit the tutorial and target settings but not the reset on each run: that
        // event goes to the parent's template, and a child resets on what its own resetOn names.
        const Setting ofChildren{setting.inTutorial, setting.showsPastTarget, false, true};
        for (const Node& child : node[branch.key].items()) {
            // Numbers count from 1 and go by position, so a named child uses one up too. For a
            // goal M with a written, a named and another written child, the new ids are M.1 and
            // M.3.
            const std::string childId = Format("{0}.{1}", rules.objectiveId, rules.objectiveIds.size() + 1);
            rules.objectiveIds.push_back(NameOrAddGoal(childId, child, ofChildren));
        }
        const bool needsAll = branch.key != "any";
        rules.type = branch.type;
        // "all" and "chain" need as many as they have children; "any" needs one unless "need" says
        // otherwise.
        rules.valueToReach = needsAll ? static_cast<int>(rules.objectiveIds.size()) : node["need"].Or(1);
        // A written event wins; failing that, the presence of "need" selects MultiObjective_Count,
        // and otherwise the branch's own marker is used.
        rules.progressEvent =
            Shorthand::EnumOr(node["event"], node["need"] ? ObjectiveEvent::MultiObjective_Count : branch.marker);
        rules.viewProgress = needsAll && !setting.isChild ? View::Sum : View::Limit;
    }

    void AddAchievement(const Node& id, const Node& goal) {
        // Uses ReadGoal rather than AddGoal, so the achievement is not a template and no mission
        // can name it as its goal.
        ObjectiveRules rules = ReadGoal(id.text(), goal, kStatistic);
        if (rules.type != Type::Single) goal.Fail("an achievement counts a single event");
        config.achievements.emplace_back(id.AsEnum<AchievementGlobalId>(), std::move(rules));
    }

    static MissionReward ReadReward(const Node& node) {
        using Tier = MissionReward::RewardType;
        // Takes a bare tier such as Silver, and also a reward left out altogether, which becomes
        // Bronze.
        if (!node.isMap()) return MissionReward(Shorthand::EnumOr(node, Tier::Bronze));
        if (const Node& tier = node["kudos"]) {
            node.AllowKeys("a reward of kudos", {"kudos"});
            MissionReward reward(tier.AsEnum<Tier>());
            reward.type = MissionReward::Type::Kudos;
            return reward;
        }
        node.AllowKeys("a reward", {"pay", "tier", "skipCost"});
        MissionReward reward(Shorthand::EnumOr(node["tier"], Tier::Bronze));
        reward.type = MissionReward::Type::Fixed;
        reward.predeterminedReward = Shorthand::Amount(node.Require("pay"));
        // Optional: without it, skipping costs what the tier sets.
        if (node["skipCost"]) reward.predeterminedSkipCost = Shorthand::Amount(node["skipCost"]);
        if (reward.predeterminedReward.gameDataId == "Kudos") node.Fail("kudos are paid by tier: {{kudos: Silver}}");
        return reward;
    }

    void AddMission(const std::string& id, const Node& node) {
        node.AllowKeys("a mission", {"inOneRun", "overRuns", "reward", "level", "unlock", "term", "text"});
        const bool inOneRun = bool(node["inOneRun"]);
        // The two are equal when both are written or neither is, so one test refuses both
        // mistakes.
        if (inOneRun == bool(node["overRuns"])) node.Fail("a mission has its goal under either inOneRun or overRuns");
        if (config.GetMissionById(id)) node.Fail("there is already a mission \"{0}\"", id);

        // The reference stays valid below because reading the goal adds to the objectives, not to
        // the missions.
        Mission& mission = config.missions.emplace_back();
        mission.missionId = id;
        mission.missionType = inOneRun ? Mission::MissionType::In_One_Run : Mission::MissionType::Multi_Run;
        // A goal written here takes the mission's id, so that id must not belong to an objective
        // already.
        mission.objectiveId = NameOrAddGoal(id, node[inOneRun ? "inOneRun" : "overRuns"], {.resetsEachRun = inOneRun});
        // Without a term the id serves, and the description is looked up as "Mission/" followed by
        // the id.
        mission.locTerm = node["term"].Or(id.c_str());
        mission.debugDescription = node["text"].Or("");
        mission.level = Shorthand::EnumOr(node["level"], SceneId::None);
        mission.unlockStatId = Shorthand::EnumOr(node["unlock"], StatId::None);
        mission.authoredReward = ReadReward(node["reward"]);
        // Changes nothing if the goal was written in place: its node already stands under this id,
        // and emplace keeps the first.
        config.sources.emplace(id, node);
    }

    void AddEvent(const std::string& id, const Node& node) {
        node.AllowKeys("an event", {"title", "trophy", "icon", "days"});
        if (config.GetEventById(id)) node.Fail("there is already an event \"{0}\"", id);

        // AddDay appends to the event missions and not to the events, so this reference holds
        // through the loop.
        EventMissionsInfo& event = config.events.emplace_back();
        event.eventId = event.locTermTitle = id;
        event.debugTitle = node["title"].Or("");
        event.iconTrophy.Load(node["icon"], {});
        event.rewardTrophy->type = MissionReward::Type::Fixed;
        event.rewardTrophy->predeterminedReward = Shorthand::Amount(node.Require("trophy"));
        for (const Node& day : node.Require("days").items()) AddDay(event, day);
        config.sources.emplace(id, node);
    }

    void AddDay(EventMissionsInfo& event, const Node& node) {
        node.AllowKeys("a day", {"goal", "playlist", "reward", "text", "hint"});
        EventMission& day = config.eventMissions.emplace_back();
        day.eventId = event.eventId;
        // Read before the day's id is appended below, so the first day has index 0.
        day.index = static_cast<int>(event.eventMissionIds.size());
        // Replaces the part of the event's id up to the first hyphen: "EV-Spring" gives
        // "EM-Spring-D1" for the first day. Without a hyphen, npos + 1 wraps to 0 and the whole id
        // is used.
        day.missionId = Format("EM-{0}-D{1}", event.eventId.substr(event.eventId.find('-') + 1), day.index + 1);
        day.objectiveId = NameOrAddGoal(day.missionId, node.Require("goal"), {});
        day.debugDescription = node["text"].Or("");
        day.debugHint = node["hint"].Or("");
        if (node["playlist"]) day.playlist.Load(node["playlist"], {});
        event.eventMissionIds.push_back(day.missionId);
        // One reward for each id appended above, so both lists share the day's index.
        event.rewards.push_back(ReadReward(node["reward"]).Copy());
        config.sources.emplace(day.missionId, node);
    }

    MissionConfig& config;
};

void MissionConfig::OnLoaded(const LoadContext&) {
    MissionReader reader(*this);
    // All sets fill the same configuration, so ids must be unique across them, and the order of
    // the sets decides the order in which missions are given.
    for (const Asset<MissionSet>& set : sets) reader.Read(*set);
}
