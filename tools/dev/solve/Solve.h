#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dev/solve/Course.h"

/// The touches that take the hero through one segment at one run speed.
struct StoredRun {
    float speed = 1;
    std::vector<CourseTouch> touches;
    std::string where;  ///< "file:line", for messages.
};

/// One world's stored runs, by segment in the order the world lists them. On disk, a file per world:
///
///     p02-first-gap:
///       1: [13.5 hold 18]
///       1.7: [14 hold 18, 30 swipe down]
///     p01-stroll:
///       1: []
///
/// Each touch says where the hero is when the finger comes down, in units from the segment's start, and what it does:
/// `hold STEPS` keeps it down for that many physics steps; `swipe down` and `swipe right` are swipes.
struct WorldRuns {
    struct Segment {
        std::string name;
        std::vector<StoredRun> runs;
    };
    std::vector<Segment> segments;

    /// Every mistake of the file is logged with its line; nothing on failure. A missing file is an empty world.
    static std::optional<WorldRuns> Load(const std::filesystem::path& path);
    bool Save(const std::filesystem::path& path, std::string_view world) const;

    const StoredRun* Find(std::string_view segment, float speed) const;
    void Store(std::string_view segment, StoredRun run);
};

std::string FormatTouch(const CourseTouch& touch);
/// Nothing, and the error in `error`, when the text is not a touch.
std::optional<CourseTouch> ParseTouch(std::string_view text, std::string& error);

/// What a world's runs must cover. Opens an engine of its own, so call it while none runs.
struct WorldToClear {
    std::string world;
    std::vector<SegmentToClear> segments;
    std::filesystem::path runsFile;  ///< Where its runs are kept in the source tree.
    /// Listed in tests/play/pending-worlds.txt: still being built, so that a segment it cannot yet clear is reported
    /// but fails nothing.
    bool isPending = false;
};
std::vector<WorldToClear> WorldsToClear(std::string_view onlyWorld = {});

/// The worlds in tests/play/pending-worlds.txt, one a line. Needs a live engine.
std::vector<std::string> PendingWorlds();

/// The speeds at which a segment must be cleared: the slowest and, when it differs, the fastest.
std::vector<float> SpeedsToClear(const SegmentToClear& segment);

/// Plays the touches on a course built afresh, as a test replays them.
CourseOutcome Replay(std::string_view world, std::string_view segment, const StoredRun& run);

struct SearchResult {
    std::optional<std::vector<CourseTouch>> touches;  ///< Nothing when no way through was found.
    CourseOutcome best;                               ///< The try that got farthest.
    int tries = 0;
};

/// Looks for touches that take the hero through the course at that speed: each try plays from the start, and a new
/// touch is tried a little before wherever the farthest try failed, depth first. Deterministic.
SearchResult SearchCourse(SegmentCourse& course, float speed, int maxTries = 800);

struct SolveOptions {
    std::string world;
    std::vector<std::string> segments;  ///< Only these; all when empty.
    bool isAgain = false;               ///< Search again even where a stored run still clears.
};

/// Replays the stored runs of the world, searches for those that are missing or no longer clear, and stores what it
/// finds. False when some segment could not be cleared.
bool Solve(const SolveOptions& options);
