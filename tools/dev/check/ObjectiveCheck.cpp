/*
 * Checks that the events counted by missions, event days and statistics can be reported by
 * something that play reaches. CheckObjectiveEvents drives it: names are gathered from code and
 * content, tied to the code that reports them, then narrowed to what is in play. The lines of the
 * mission files are held against those sets, and the parsed missions are checked world by world
 * and along the routes of event days. One `excused` set passes through these checks and gathers
 * the goals that fail but are listed as not yet in play. The list is compared with that set last,
 * when the checks have filled it.
 */
#include "dev/check/ObjectiveCheck.h"

#include "dev/check/GoalCheck.h"

#include <array>
#include <map>
#include <regex>
#include <sstream>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "foundation/ObjectiveEvent.h"
#include "game/SceneManager.h"
#include "level/entities/Checkpoint.h"
#include "level/generation/LevelSegment.h"
#include "level/generation/LevelSegmentLinked.h"
#include "level/pools/LevelObjectPooler.h"
#include "level/pools/LevelObjectStandin.h"
#include "metagame/Shorthand.h"

namespace {

/// Counted by objectives that nothing may ever report: the desktop game shows no advert to revive with.
constexpr std::string_view kNeverReported[] = {"UseReviveAdvert"};

// A word that is no event at all gives false, so callers can pass in whatever word they find.
bool IsEventName(std::string_view name) {
    const std::optional<ObjectiveEvent> event = ParseEnum<ObjectiveEvent>(name);
    // The lowest group steers the objective tree itself.
    return event && static_cast<int>(*event) >= static_cast<int>(ObjectiveEvent::Run_Start);
}

// The pattern needs a first group, which holds the bare name: a match on "Run_Start:" yields
// Run_Start. Matches that are not progress events, such as ordinary YAML keys, are dropped.
void CollectMatches(const std::string& text, const std::regex& pattern, std::set<std::string, std::less<>>& into) {
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator();
         ++match) {
        const std::string name = (*match)[1];
        if (IsEventName(name)) into.insert(name);
    }
}

/// The progress events that the text names as `ObjectiveEvent::Name`, and with `bare` as a plain word too.
void CollectEventNames(std::string_view text, bool bare, std::set<std::string, std::less<>>& into) {
    const auto collect = [&](std::string_view name) {
        if (IsEventName(name)) into.emplace(name);
    };
    ForEachWordAfter(text, "ObjectiveEvent::", collect);
    if (bare) ForEachCapitalWord(text, collect);
}

// With this declaration code can write an event without its prefix, so plain capital words have to
// be looked at too. Once found, it holds for the whole text passed in.
bool NamesEventsBare(std::string_view code) {
    return code.find("using enum ObjectiveEvent") != std::string_view::npos;
}

}  // namespace

// To name an event counts as reporting it here, whether or not the code or content that names it
// is ever placed. CheckObjectiveLines uses this broad set first and the narrower one of
// FindEventsReportedInPlay second.
std::set<std::string, std::less<>> FindReportedObjectiveEvents() {
    std::set<std::string, std::less<>> reported;
    for (const SourceFile& file : SourceFiles()) {
        // The enum's own header names the events by declaring them; reading it would make them
        // look reported.
        if (!file.path.ends_with("/ObjectiveEvent.h"))
            CollectEventNames(file.text, NamesEventsBare(file.text), reported);
    }
    std::error_code none;
    for (const auto& file : std::filesystem::recursive_directory_iterator(Content::sourceFolder(), none)) {
        const std::filesystem::path relative = file.path().lexically_relative(Content::sourceFolder());
        // Missions name the events they count, not ones they report, so reading them would let a
        // goal vouch for itself. The first part of the relative path is the top folder, so whole
        // subtrees are left out.
        if (!file.is_regular_file() || file.path().extension() != ".yaml" || relative.begin()->string() == "missions" ||
            relative.begin()->string() == "text") {
            continue;
        }
        ForEachCapitalWord(Files::Read(file).bytes, [&](std::string_view name) {
            if (IsEventName(name)) reported.emplace(name);
        });
    }
    return reported;
}

