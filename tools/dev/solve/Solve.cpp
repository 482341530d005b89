/*
 * Finds touches that take the hero through each segment at its slowest and its fastest speed, and
 * keeps them in one file for each world. Solve loads the stored runs, replays those asked for,
 * searches where that does not get through, replays what it found and writes the file anew. The
 * search puts touches in front of the place where he failed, follows those that get him farther,
 * and at last drops the ones not needed. Each try plays the whole course from the start, so tries
 * are what costs time. FormatTouch and ParseTouch must agree, as Load reads what Save writes.
 */
#include "dev/solve/Solve.h"

#include <cctype>
#include <chrono>
#include <cmath>

#include "engine/base/Files.h"
#include "engine/base/Node.h"
#include "engine/content/Content.h"
#include "engine/runtime/Engine.h"

namespace {

// A finer grid finds tighter ways but costs more tries: with kWindow at 16, there are about 32
// places before one failure.
constexpr float kGrid = 0.5f;          ///< Touches are tried this far apart.
constexpr float kWindow = 16;          ///< How far before a failure a new touch is tried.
constexpr float kProgress = 0.5f;      ///< How much farther a try must get to be followed.
// Bounds how deep Deepen goes, as each level of it adds at least one touch.
constexpr size_t kMostTouches = 40;    ///< In one run.
constexpr float kSameSpeed = 0.0005f;  ///< Speeds closer than this are one.

/// What a finger can do at a place, by what usually helps first: a few touches, each from that place on.
using Move = std::vector<CourseTouch>;

// The place is counted from where the whole move begins; Deepen adds that to it.
CourseTouch Tap(float after = 0) {
    return {.at = after, .steps = 3};
}

const CourseTouch kDrop{.kind = CourseTouch::Kind::SwipeDown};
/// On foot: a full jump, a hop, jumps that glide on, a drop through the floor.
const std::vector<Move> kOnGround = {{{.steps = 18}}, {{.steps = 6}}, {{.steps = 45}}, {{.steps = 100}}, {kDrop}};
/// In the air, in the water or on a mount, where each tap is a glide, a stroke or a wing beat: one, or a few in a row.
const std::vector<Move> kInAir = {{{.steps = 45}}, {{.steps = 100}},       {kDrop}, {Tap()}, {{.steps = 18}},
                                  {Tap(), Tap(2)}, {Tap(), Tap(2), Tap(4)}};
// Offered only on segments that need a dash, since Run gives him none on the others.
const Move kDash{{.kind = CourseTouch::Kind::SwipeRight}};

// Rounds down on both sides of zero: 13.7 gives 13.5, and -0.2 gives -0.5. Places in the lead-in
// are negative.
float SnapToGrid(float x) {
    return std::floor(x / kGrid) * kGrid;
}

// 13.5 is first "13.50", then "13.5"; 20 is first "20.00", then "20." and at last "20". The point
// stops the loop, so the zeros of "100" stay.
std::string FormatNumber(float value) {
    std::string text = fmt::format("{:.2f}", value);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// One search at one speed. Tries and the best outcome add up in result, so an object is good for a
// single Run.
class CourseSearch {
public:
    CourseSearch(SegmentCourse& course, float speed, int maxTries)
        : course(course), speed(speed), maxTries(maxTries), canDash(course.needsDash()) {}

    SearchResult Run() {
        const CourseOutcome first = Try({});
        if (first.isCleared) {
            // A list that is there but empty: he gets through without a touch. No list at all
            // means that no way was found.
            result.touches.emplace();
        } else {
            std::vector<CourseTouch> touches;
            // When Deepen returns true, it has left the way it found in touches.
            if (Deepen(touches, first)) result.touches = Shorten(touches);
        }
        return result;
    }

private:
    CourseOutcome Try(const std::vector<CourseTouch>& touches) {
        ++result.tries;
        CourseOutcome outcome = course.Run(speed, touches);
        // Keeps the farthest try, not the last, for the report. One that clears replaces it even
        // if it got no farther.
        if (outcome.reached > result.best.reached || outcome.isCleared) result.best = outcome;
        return outcome;
    }

    /// Where a touch can come: after the last one, and not far before the failure.
    std::vector<float> Places(const std::vector<CourseTouch>& touches, const CourseOutcome& outcome) const {
        // On a ride that failed at 23.7 after an early last touch, the places go from 23.5 back to
        // 8, as 23.7 - 16 = 7.7 is the limit. That makes 32, the one nearest the failure first.
        float latest = outcome.reached;
        // On foot, what went wrong began where he last stood.
        if (course.kind() != CourseKind::Ride) {
            for (auto it = outcome.steps.rbegin(); it != outcome.steps.rend(); ++it) {
                if (it->isGrounded) {
                    // One unit past his last footing leaves room for a touch just after an edge.
                    // If he last stood at 20 and died at 26, the places start at 21.
                    latest = std::min(latest, it->x + 1);
                    break;
                }
            }
        }
        // Staying a grid step beyond the last touch keeps the list in rising order, which the
        // course relies on when it plays them one after another.
        const float earliest =
            std::max(touches.empty() ? outcome.steps.front().x : touches.back().at + kGrid, latest - kWindow);
        std::vector<float> places;
        for (float x = SnapToGrid(latest); x >= earliest; x -= kGrid) places.push_back(x);
        return places;
    }

    bool IsGroundedAt(const CourseOutcome& outcome, float x) const {
        for (const CourseOutcome::Step& step : outcome.steps) {
            // The first step at or beyond x answers for it. A place he never got to counts as in
            // the air.
            if (step.x >= x) return step.isGrounded;
        }
        return false;
    }

    /// Depth first: each touch that gets him farther is followed before the next is tried.
    bool Deepen(std::vector<CourseTouch>& touches, const CourseOutcome& outcome) {
        if (touches.size() >= kMostTouches) return false;
        for (const float at : Places(touches, outcome)) {
            // The footing is that of the run without the new touch, which is the same up to that
            // place. The list is copied, so that a dash can be added to it.
            std::vector<Move> moves =
                course.kind() != CourseKind::Ride && IsGroundedAt(outcome, at) ? kOnGround : kInAir;
            if (canDash) moves.push_back(kDash);
            for (const Move& move : moves) {
                // Once the tries are used up, each level of the recursion comes to this line or
                // runs out of moves, so the whole search ends.
                if (result.tries >= maxTries) return false;
                for (CourseTouch touch : move) {
                    // A move is written from zero: two taps at 0 and 2, tried at 13.5, become
                    // touches at 13.5 and 15.5.
                    touch.at += at;
                    touches.push_back(touch);
                }
                const CourseOutcome next = Try(touches);
                if (next.isCleared) return true;
                // A gain of half a unit or less is not followed, or touches that change next to
                // nothing would be piled on each other.
                if (next.reached > outcome.reached + kProgress && Deepen(touches, next)) return true;
                // A Deepen that returns false leaves touches as it got them, so it is enough to
                // cut off this move's own. On true they are left in, as they are the answer.
                touches.resize(touches.size() - move.size());
            }
        }
        return false;
    }

    /// Leaves out every touch that the run does not need.
    std::vector<CourseTouch> Shorten(std::vector<CourseTouch> touches) {
        // Goes from the last touch to the first, so that taking one out does not shift those still
        // to be looked at.
        for (size_t i = touches.size(); i-- > 0;) {
            std::vector<CourseTouch> fewer = touches;
            fewer.erase(fewer.begin() + static_cast<ptrdiff_t>(i));
            // Each touch is left out only if a run without it still clears. These runs do not go
            // through Try, so they are not in the count of tries.
            if (course.Run(speed, fewer).isCleared) touches = std::move(fewer);
        }
        return touches;
    }

    // Only referred to, so the course must outlive the search.
    SegmentCourse& course;
    float speed;
    int maxTries;
    bool canDash;
    SearchResult result;
};

}  // namespace

std::string FormatTouch(const CourseTouch& touch) {
    switch (touch.kind) {
        // A hold of 18 steps at 13.5 becomes "13.5 hold 18".
        case CourseTouch::Kind::Hold: return fmt::format("{} hold {}", FormatNumber(touch.at), touch.steps);
        case CourseTouch::Kind::SwipeDown: return fmt::format("{} swipe down", FormatNumber(touch.at));
        case CourseTouch::Kind::SwipeRight: return fmt::format("{} swipe right", FormatNumber(touch.at));
    }
    return {};
}

std::optional<CourseTouch> ParseTouch(std::string_view text, std::string& error) {
    std::vector<std::string> words;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find(' ', start), text.size());
        // Several spaces in a row give no empty words.
        if (end > start) words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    const auto number = [](const std::string& word) -> std::optional<double> {
        char* end = nullptr;
        const double value = std::strtod(word.c_str(), &end);
        // The whole word must be a number, so "18x" is refused. strtod also reads "inf" and "nan",
        // which the last check turns away.
        if (word.empty() || *end != 0 || !std::isfinite(value)) return std::nullopt;
        return value;
    };
    const std::optional<double> at = words.empty() ? std::nullopt : number(words[0]);
    // A bad or missing place becomes 0 for the moment; both branches below ask for at, so that 0
    // is never returned as a touch.
    CourseTouch touch{.at = static_cast<float>(at.value_or(0))};
    if (words.size() == 3 && at && words[1] == "hold") {
        const std::optional<double> steps = number(words[2]);
        // The range is checked on the double, because casting one that does not fit into an int is
        // undefined. 0, 18.5 and 3601 are all refused.
        if (steps && *steps >= 1 && *steps <= 60 * 60 && std::floor(*steps) == *steps) {
            touch.steps = static_cast<int>(*steps);
            return touch;
        }
        error = Format("\"{0}\": a hold lasts a whole number of steps, 1 or more", text);
        return std::nullopt;
    }
    if (words.size() == 3 && at && words[1] == "swipe" && (words[2] == "down" || words[2] == "right")) {
        touch.kind = words[2] == "down" ? CourseTouch::Kind::SwipeDown : CourseTouch::Kind::SwipeRight;
        return touch;
    }
    error = Format("\"{0}\" is not a touch such as \"13.5 hold 18\", \"20 swipe down\" or \"31 swipe right\"", text);
    return std::nullopt;
}

