/*
 * Expands one recipe entry into the list of copies it stands for, each with a matrix, a shade and
 * its own substituted body. The pattern readers return matrices through MakePattern, and ReadSlots
 * multiplies the patterns together. ReadCopies wraps the entry's pose and random variation around
 * each slot, and mirror images are added last, so they repeat the variation of their originals.
 */
#include "bake/model/Placement.h"

#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "bake/model/Paths.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"

namespace bake::model {
namespace {

constexpr float kGoldenAngle = 137.50776f;
constexpr int kMostCopies = 2000;

using Pattern = std::vector<Mat4>;

Mat4 Placed(Vec3 position, Quat rotation = {}, float scale = 1) {
    return PoseMatrix(position, rotation, Vec3(scale));
}

/// `place` is given each copy's index and its share of the way from the first copy to the last.
template <class Place>
Pattern MakePattern(const Node& pattern, Place place) {
    const int count = (pattern.isScalar() ? pattern : pattern.Require("count")).AsInt();
    if (count < 0 || count > kMostCopies) pattern.Fail("the count must be from 0 to {0}", kMostCopies);
    const Vec2 scales = pattern["scale"].Or(Vec2(1));
    Pattern matrices;
    for (int i = 0; i < count; ++i) {
        // Five copies get t of 0, 0.25, 0.5, 0.75 and 1; a single copy gets 0 instead of dividing
        // by zero.
        const float t = float(i) / float(std::max(count - 1, 1));
        // The scale is applied innermost, so it resizes a copy without moving it.
        matrices.push_back(glm::scale(place(float(i), t, float(count)), Vec3(Lerp(scales.x, scales.y, t))));
    }
    return matrices;
}

void AllowPatternKeys(const Node& pattern, std::string_view name, std::initializer_list<std::string_view> keys) {
    // A pattern may be a bare count, which has no keys to check.
    if (!pattern.isScalar()) pattern.AllowKeys(name, keys);
}

Pattern ReadRow(const Node& row) {
    AllowPatternKeys(row, "repeat", {"count", "step", "turn", "scale"});
    return MakePattern(row, [&](float i, float, float) {
        // Copy 0 stays in place. The turn adds up from copy to copy but does not bend the row.
        return Placed(row["step"].Or(Vec3()) * i, Euler(ReadTurn(row["turn"]) * i));
    });
}

Pattern ReadRing(const Node& ring) {
    AllowPatternKeys(ring, "ring", {"count", "radius", "axis", "arc", "tilt", "scale"});
    const std::string axis = ring["axis"].Or("y");
    if (axis != "x" && axis != "y" && axis != "z") ring["axis"].Fail("expected x, y or z");
    const Vec3 pole = axis == "x" ? kRight : axis == "y" ? kUp : kForward;
    const Vec3 out = axis == "y" ? kRight : kUp;
    const Quat tilt = AngleAxis(ring["tilt"].Or(0.0f), axis == "z" ? kLeft : kBack);
    const Vec2 arc = ring["arc"].Or(Vec2());
    return MakePattern(ring, [&](float i, float t, float count) {
        // A full ring divides by the count so that the last copy does not land on the first: 4
        // copies stand at 0, 90, 180 and 270 degrees. An arc includes both ends: 3 copies over [0,
        // 90] stand at 0, 45 and 90.
        const Quat turn = AngleAxis(ring["arc"] ? Lerp(arc.x, arc.y, t) : 360 * i / count, pole);
        return Placed(turn * out * ring["radius"].Or(0.0f), turn * tilt);
    });
}

Pattern ReadSpiral(const Node& spiral) {
    AllowPatternKeys(spiral, "spiral", {"count", "tilt", "radius", "rise", "scale"});
    const Vec2 tilts = spiral["tilt"].Or(Vec2(10, 60));
    return MakePattern(spiral, [&](float i, float t, float) {
        const Quat turn = AngleAxis(kGoldenAngle * i, kUp);
        // The area of a disc grows with the square of its radius, so the root spreads copies
        // evenly: a quarter of the way through, they are already at half the radius.
        return Placed(turn * Vec3(spiral["radius"].Or(0.0f) * std::sqrt(t), spiral["rise"].Or(0.0f) * t, 0),
                      turn * AngleAxis(Lerp(tilts.x, tilts.y, t), kBack));
    });
}

Pattern ReadCover(const Node& cover) {
    cover.AllowKeys("cover", {"count", "ball", "tilt", "scale"});
    const Vec3 radii = cover.Require("ball").AsVec3();
    const Vec2 heights = glm::cos(cover["tilt"].Or(Vec2(0, 180)) * kDegToRad);
    return MakePattern(cover, [&](float i, float, float count) {
        // Equal steps in height cover equal areas of a sphere. The added 0.5 centres each copy in
        // its band: two copies over the default range have heights 0.5 and -0.5, so tilts of 60
        // and 120 degrees.
        const float tilt = std::acos(Lerp(heights.x, heights.y, (i + 0.5f) / count)) * kRadToDeg;
        const Quat turn = AngleAxis(kGoldenAngle * i, kUp) * AngleAxis(tilt, kBack);
        const Vec3 direction = turn * kUp;
        // Dividing by the radii gives the direction square to the ellipsoid's surface, which
        // differs from `direction` unless the ball is round. No radius may be 0.
        return Placed(direction * radii, FromToRotation(direction, direction / radii) * turn);
    });
}

Pattern ReadAlong(const Node& along) {
    constexpr int kSteps = 8;
    constexpr float kLookAhead = 0.01f;
    along.AllowKeys("along", {"count", "path", "follow", "twist", "scale"});
    const Path path = Spline(ReadPath(along.Require("path")), kSteps);
    return MakePattern(along, [&](float i, float t, float) {
        // PointAlong clamps its share, so at either end of the path this looks to one side only.
        const Vec3 ahead = PointAlong(path, t + kLookAhead) - PointAlong(path, t - kLookAhead);
        const Quat heading = along["follow"].Or(false) ? FromToRotation(kUp, ahead) : Quat();
        // The twist is applied before the heading, so each copy spins about its own up axis.
        return Placed(PointAlong(path, t), heading * AngleAxis(along["twist"].Or(0.0f) * i, kUp));
    });
}

// The order matters when an entry has several patterns: a ring with a spiral puts a whole spiral
// at each place of the ring.
constexpr std::pair<std::string_view, Pattern (*)(const Node&)> kPatternReaders[] = {
    {"ring", ReadRing},
    {"spiral", ReadSpiral},
    {"cover", ReadCover},
    {"along", ReadAlong},
};

// Tells a list of points, [[0, 0, 0], [1, 0, 0]], from a single position, [0, 1, 0].
bool IsPointList(const Node& at) {
    return at.isList() && at.size() > 0 && at[0].isList();
}

/// Where a copy goes before the entry's own pose is applied, and after.
struct Slot {
    Mat4 outer, inner;
};

std::vector<Slot> ReadSlots(const Node& entry) {
    // One slot to start with, so an entry without patterns still makes one copy.
    std::vector<Slot> slots(1);
    // Pairs every slot with every matrix: 3 points and a repeat of 4 make 12 slots. A pattern with
    // a count of 0 leaves none.
    const auto multiply = [&](const Pattern& pattern, Mat4 Slot::*side) {
        std::vector<Slot> product;
        for (const Slot& slot : slots) {
            for (const Mat4& matrix : pattern) product.emplace_back(slot).*side *= matrix;
        }
        if (product.size() > kMostCopies) entry.Fail("this makes more than {0} copies", kMostCopies);
        slots = product;
    };
    if (IsPointList(entry["at"])) {
        Pattern points;
        for (const Node& point : entry["at"].items()) {
            // Here the fourth number is a scale, 1 if missing.
            const Vec4 spot = point.size() == 4 ? point.AsVec4() : Vec4(point.AsVec3(), 1);
            points.push_back(Placed(spot, {}, spot.w));
        }
        multiply(points, &Slot::outer);
    }
    if (entry["repeat"]) multiply(ReadRow(entry["repeat"]), &Slot::outer);
    for (const auto& [key, read] : kPatternReaders) {
        if (entry[key]) multiply(read(entry[key]), &Slot::inner);
    }
    return slots;
}

void AddMirrorImages(std::vector<Copy>& copies, const Node& axes) {
    for (const char axis : axes.Or("")) {
        if (axis < 'x' || axis > 'z') axes.Fail("expected x, y, z or several, as in xz");
        Mat4 flip;
        flip[axis - 'x'][axis - 'x'] = -1;
        // Loops over a snapshot, since images are appended to the same list. Each axis doubles the
        // copies, so "xz" makes four of one.
        for (Copy image : std::vector(copies)) {
            // Multiplying from the left mirrors across the origin the copies are placed around,
            // not each copy's own.
            image.matrix = flip * image.matrix;
            image.isOtherSide ^= axis == 'z';
            copies.push_back(image);
        }
    }
}

Node Counters(const Node& entry, size_t index, size_t count) {
    const auto counter = [](std::string name, double value) {
        return Node::Entry{Node::Scalar(std::move(name)), Node::Scalar(Format("{0}", value))};
    };
    // A name of its own keeps an entry's index apart from the `i` of entries nested in it.
    if (entry["as"]) return Node::Map({counter(entry["as"].text(), double(index))});
    return Node::Map(
        {counter("i", double(index)), counter("t", double(index) / double(std::max<size_t>(count - 1, 1)))});
}

}  // namespace

Vec3 ReadTurn(const Node& turn) {
    return turn.isScalar() ? Vec3(0, 0, turn.AsFloat()) : turn.Or(Vec3());
}

Mat4 ReadPose(const Node& entry) {
    const Vec3 scale = entry["scale"].Or(Vec3(1));
    if (scale.x * scale.y * scale.z == 0) entry["scale"].Fail("a scale of 0 leaves nothing");
    Mat4 shear;
    // Raises y by the slope times x: with a slope of 0.5, a point at x = 2 goes up by 1.
    shear[0].y = entry["slope"].Or(0.0f);
    // ReadSlots has already used a list of points, so the pose itself stays at the origin.
    const Vec3 position = IsPointList(entry["at"]) ? Vec3() : entry["at"].Or(Vec3());
    return Placed(position) * shear * PoseMatrix({}, Euler(ReadTurn(entry["turn"])), scale);
}

std::vector<Copy> ReadCopies(const Node& entry, int seed) {
    const Node& vary = entry["vary"];
    vary.AllowKeys("vary", {"at", "turn", "scale", "shade"});
    Node body = entry;
    for (const std::string_view key : kPlacementKeys) body = body.Without(key);

    const std::vector<Slot> slots = ReadSlots(entry);
    // A repeat of 1 still counts, so that its expressions get their counters.
    const bool isCounted = slots.size() > 1 || entry["repeat"];
    RandomSource random(HashText(Format("{0} {1}", seed, slots.size())));
    const auto spread = [&](Vec3 reach) {
        // Braces fix the order of the three draws; as arguments in parentheses they could be
        // evaluated in any order.
        return Vec3{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)} * reach;
    };
    std::vector<Copy> copies;
    for (size_t i = 0; i < slots.size(); ++i) {
        const Node counters = isCounted ? Counters(entry, i, slots.size()) : Node();
        const Node own = entry.Substituted(counters);
        // Drawn before `when` is tested, so leaving out one copy does not change the variation of
        // those after it.
        const Vec3 shift = spread(vary["at"].Or(Vec3())), turn = spread(ReadTurn(vary["turn"]));
        const Vec3 factors = 1.0f + spread({vary["scale"].Or(0.0f), vary["shade"].Or(0.0f), 0});
        if (!own["when"].Or(true)) continue;

        // Rows and lists of points move the posed entry, each copy turning and growing about its own origin.
        Mat4 pose = ReadPose(own);
        // Takes the position out of the pose so that the pose cannot stretch or turn a row. At [5,
        // 0, 0] with scale 2 and a step of [1, 0, 0], copies stand at x = 5, 6, 7 and not 5, 7, 9.
        const Mat4 origin = Placed(Vec3(std::exchange(pose[3], Vec4(0, 0, 0, 1))) + shift);
        copies.push_back({body.Substituted(counters),
                          origin * slots[i].outer * pose * slots[i].inner * Placed({}, Euler(turn), factors.x), false,
                          factors.y});
    }
    AddMirrorImages(copies, entry["mirror"]);
    return copies;
}

}  // namespace bake::model