// Maps an event to the contexts of the code lines that name it. The callers compare a context with
// the names of component classes to tell whether that code can run.
std::map<std::string, NameSet, std::less<>> FindReportersInCode() {
    std::map<std::string, NameSet, std::less<>> reporters;
    std::string_view file;
    bool bare = false;
    ForEachLineOfCode(
        [&](std::string_view path, std::string_view text, std::string_view line, std::string_view context) {
            if (path.ends_with("/ObjectiveEvent.h")) return;
            // The lines of one file share its text, so a new data pointer means a new file, and
            // the search for bare names is done once per file instead of once per line.
            if (text.data() != file.data()) {
                file = text;
                bare = NamesEventsBare(text);
            }
            NameSet events;
            CollectEventNames(line, bare, events);
            for (const std::string& event : events) reporters[event].emplace(context);
        });
    return reporters;
}

// Begins with the events that play itself brings and adds those with at least one context that
// runs. If an event is named by two components and one of them is placed, the event is in play.
NameSet FindEventsReportedInPlay(const Reached& play, const NameSet& addedByCode,
                                 const std::map<std::string, NameSet, std::less<>>& reporters) {
    NameSet inPlay = play.events;
    const NameSet components = KindsOfComponents();
    // Code outside the components runs; a component's code runs where play places it, or one of its kin.
    const auto runs = [&](const std::string& context) {
        return !components.contains(context) || play.kinds.contains(context) || addedByCode.contains(context);
    };
    for (const auto& [event, contexts] : reporters) {
        if (std::ranges::any_of(contexts, runs)) inPlay.insert(event);
    }
    return inPlay;
}

namespace {

/// A world's segments by id, and what its pools hand out for each kind of stand-in.
struct World {
    // The pointers belong to the scene's prototype, not to this struct.
    std::map<int, const LevelSegment*> segments;
    std::array<std::string, LevelObjectPooler::kPoolCount> pooled;
};

World ReadWorld(SceneId sceneId) {
    World world;
    Object* scene = Content::Prototype(SceneManager::sceneInfos()[static_cast<size_t>(sceneId)].scenePath);
    // A scene that gives no prototype yields an empty world, in which no segment id is found.
    if (!scene) return world;
    for (const LevelSegment* segment : scene->GetComponentsInChildren<LevelSegment>(Search::IncludeInactive)) {
        // With a duplicate id, emplace keeps the first segment.
        world.segments.emplace(segment->segmentId, segment);
    }
    for (LevelObjectPooler* pooler : scene->GetComponentsInChildren<LevelObjectPooler>(Search::IncludeInactive)) {
        // The pool number is the position among the InstantiateData fields: the first fills slot
        // 0, the second slot 1. The field order must therefore agree with the numbers that pool()
        // returns. Other fields do not advance it, and those past the last slot are ignored.
        size_t pool = 0;
        for (const Field& field : pooler->fields()) {
            const auto* data = field.As<LevelObjectPooler::InstantiateData>();
            if (data && pool < world.pooled.size()) world.pooled[pool++] = data->levelObject.address();
        }
    }
    return world;
}

/// How many things in a segment report the event: entities whose class does, triggers that name it, and the pooled
/// entities that its stand-ins bring.
int CountReporters(const Object& root, const World& world, std::string_view event, const NameSet& classes) {
    int count = 0;
    for (Component* component : root.components()) {
        const NameSet kinds = KindsOf(*component);
        // KindsOf gives the component's kin as well, so a class derived from a reporting one
        // matches too.
        if (std::ranges::any_of(kinds, [&](const std::string& kind) { return classes.contains(kind); })) ++count;
        for (const Field& field : component->fields()) {
            if (const auto* named = field.As<ObjectiveEvent>(); named && EnumName(*named) == event) ++count;
        }
        const auto* placeholder = dynamic_cast<const LevelObjectPlaceholder*>(component);
        // The conditional makes a temporary string in both cases, and binding it to a const
        // reference keeps it alive to the end of the loop body.
        const std::string& pooled =
            placeholder ? world.pooled[static_cast<size_t>(placeholder->Standin().pool())] : std::string();
        if (Object* entity = pooled.empty() ? nullptr : Content::Prototype(pooled)) {
            count += CountReporters(*entity, world, event, classes);
        }
    }
    for (const Object* child : root.children()) count += CountReporters(*child, world, event, classes);
    return count;
}

}  // namespace