std::optional<WorldRuns> WorldRuns::Load(const std::filesystem::path& path) {
    WorldRuns runs;
    // No file yet means no runs yet. The empty result is kept for a file that is there but cannot
    // be used.
    if (!Files::Exists(path)) return runs;
    bool isGood = true;
    // Notes the problem and lets the loops go on, so that one load can report several mistakes.
    const auto fail = [&](const Node& node, std::string_view problem) {
        Log::Error("{0}: {1}", node.where(), problem);
        isGood = false;
    };
    try {
        const Node file = Node::LoadFile(path, path.string());
        if (!file.isNull() && !file.isMap()) fail(file, "the file maps segments to their runs");
        for (const Node::Entry& segment : file.isMap() ? file.entries() : std::span<const Node::Entry>()) {
            Segment& stored = runs.segments.emplace_back(Segment{.name = segment.key.text()});
            if (!segment.value.isMap()) {
                fail(segment.value, "a segment maps run speeds to lists of touches");
                continue;
            }
            for (const Node::Entry& run : segment.value.entries()) {
                StoredRun& storedRun = stored.runs.emplace_back(StoredRun{.where = run.key.where()});
                char* end = nullptr;
                storedRun.speed = std::strtof(run.key.text().c_str(), &end);
                // Text with no number in it reads as 0, and "nan" fails every comparison, so
                // asking for !(speed > 0) refuses both.
                if (*end != 0 || !(storedRun.speed > 0))
                    fail(run.key, Format("\"{0}\" is not a speed", run.key.text()));
                if (!run.value.isList()) {
                    fail(run.value, "a run is a list of touches, such as [13.5 hold 18]");
                    continue;
                }
                for (const Node& item : run.value.items()) {
                    std::string error;
                    if (const std::optional<CourseTouch> touch =
                            item.isScalar() ? ParseTouch(item.text(), error) : std::nullopt) {
                        storedRun.touches.push_back(*touch);
                    } else {
                        // ParseTouch fills in error whenever it fails, so an empty one means that
                        // the item was no scalar and was never parsed.
                        fail(item, error.empty() ? "a touch is a line of text" : error);
                    }
                }
            }
        }
    } catch (const ContentError& error) {
        Log::Error("{0}", error.what());
        return std::nullopt;
    }
    // One mistake spoils the whole file, so a caller never gets half of its runs.
    if (!isGood) return std::nullopt;
    return runs;
}

