/*
 * Turns one entry of a `children` list into the nodes it stands for. The first key of kCopyRules
 * that the entry has chooses a function that works out a CopyPlace for each copy. Multiply then
 * fills the copy's number into the text, PlacedCopy adds the place to the authored pose, and
 * KeepIfWanted drops the copies whose condition says so. An entry without such a key only has its
 * conditions judged.
 */
#include "engine/base/Arithmetic.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/content/Description.h"

namespace {

/// Where one of the copies of an entry goes, relative to the entry's own pose.
struct CopyPlace {
    // The defaults of offset, scale and spin change nothing, and PlacedCopy writes no key for
    // them.
    Vec3 offset;
    float scale = 1;
    float spin = 0;
    size_t pick = 0;  ///< Which of a list of addresses it uses.
};

using CopyPlaces = std::vector<CopyPlace>;

int CopyCount(const Node& count) {
    constexpr int kMostCopies = 2000;
    // The small addition saves a count that arithmetic left just short: 2.99999 gives 3, while 2.9
    // still gives 2.
    const int value = FloorToInt(count.AsFloat() + 1e-4f);
    if (value < 0 || value > kMostCopies) count.Fail("a count lies between 0 and {0}", kMostCopies);
    return value;
}

// Runs from 0 at the first copy to 1 at the last: five copies get 0, 0.25, 0.5, 0.75 and 1. A lone
// copy gets the middle, which also avoids dividing by zero.
float CopyFraction(size_t index, size_t count) {
    return count > 1 ? static_cast<float>(index) / (count - 1) : 0.5f;
}

// `offsetOf` is given the index and the fraction. The pick is the index, so a list of addresses is
// used in turn.
CopyPlaces PlaceCopies(int count, auto&& offsetOf) {
    CopyPlaces places(count);
    for (int i = 0; i < count; ++i)
        places[i] = {.offset = offsetOf(i, CopyFraction(i, count)), .pick = static_cast<size_t>(i)};
    return places;
}

// The rule is a bare count or a map. A bare count has no step, so its copies all stay at the
// entry's own pose unless their text uses the number.
CopyPlaces PlaceRepeat(const Node& rule) {
    if (rule.isMap()) rule.AllowKeys("repeat", {"count", "step", "as"});
    const Vec3 step = rule["step"].Or(Vec3{});
    return PlaceCopies(CopyCount(rule.isMap() ? rule.Require("count") : rule),
                       [&](float i, float) { return step * i; });
}

// The height is added as a parabola that is zero at both ends and full in the middle: with height
// 2 and five copies it adds 0, 1.5, 2, 1.5 and 0. Without a height this is a straight line.
CopyPlaces PlaceArc(const Node& rule) {
    rule.AllowKeys("a line or arc", {"from", "to", "height", "count", "as"});
    const Vec3 from = rule.Require("from").AsVec3(), to = rule.Require("to").AsVec3();
    const float height = rule["height"].Or(0.0f);
    return PlaceCopies(CopyCount(rule.Require("count")),
                       [&](int, float t) { return Lerp(from, to, t) + kUp * (4 * height * t * (1 - t)); });
}

CopyPlaces PlaceRing(const Node& rule) {
    rule.AllowKeys("ring", {"radius", "count", "as"});
    const float radius = rule.Require("radius").AsFloat();
    const int count = CopyCount(rule.Require("count"));
    // Divides by the count and not by one less, so that the last copy does not land on the first:
    // four copies stand at 0, 90, 180 and 270 degrees.
    return PlaceCopies(count, [&](int i, float) { return Euler(0, 0, 360.0f * i / count) * kUp * radius; });
}

CopyPlaces PlaceGrid(const Node& rule) {
    rule.AllowKeys("grid", {"count", "step", "as"});
    const int columns = CopyCount(rule.Require("count")[0]), rows = CopyCount(rule["count"][1]);
    const Vec2 step = rule.Require("step").AsVec2();
    // Fills row by row: with 3 columns, copy 4 is in column 1 of row 1. With no columns there are
    // no copies, so the division by zero is never reached.
    return PlaceCopies(columns * rows, [&](int i, float) { return Vec3(step * Vec2(i % columns, i / columns), 0); });
}

CopyPlaces PlaceEach(const Node& rule) {
    return PlaceCopies(static_cast<int>(rule.items().size()), [&](size_t i, float) { return rule[i].AsVec3(); });
}

CopyPlaces PlaceScatter(const Node& rule) {
    rule.AllowKeys("scatter", {"from", "to", "count", "scale", "spin", "seed", "as"});
    const Vec3 from = rule.Require("from").AsVec3(), to = rule.Require("to").AsVec3();
    const Vec2 scale = rule["scale"].Or(Vec2(1));
    const float spin = rule["spin"].Or(0.0f);
    // The seed comes from the text of `seed` and the two corners, so an entry scatters the same
    // way on every load. Two entries with equal corners need different seeds to differ.
    RandomSource random(HashText(Format("{0} {1} {2}", rule["seed"].Or("0"), from, to)));

    CopyPlaces places(CopyCount(rule.Require("count")));
    for (size_t i = 0; i < places.size(); ++i) {
        // Each has its own stretch of x, so that there are neither clumps nor bare patches.
        const Vec3 where{(i + random.Range(0.15f, 0.85f)) / places.size(), random.Value(), random.Value()};
        // Braced lists are evaluated from left to right, which keeps the order of the random draws
        // fixed. The spin is shared between both directions: 90 gives -45 to 45.
        places[i] = {from + (to - from) * where, random.Range(scale.x, scale.y), random.Range(-0.5f, 0.5f) * spin,
                     random.Bits()};
    }
    return places;
}

// The order counts when an entry has several of these keys: the first one here is used, and the
// others stay in the copy as ordinary keys.
constexpr std::pair<std::string_view, CopyPlaces (*)(const Node&)> kCopyRules[] = {
    {"repeat", PlaceRepeat}, {"line", PlaceArc},  {"arc", PlaceArc},         {"ring", PlaceRing},
    {"grid", PlaceGrid},     {"each", PlaceEach}, {"scatter", PlaceScatter},
};

Node::Entry NumberEntry(std::string_view key, float number, const Node& origin) {
    return {Node::Scalar(std::string(key), origin), Node::Scalar(Format("{0}", number), origin)};
}

Node::Entry VectorEntry(std::string_view key, Vec3 vector, const Node& origin) {
    const auto part = [&](int axis) { return Node::Scalar(Format("{0}", vector[axis]), origin); };
    return {Node::Scalar(std::string(key), origin), Node::List({part(0), part(1), part(2)}, origin)};
}

// Only what the rule changes is written. A key written here would replace the one in the file that
// the copy uses, so a needless `scale` of 1 would undo the file's own.
Node PlacedCopy(const Node& copy, const CopyPlace& place) {
    std::vector<Node::Entry> changes;
    if (place.offset != Vec3{}) changes.push_back(VectorEntry("at", copy["at"].Or(Vec3{}) + place.offset, copy));
    if (place.scale != 1) changes.push_back(VectorEntry("scale", copy["scale"].Or(Vec3(1)) * place.scale, copy));
    if (place.spin != 0) {
        const Node& turn = copy["turn"];
        // A bare number is an angle about kForward. It is widened to three angles so that the spin
        // can be added to it.
        const Vec3 angles = turn.isScalar() ? kForward * turn.AsFloat() : turn.Or(Vec3{});
        changes.push_back(VectorEntry("turn", angles + kUp * place.spin, copy));
    }
    if (const Node& use = copy["use"]; use.isList() && use.size() > 0) {
        // With three addresses, copy 4 of a ring takes the second, since 4 % 3 is 1. A scatter
        // picks at random.
        changes.push_back({Node::Scalar("use", use), use[place.pick % use.size()]});
    }
    return copy.MergedWith(Node::Map(std::move(changes), copy));
}

bool ConditionHolds(const Node& condition) {
    if (!condition.isScalar()) return condition.size() > 0;
    const std::string& text = condition.text();
    // Arithmetic comes first, so "2 - 2" does not hold. Other text holds unless it is empty or
    // "false"; even "no" does.
    if (const auto number = EvaluateArithmetic(text)) return *number != 0;
    if (text.find('$') != text.npos) condition.Fail("\"{0}\" names no parameter of this file", text);
    return !text.empty() && text != "false";
}

void KeepIfWanted(const Node& child, std::vector<Node>& children) {
    // A missing condition does not hold. That is right for `unless`, but `if` must first be seen
    // to exist.
    if ((child["if"] && !ConditionHolds(child["if"])) || ConditionHolds(child["unless"])) return;
    children.push_back(child.Without("if").Without("unless"));
}

}  // namespace

std::vector<Node> Description::Multiply(const Node& entry) {
    if (!entry.isMap()) entry.Fail("a child is a map, such as {{use: level/crate, at: [4, 0]}}");
    std::vector<Node> children;
    for (const auto& [key, place] : kCopyRules) {
        const Node& rule = entry[key];
        if (!rule) continue;
        const CopyPlaces places = place(rule);
        for (size_t i = 0; i < places.size(); ++i) {
            // The numbers are filled into the whole entry, nested children included, so an inner
            // rule needs its own `as` to keep its number apart from the outer `i`. With `as` there
            // is no `t`.
            std::vector values{NumberEntry(rule["as"].Or("i"), i, rule)};
            if (!rule["as"]) values.push_back(NumberEntry("t", CopyFraction(i, places.size()), rule));
            // Substitution comes before PlacedCopy, which reads `at` as numbers, and before the
            // conditions, so that `if: $i - 2` drops just copy 2.
            KeepIfWanted(PlacedCopy(entry.Without(key).Substituted(Node::Map(std::move(values))), places[i]), children);
        }
        // Returns even when no copy is left, so a count of 0 gives no children.
        return children;
    }
    KeepIfWanted(entry, children);
    return children;
}