// Looks at missions tied to a world, by `level` or by a scene named in `while`, and tests each
// event they count against what that world or the boot reaches. This catches an event that is in
// play somewhere, but not where the mission counts it.
std::vector<std::string> FindGoalsOutOfTheirWorld(const std::map<std::string, NameSet, std::less<>>& reporters,
                                                  const NameSet& addedByCode, NameSet* excused,
                                                  const WorldsReached* walked) {
    std::vector<std::string> errors;
    const NameSet components = KindsOfComponents();
    // Walks the worlds only if the caller brought no result. The local object owns that walk, so
    // the reference below stays valid throughout the function.
    const WorldsReached walkedHere = walked ? WorldsReached{} : WalkEachWorld();
    const WorldsReached& each = walked ? *walked : walkedHere;
    const Reached& boot = each.boot;
    // The name must parse as a scene and that scene must have been walked, since neither lookup is
    // checked here. The loop below filters the names before it calls this.
    const auto world = [&](const std::string& name) -> const Reached& {
        const std::optional<SceneId> sceneId = ParseEnum<SceneId>(name);
        return each.worlds.find(SceneManager::sceneInfos()[static_cast<size_t>(*sceneId)].scenePath)->second;
    };
    const auto reportedIn = [&](const std::string& event, const Reached& where) {
        // What the boot reaches counts as present in every world.
        if (where.events.contains(event) || boot.events.contains(event)) return true;
        const auto found = reporters.find(event);
        // The rule of FindEventsReportedInPlay, narrowed to one world: code outside the components
        // counts everywhere, a component's code where it is placed or added by code.
        return found != reporters.end() && std::ranges::any_of(found->second, [&](const std::string& context) {
                   return !components.contains(context) || where.kinds.contains(context) ||
                          boot.kinds.contains(context) || addedByCode.contains(context);
               });
    };
    for (const std::string& address : Content::List("missions/")) {
        const Node& missions = Content::Document(address)["MissionSet"]["missions"];
        for (const auto& [id, mission] : missions.entries()) {
            // If a mission has both, `inOneRun` is the one that is read.
            const Node& goal = mission["inOneRun"] ? mission["inOneRun"] : mission["overRuns"];
            NameSet levels;
            if (mission["level"]) levels.insert(mission["level"].text());
            // A goal that is not a map has no conditions, so an empty span takes their place. A
            // world named by both `level` and `while` enters the set once.
            for (const Node& condition : goal.isMap() ? Shorthand::OneOrMany(goal["while"]) : std::span<const Node>{}) {
                if (condition.isScalar() && ParseEnum<SceneId>(condition.text())) levels.insert(condition.text());
            }
            for (const std::string& level : levels) {
                if (!ParseEnum<SceneId>(level) || *ParseEnum<SceneId>(level) == SceneId::None) continue;
                for (const auto& [key, value] : goal.isMap() ? goal.entries() : std::span<const Node::Entry>{}) {
                    // Keys such as `while` are not events and are skipped here.
                    if (!IsEventName(key.text()) || reportedIn(key.text(), world(level))) continue;
                    // Asked only after the event was found missing, so a goal is excused only if
                    // it would otherwise be an error.
                    if (IsNotYetInPlay(Unplaced::Kind::Goal, id.text())) {
                        if (excused) excused->insert(id.text());
                        continue;
                    }
                    errors.push_back(Format("{0}: {1} counts {2} in {3}, but nothing placed in {3} reports it",
                                            key.where(), id.text(), key.text(), level));
                }
            }
        }
    }
    return errors;
}

