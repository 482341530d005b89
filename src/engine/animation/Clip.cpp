/*
 * Turns a time into the values that a clip's tracks hold there. KeyTime maps a normalised time to
 * seconds, the unit in which a track reads its terms and combines them. All copies of a clip point
 * to the same constant data.
 */
#include "engine/animation/Clip.h"

#include "engine/animation/detail/ClipReader.h"
#include "engine/core/Time.h"

void ClipEvent::Load(const Node& node, const LoadContext& context) {
    if (node.isNull()) return;
    if (!node.isScalar()) return LoadStruct(*this, node, context);
    text = node.text();
    // Text that does not start with a number gives 0, so `bonus` sets only the text and `2` sets
    // both.
    number = std::strtof(text.c_str(), nullptr);
}

float Clip::Term::ValueAt(float time) const {
    time -= lag;
    const float cycles = time * frequency + phase;
    switch (cycle) {
        case Cycle::Wave: return keys.Evaluate(time) + amount * std::sin(2 * kPi * cycles);
        case Cycle::Hop: return keys.Evaluate(time) + amount * std::abs(std::sin(kPi * cycles));
        case Cycle::Spin: return keys.Evaluate(time) + amount * cycles;
        default: return keys.Evaluate(time);
    }
}

Vec4 Clip::Track::ValueAt(float time) const {
    constexpr float kFlattest = 0.05f;
    Vec4 sum(property == Property::Scale ? 1 : 0);
    for (const Term& term : terms) {
        const float value = term.ValueAt(time);
        if (term.keepsVolume) {
            // A stretch to 4 makes the other two axes 0.5, so the product stays 1. The floor keeps
            // zero and negative values out of the root.
            const float girth = 1 / std::sqrt(std::max(value, kFlattest));
            for (int axis = 0; axis < 3; ++axis) sum[axis] *= axis == term.axis ? value : girth;
        } else if (property == Property::Scale) {
            sum[term.axis] *= value;
        } else if (property == Property::Move || property == Property::Turn) {
            sum[term.axis] += value;
        } else {
            sum[term.axis] = value;
        }
    }
    return sum;
}

Clip::Clip() {
    // Equality compares pointers, so default clips are equal only because they share this
    // instance.
    static const auto nothing = std::make_shared<const Data>();
    data = nothing;
}

float Clip::length() const {
    return std::max(data->length, Time::kFixedStep);
}

float Clip::KeyTime(float normalizedTime) const {
    // At 1.25 a looping clip of 2 seconds reads 0.5, or 1.5 when reversed.
    const float share = data->loops ? normalizedTime - std::floor(normalizedTime) : Clamp01(normalizedTime);
    return (data->isReversed ? 1 - share : share) * length();
}

void Clip::Load(const Node& node, const LoadContext&) {
    *this = node.isNull() ? Clip() : ReadClip(node, node["poses"], {"poses"});
}
