/*
 * Loads colour keys and blends between neighbours; Load insists on rising times because Evaluate
 * searches by halves.
 */
#include "engine/animation/Gradient.h"

#include <algorithm>

#include "engine/base/Node.h"

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return kWhite;
    // The first key strictly later than time, so of two keys at one time the second wins and no
    // blend spans zero width.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().color;
    if (next == keys.end()) return keys.back().color;
    return Lerp(next[-1].color, next->color, InverseLerp(next[-1].time, next->time, time));
}

void Gradient::Load(const Node& node, const LoadContext&) {
    if (node.isScalar()) return Fill(node.AsColor());

    keys.clear();
    // Three colours land on 0, 0.5 and 1; a single one must not divide by zero.
    const float spacing = 1 / std::max(static_cast<float>(node.size()) - 1, 1.0f);
    for (const Node& item : node.items()) {
        const bool isTimed = item.isList() && item.size() == 2;
        const float time = isTimed ? item.items()[0].AsFloat() : static_cast<float>(keys.size()) * spacing;
        if (!keys.empty() && time < keys.back().time) item.Fail("keys must be in the order of their times");
        keys.push_back({time, isTimed ? item.items()[1].AsColor() : item.AsColor()});
    }
}
