/*
 * Turns a share of time t into a share of progress for each ease. Eased answers the two ends, Step
 * and Linear itself, then finds a family and a form from the enumeration's order, so that order
 * must match kEaseFamilies.
 */
#include "engine/animation/Ease.h"

#include <algorithm>

#include "engine/base/Math.h"

namespace {

float BounceLanding(float t) {
    struct Hop {
        float end, top, height;
    };
    // In elevenths of the whole: each parabola meets 1 at both ends of its hop and dips by height
    // at top. The second, at time 4, gives 1 - 1/4 + 4/16 = 1.
    constexpr Hop kHops[] = {{4, 0, 1}, {8, 6, 1 / 4.0f}, {10, 9, 1 / 16.0f}, {11, 10.5f, 1 / 64.0f}};
    constexpr float kPull = 1 / 16.0f;

    const float time = t * kHops[3].end;
    for (const Hop& hop : kHops) {
        if (time < hop.end) return 1 - hop.height + kPull * (time - hop.top) * (time - hop.top);
    }
    return 1;
}

float ElasticSettling(float t, EaseShape shape) {
    // An amplitude below 1 would put 1 / amplitude outside what asin accepts.
    const float amplitude = std::max(shape.strength, 1.0f);
    return 1 + amplitude * std::exp2(-10 * t) * std::sin(2 * kPi * t / shape.period - std::asin(1 / amplitude));
}

/// The "in" form of each family, in the order of the enumeration; the other two forms are its mirror images.
constexpr float (*kEaseFamilies[])(float, EaseShape) = {
    [](float t, EaseShape) { return 1 - std::cos(t * kPi / 2); },
    [](float t, EaseShape) { return t * t; },
    [](float t, EaseShape) { return t * t * t; },
    [](float t, EaseShape) { return t * t * t * t; },
    [](float t, EaseShape) { return t * t * t * t * t; },
    [](float t, EaseShape) { return std::exp2(10 * (t - 1)); },
    [](float t, EaseShape) { return 1 - std::sqrt(1 - t * t); },
    [](float t, EaseShape shape) { return 1 - ElasticSettling(1 - t, shape); },
    [](float t, EaseShape shape) { return t * t * ((shape.strength + 1) * t - shape.strength); },
    [](float t, EaseShape) { return 1 - BounceLanding(1 - t); },
};

}  // namespace

float Eased(Ease ease, float t, EaseShape shape) {
    if (t >= 1) return 1;
    if (t <= 0 || ease == Ease::Step) return 0;
    if (ease == Ease::Linear) return t;

    // Each half covers half the way, so it must overshoot further to look the same.
    constexpr float kHalfOvershoot = 1.525f;
    // The shape is a copy, so the caller's stays as it was; 1.70158 becomes about 2.59.
    if (ease == Ease::InOutBack) shape.strength *= kHalfOvershoot;

    enum Form { In, Out, InOut, FormCount };
    // Three forms to a family: OutQuad is 4 places after InSine, and 4 / 3 = 1 picks the squares,
    // 4 % 3 = 1 picks Out.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto in = kEaseFamilies[index / FormCount];
    switch (index % FormCount) {
        case In: return in(t, shape);
        case Out: return 1 - in(1 - t, shape);
        default: return t < 0.5f ? in(2 * t, shape) / 2 : 1 - in(2 - 2 * t, shape) / 2;
    }
}