bool WorldRuns::Save(const std::filesystem::path& path, std::string_view world) const {
    std::string text = fmt::format(
        "# The touches that take a mortal hero through each plain, bonus and ride segment of the world \"{}\", at the\n"
        "# slowest and the fastest run speed that meets it. Each says where he is, in units from the segment's start,\n"
        "# when the finger comes down, and what it does. `zorvi-dev solve {}` writes this file; the tests replay it.\n",
        world, world);
    for (const Segment& segment : segments) {
        text += segment.name + ":\n";
        for (const StoredRun& run : segment.runs) {
            std::string touches;
            // Two touches at speed 8 make the line "  8: [13.5 hold 18, 20 swipe down]". A run
            // that needs no touch has an empty list.
            for (const CourseTouch& touch : run.touches) touches += (touches.empty() ? "" : ", ") + FormatTouch(touch);
            text += fmt::format("  {}: [{}]\n", FormatNumber(run.speed), touches);
        }
    }
    if (const Files::Result written = Files::Write(path, text); !written) {
        Log::Error("{0}", written.error);
        return false;
    }
    return true;
}

// Points into segments, so the result is good only until these are next changed.
const StoredRun* WorldRuns::Find(std::string_view segment, float speed) const {
    for (const Segment& stored : segments) {
        if (stored.name != segment) continue;
        for (const StoredRun& run : stored.runs) {
            // Speeds that went through text need not come back to the last bit, so they are
            // compared with some leeway.
            if (std::abs(run.speed - speed) < kSameSpeed) return &run;
        }
    }
    return nullptr;
}