// Follows the playlist of each event day from segment to segment, adds up what reports the counted
// event, and compares the sum with the day's target. Days with no playlist, or whose goal is not a
// single count, are left out.
std::vector<std::string> FindShortRoutes(const std::map<std::string, NameSet, std::less<>>& reporters,
                                         NameSet* excused) {
    std::vector<std::string> errors;
    NameSet entities;  // The kinds of what stands on the track.
    for (const std::string_view name : Types::Names()) {
        // An instance of each type is made just to learn whether it is a LevelObject and what its
        // kinds are.
        const std::unique_ptr<Authored> made = Types::Create(name);
        if (dynamic_cast<LevelObject*>(made.get())) entities.merge(KindsOf(*made));
    }
    // The shared bases came in with the merge and must go out again. Left in, they would let code
    // in the context of a base class such as Component pass for a track entity's, and
    // CountReporters would then match every component of that kind.
    entities.erase("LevelObject");
    entities.erase("Component");
    entities.erase("Authored");
    entities.erase("Referent");
    std::map<SceneId, World> worlds;
    // A world is read on first use and kept. Adding to a std::map moves no element, so references
    // handed out earlier stay valid.
    const auto world = [&](SceneId sceneId) -> const World& {
        if (!worlds.contains(sceneId)) worlds.emplace(sceneId, ReadWorld(sceneId));
        return worlds.at(sceneId);
    };
    const Node& set = Content::Document("missions/events")["MissionSet"];
    for (const auto& [id, event] : set["events"].entries()) {
        int day = 0;
        for (const Node& entry : event["days"].items()) {
            ++day;
            const Node& goal = entry["goal"];
            if (!goal.isMap() || goal.size() != 1 || !entry["playlist"]) continue;
            const std::string counted = goal.entries()[0].key.text();
            const auto found = reporters.find(counted);
            // Only what entities on the track report can be counted along a route; the hero's own moves and the
            // run's distance cannot.
            if (found == reporters.end() || std::ranges::any_of(found->second, [&](const std::string& context) {
                    return !entities.contains(context);
                })) {
                continue;
            }
            // CheckObjectiveLines builds the same form, "EVENT-... day 2", so one entry in the
            // list of what is not yet in play serves both checks.
            const std::string name = Format("{0} day {1}", id.text(), day);
            const auto* playlist =
                dynamic_cast<const LevelSegmentPlaylist*>(&Content::RequireRecord(Content::Address(entry["playlist"])));
            if (!playlist) continue;
            SceneId sceneId = SceneId::Level_Jungle;  // Every run starts in the Jungle.
            int laid = 0;
            for (const int segmentId : playlist->entries) {
                const auto segment = world(sceneId).segments.find(segmentId);
                // An id that the current world lacks lays nothing, and the route goes on with the
                // next.
                if (segment == world(sceneId).segments.end()) continue;
                // The walk stops before the segment with the finish is counted, so what stands in
                // that segment adds nothing.
                if (segment->second->GetComponentInChildren<EventFinish>(Search::IncludeInactive)) break;
                laid += CountReporters(segment->second->object(), world(sceneId), counted, found->second);
                if (segment->second->teleportTarget != SceneId::None) sceneId = segment->second->teleportTarget;
            }
            const int target = goal.entries()[0].value.AsInt();
            // With a target of 10 and segments that lay 4 and 3 before the finish, 7 is too few,
            // so the day is excused or reported. A day with enough is not excused even if listed.
            if (laid < target && IsNotYetInPlay(Unplaced::Kind::Goal, name)) {
                if (excused) excused->insert(name);
            } else if (laid < target) {
                errors.push_back(
                    Format("{0}: {1} asks for {2} {3}, but its route lays only {4} that report it before "
                           "the finish",
                           goal.where(), name, target, counted, laid));
            }
        }
    }
    return errors;
}

