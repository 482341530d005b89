/*
 * Reads curves from content and evaluates them. A key is reached either by an ease or, when it has
 * none, by a cubic shaped by the tangents at both ends. Smooth works those tangents out from
 * neighbouring keys before the curve is built. The keys must be in order of time, because Evaluate
 * finds its segment by binary search.
 */
#include "engine/animation/Curve.h"

#include <algorithm>

#include "engine/base/Node.h"

namespace {

float SlopeBetween(const Curve::Key& from, const Curve::Key& to) {
    return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0;
}

/// Flat at a peak or a rest; elsewhere the harmonic mean, which is gentle enough never to overshoot.
float TangentBetween(float slopeBefore, float slopeAfter) {
    // Slopes 1 and 3 give 1.5. A positive product also means that the sum below it cannot be zero.
    const float product = slopeBefore * slopeAfter;
    return product > 0 ? 2 * product / (slopeBefore + slopeAfter) : 0;
}

float ValueBetween(const Curve::Key& from, const Curve::Key& to, float time) {
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    // The ease belongs to the key being approached, and outranks any tangents.
    if (to.ease) return LerpUnclamped(from.value, to.value, Eased(*to.ease, t));
    // The factor t * (1 - t) is 0 at both ends, so tangents bend the path but never move a key.
    const float bend = t * (1 - t) * ((1 - t) * from.outTangent - t * to.inTangent);
    return SmoothStep(from.value, to.value, t) + span * bend;
}

Curve::Key ReadCurveKey(const Node& node, std::optional<Ease> usualEase) {
    if (!node.isList() || node.size() < 2 || node.size() > 4) {
        node.Fail("a key is [time, value], [time, value, ease] or [time, value, tangent in, tangent out]");
    }
    const std::span<const Node> parts = node.items();
    Curve::Key key{parts[0].AsFloat(), parts[1].AsFloat(), usualEase};
    if (parts.size() == 3) key.ease = parts[2].AsEnum<Ease>();
    // Clearing the usual ease is what lets the written tangents take effect.
    if (parts.size() == 4) key = {key.time, key.value, std::nullopt, parts[2].AsFloat(), parts[3].AsFloat()};
    return key;
}

std::vector<Curve::Key> ReadCurveKeys(const Node& list, std::optional<Ease> usualEase) {
    std::vector<Curve::Key> keys;
    // Bare values are spread evenly from 0 to 1: five of them lie 0.25 apart. A single value would
    // divide by zero without the lower bound.
    const float spacing = 1 / std::max(static_cast<float>(list.size()) - 1, 1.0f);
    for (const Node& item : list.items()) {
        if (list.items().front().isScalar()) {
            keys.push_back({static_cast<float>(keys.size()) * spacing, item.AsFloat(), usualEase});
            continue;
        }
        const Curve::Key key = ReadCurveKey(item, usualEase);
        // Equal times pass, and make a step: from that time on the later key counts.
        if (!keys.empty() && key.time < keys.back().time) item.Fail("keys must be in the order of their times");
        keys.push_back(key);
    }
    return keys;
}

Curve ReadCurve(const Node& node) {
    if (node.isScalar()) {
        const std::optional<Ease> ease = ParseEnum<Ease>(node.text());
        return ease ? Curve::FromEase(*ease) : Curve::Constant(node.AsFloat());
    }
    if (!node.isMap()) return Curve(ReadCurveKeys(node, Ease::Linear));

    node.AllowKeys("a curve", {"keys", "smooth", "wrap"});
    const Curve::Wrap wrap = node["wrap"] ? node["wrap"].AsEnum<Curve::Wrap>() : Curve::Wrap::Clamp;
    // No usual ease is given here, since one would hide the tangents that Smooth computes.
    if (node["smooth"].Or(false)) return Curve::Smooth(ReadCurveKeys(node.Require("keys"), std::nullopt), wrap);
    return Curve(ReadCurveKeys(node.Require("keys"), Ease::Linear), wrap);
}

}  // namespace

Curve::Curve(std::vector<Key> keys, Wrap wrap) : wrap(wrap) {
    // An empty list leaves the pointer null, which Evaluate reads as 0, so stored keys always have
    // a front and a back.
    if (!keys.empty()) keys_ = std::make_shared<const std::vector<Key>>(std::move(keys));
}

Curve Curve::Smooth(std::vector<Key> keys, Wrap wrap) {
    const size_t count = keys.size();
    for (size_t i = 1; i + 1 < count; ++i) {
        const float tangent = TangentBetween(SlopeBetween(keys[i - 1], keys[i]), SlopeBetween(keys[i], keys[i + 1]));
        keys[i].inTangent = keys[i].outTangent = tangent;
    }
    // The last key and the first meet at the seam of a loop, so both get the tangent between the
    // slopes on either side of it, and the motion passes without a kink.
    if (wrap == Wrap::Loop && count > 1) {
        keys.front().outTangent = keys.back().inTangent =
            TangentBetween(SlopeBetween(keys[count - 2], keys.back()), SlopeBetween(keys[0], keys[1]));
    }
    return Curve(std::move(keys), wrap);
}

float Curve::Evaluate(float time) const {
    if (!keys_) return 0;
    const std::vector<Key>& keys = *keys_;
    const float start = keys.front().time;
    const float span = keys.back().time - start;
    // With keys from 1 to 3, time 3.5 becomes 1.5 in a loop and 2.5 in a ping-pong. A span of 0
    // cannot be wrapped.
    if (span > 0 && wrap == Wrap::Loop) time = start + Repeat(time - start, span);
    if (span > 0 && wrap == Wrap::PingPong) time = start + PingPong(time - start, span);

    // The first key later than the time. The two checks below hold the end values outside the
    // keys, and ensure that a segment has a key on each side and a span above 0.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    return ValueBetween(next[-1], *next, time);
}

void Curve::Load(const Node& node, const LoadContext&) {
    *this = ReadCurve(node);
}