void WorldRuns::Store(std::string_view segment, StoredRun run) {
    auto found = std::ranges::find(segments, segment, &Segment::name);
    // Adding may move the whole vector, so the iterator that insert returns is taken in place of
    // the old one.
    if (found == segments.end()) found = segments.insert(segments.end(), Segment{.name = std::string(segment)});
    // A run at the same speed is replaced, so that Find has only one to choose from.
    std::erase_if(found->runs,
                  [&](const StoredRun& stored) { return std::abs(stored.speed - run.speed) < kSameSpeed; });
    found->runs.push_back(std::move(run));
    std::ranges::sort(found->runs, {}, &StoredRun::speed);
}

std::vector<std::string> PendingWorlds() {
    std::vector<std::string> worlds;
    const Files::Contents file = Files::Read(Content::sourceFolder().parent_path() / "tests/play/pending-worlds.txt");
    // Without the file, no world counts as pending.
    if (!file) return worlds;
    for (size_t start = 0; start < file.bytes.size();) {
        const size_t end = std::min(file.bytes.find('\n', start), file.bytes.size());
        std::string line = file.bytes.substr(start, end - start);
        // Everything from "#" on goes first, then all spaces: "beach  # later" gives "beach", and
        // a line with only a remark gives nothing.
        line.erase(std::min(line.find('#'), line.size()));
        std::erase_if(line, [](unsigned char c) { return std::isspace(c); });
        if (!line.empty()) worlds.push_back(line);
        start = end + 1;
    }
    return worlds;
}

