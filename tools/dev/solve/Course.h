#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Math.h"

class LevelSegment;

/// What a finger does, at the moment the hero gets to a place on the segment.
struct CourseTouch {
    enum class Kind { Hold, SwipeDown, SwipeRight };

    float at = 0;  ///< Where he is, in units from the segment's start, when the finger comes down.
    Kind kind = Kind::Hold;
    int steps = 1;  ///< How long a hold stays down, in physics steps: 18 is a full jump, more glides.

    bool operator==(const CourseTouch&) const = default;
};

/// How a segment is met in a run: which kind it is decides what comes before and after it.
ENUM(CourseKind, Plain, Bonus, Ride);

/// How one try at a course ended.
struct CourseOutcome {
    bool isCleared = false;
    float reached = -kInfinity;  ///< The farthest he got, from the segment's start.
    std::string end;             ///< "cleared", or what stopped him, and where.

    /// Where he was at each step, and whether he stood on something: the places where a touch can change things.
    struct Step {
        float x;
        bool isGrounded;
    };
    std::vector<Step> steps;
};

/// One segment of a world, on the track as a run meets it, with the hero and the real physics: the world's padding
/// before and after a plain or bonus segment, and for a ride the pet to mount before it and the finish after it. Each
/// try builds the world afresh in an engine of its own, so that it is exactly what a replay sees; while a course lives
/// no other engine may run.
class SegmentCourse {
public:
    /// Logs an error, and leaves the course unusable, when the world or the segment is not there.
    SegmentCourse(std::string_view world, std::string_view segment);
    ~SegmentCourse();
    SegmentCourse(const SegmentCourse&) = delete;

    bool isReady() const { return isBuilt; }
    CourseKind kind() const { return _kind; }
    /// The segment needs a dash, so the track lays it only when he has one to spend.
    bool needsDash() const { return _needsDash; }

    /// Plays the touches at that run speed, until he is through the segment or has failed.
    CourseOutcome Run(float speed, std::span<const CourseTouch> touches);

private:
    struct World;

    std::string worldName, segmentName;
    bool isBuilt = false;
    CourseKind _kind = CourseKind::Plain;
    bool _needsDash = false;
    std::unique_ptr<World> world;  ///< For the next try.
};

/// The segments of a world that a run must be able to get through: every plain, bonus and ride segment, by name, in
/// the order the world lists them. Needs a live engine.
struct SegmentToClear {
    std::string name;
    CourseKind kind;
    /// The slowest and the fastest run speed at which the track can lay it; equal when only one can.
    float slowest, fastest;
};
std::vector<SegmentToClear> SegmentsToClear(std::string_view world);

/// The worlds whose content exists, by their lower-case names: "jungle", "beach", ...
std::vector<std::string> WorldsWithContent();