// Reads the YAML as plain lines, not as a document, and keeps track of the goal that a line
// belongs to by its indentation. That depends on the layout of the mission files.
void CheckObjectiveLines(std::string_view text, std::string_view fileName,
                         const std::set<std::string, std::less<>>& reported, const NameSet* inPlay, NameSet* excused) {
    // Takes a capitalised word right before a colon, underscores included; IsEventName then sorts
    // out the keys that are not events.
    const std::regex counted(R"(\b([A-Z][A-Za-z0-9]*(?:_[A-Za-z0-9]+)*)\s*:)");
    // The first choice takes ids with hyphens, which \w+ alone could not match up to the colon;
    // the second takes plain ids.
    const std::regex goalId(R"(^\s*([A-Z][A-Za-z0-9]*-[A-Za-z0-9-]+|\w+)\s*:)");
    std::istringstream lines{std::string(text)};
    std::string goal;  // The mission, event day or statistic that the line is part of.
    std::string event;
    int day = 0;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // Drops what follows a '#', so an event named in a comment is not counted. Without one,
        // find gives npos and substr keeps the whole line.
        const std::string code = line.substr(0, line.find('#'));
        std::smatch match;
        // The entries of a set stand four deep: a mission, an event, a statistic.
        if (code.find_first_not_of(' ') == 4 && std::regex_search(code, match, goalId)) {
            goal = match[1];
            // Emptied for other goals, so that their lines never advance the day count.
            event = goal.starts_with("EVENT-") ? goal : "";
            day = 0;
        }
        // Each day is expected to open with "- {goal:" on its line; the second such line under an
        // event makes the goal "EVENT-... day 2". This comes before the names are checked, so an
        // event on the same line belongs to the new day.
        if (!event.empty() && code.find("- {goal:") != std::string::npos) goal = Format("{0} day {1}", event, ++day);
        std::set<std::string, std::less<>> names;
        CollectMatches(code, counted, names);
        for (const std::string& name : names) {
            if (std::ranges::find(kNeverReported, name) != std::end(kNeverReported)) continue;
            // An event that nothing names is an error even for a goal listed as not yet in play;
            // only the check of placement below can be excused. With a null `inPlay` that second
            // check is left out.
            if (!reported.contains(name)) {
                Log::Error("{0}:{1}: {2} is counted, but nothing in the game reports it", fileName, number, name);
            } else if (inPlay && !inPlay->contains(name)) {
                if (IsNotYetInPlay(Unplaced::Kind::Goal, goal)) {
                    if (excused) excused->insert(goal);
                    continue;
                }
                Log::Error("{0}:{1}: {2} is counted, but nothing placed in play reports it", fileName, number, name);
            }
        }
    }
}
void CheckObjectiveEvents(const Reached& play, const WorldsReached* walked) {
    const std::set<std::string, std::less<>> reported = FindReportedObjectiveEvents();
    const auto reporters = FindReportersInCode();
    const NameSet inPlay = FindEventsReportedInPlay(play, ComponentsAddedByCode(), reporters);
    // Shared by the checks that follow, each of which adds the listed goals that it lets off.
    NameSet excused;
    std::error_code none;
    // Reads the folder itself, not its subfolders; with the error code, a folder that cannot be
    // opened gives no files instead of an exception.
    for (const auto& file : std::filesystem::directory_iterator(Content::sourceFolder() / "missions", none)) {
        if (file.path().extension() != ".yaml") continue;
        CheckObjectiveLines(Files::Read(file).bytes, "missions/" + file.path().filename().string(), reported, &inPlay,
                            &excused);
    }
    // A ContentError ends the checks inside this block and is logged as an error itself.
    try {
        for (const std::string& error : FindShortRoutes(reporters, &excused)) Log::Error("{0}", error);
        for (const std::string& error :
             FindGoalsOutOfTheirWorld(reporters, ComponentsAddedByCode(), &excused, walked)) {
            Log::Error("{0}", error);
        }
        for (const std::string& error :
             FindGoalsThatCannotBeMet(reporters, ComponentsAddedByCode(), &excused, walked)) {
            Log::Error("{0}", error);
        }
        for (const std::string& error : FindWorldsWithoutChampionMarks()) Log::Error("{0}", error);
    } catch (const ContentError& error) {
        Log::Error("{0}", error.what());
    }
    // Must follow the checks, since a listed goal counts as still out of play only if one of them
    // had to excuse it.
    for (const Unplaced& entry : NotYetInPlay()) {
        if (entry.kind == Unplaced::Kind::Goal && !excused.contains(entry.name)) {
            Log::Error("{0} can be reached now: take it off the list of what is not yet in play", entry.name);
        }
    }
}