std::vector<WorldToClear> WorldsToClear(std::string_view onlyWorld) {
    std::string scratch = std::filesystem::temp_directory_path() / "zorvi-solve-XXXXXX";
    if (!mkdtemp(scratch.data())) Abort("cannot make the folder {0}", scratch);
    std::vector<WorldToClear> worlds;
    {
        // Listing the content takes a live engine. The block ends it before its folder is removed,
        // and before the caller makes a SegmentCourse, beside which no other engine may run.
        const Engine engine({.dataFolder = scratch});
        const std::vector<std::string> pending = PendingWorlds();
        for (const std::string& world : WorldsWithContent()) {
            if (!onlyWorld.empty() && world != onlyWorld) continue;
            const std::filesystem::path tests = Content::sourceFolder().parent_path() / "tests/play";
            worlds.push_back({world, SegmentsToClear(world), tests / "runs" / (world + ".yaml"),
                              std::ranges::find(pending, world) != pending.end()});
        }
        if (!onlyWorld.empty() && worlds.empty()) Log::Error("there is no world \"{0}\" with content", onlyWorld);
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return worlds;
}

std::vector<float> SpeedsToClear(const SegmentToClear& segment) {
    // From 8 to 8 gives one speed, from 8 to 12 gives both ends. What lies between them is not
    // tried.
    if (segment.fastest - segment.slowest < kSameSpeed) return {segment.slowest};
    return {segment.slowest, segment.fastest};
}

CourseOutcome Replay(std::string_view world, std::string_view segment, const StoredRun& run) {
    // A course made for this one run. If it cannot be built, the outcome is not cleared, so broken
    // content counts as a run that fails.
    SegmentCourse course(world, segment);
    return course.Run(run.speed, run.touches);
}

SearchResult SearchCourse(SegmentCourse& course, float speed, int maxTries) {
    return CourseSearch(course, speed, maxTries).Run();
}

bool Solve(const SolveOptions& options) {
    using Clock = std::chrono::steady_clock;
    const std::vector<WorldToClear> worlds = WorldsToClear(options.world);
    if (worlds.empty()) return false;
    bool isCleared = true;
    for (const WorldToClear& world : worlds) {
        const std::filesystem::path& path = world.runsFile;
        std::optional<WorldRuns> stored = WorldRuns::Load(path);
        // A file with mistakes ends the work here, before Save could write over it.
        if (!stored) return false;
        // Kept in the world's order, and without segments it no longer has.
        WorldRuns runs;
        for (const std::string& name : options.segments) {
            if (std::ranges::find(world.segments, name, &SegmentToClear::name) == world.segments.end())
                Log::Error("the world \"{0}\" has no plain, bonus or ride segment \"{1}\"", world.world, name);
        }
        for (const SegmentToClear& segment : world.segments) {
            const bool isAsked =
                options.segments.empty() || std::ranges::find(options.segments, segment.name) != options.segments.end();
            for (const float speed : SpeedsToClear(segment)) {
                const StoredRun* known = stored->Find(segment.name, speed);
                // A stored run that was not asked for is kept without a look. One that was asked
                // for is kept if it still clears, unless options.isAgain wants a new search in any
                // case.
                if (known && (!isAsked || (!options.isAgain && Replay(world.world, segment.name, *known).isCleared))) {
                    if (isAsked)
                        fmt::print("{} {} at {}: the stored run still gets through\n", world.world, segment.name,
                                   FormatNumber(speed));
                    runs.Store(segment.name, *known);
                    continue;
                }
                if (!isAsked) continue;
                const Clock::time_point start = Clock::now();
                SearchResult found;
                {
                    // The inner block destroys this course before Replay below makes one of its
                    // own, as two may not live at once.
                    SegmentCourse course(world.world, segment.name);
                    if (!course.isReady()) return false;
                    found = SearchCourse(course, speed);
                }
                const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
                const std::string label = fmt::format("{} {} at {}", world.world, segment.name, FormatNumber(speed));
                if (!found.touches) {
                    fmt::print("{}: no way through after {} tries ({:.1f} s); the farthest {}\n", label, found.tries,
                               seconds, found.best.end);
                    isCleared = false;
                    continue;
                }
                const StoredRun run{.speed = speed, .touches = *found.touches};
                // What is stored must clear from a fresh start, as the tests replay it.
                if (const CourseOutcome replayed = Replay(world.world, segment.name, run); !replayed.isCleared) {
                    fmt::print("{}: found a way in {} tries, but it does not replay: {}\n", label, found.tries,
                               replayed.end);
                    // Nothing is stored for this speed, and Solve will return false, but the other
                    // segments still get their turn.
                    isCleared = false;
                    continue;
                }
                fmt::print("{}: {} touches, found in {} tries ({:.1f} s)\n", label, run.touches.size(), found.tries,
                           seconds);
                runs.Store(segment.name, run);
            }
        }
        // Written once for each world, after its last segment, and also when some had no way
        // through, so that what was found is not lost.
        if (!runs.Save(path, world.world)) return false;
        fmt::print("{}: {}\n", world.world, path.string());
    }
    return isCleared;
}
