/*
 * Separate helpers for numbers and vectors that do not call each other. The spring keeps no state
 * of its own: position and velocity belong to the caller, who passes them in again at each step.
 */
#include "foundation/MathUtils.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"

int TAUtils::RandomRange(int min, int max, int exclude) {
    constexpr int kMaxDraws = 11;
    for (int i = 0; i < kMaxDraws; ++i) {
        // Each unwanted value costs another draw, so the number of draws varies.
        if (const int drawn = Random::Range(min, max); drawn != exclude) return drawn;
    }
    Log::Warning("RandomRange: max tries reached");
    return exclude;
}

int TAUtils::Mod(int value, int divisor) {
    if (divisor == 0) return value;
    const int64_t wide = divisor;  // The sum below, and the smallest int over -1, overflow 32 bits.
    // The result takes the divisor's sign: -7 by 5 gives -2, then 3, while 7 by -5 gives -3.
    return static_cast<int>((value % wide + wide) % wide);
}

float TAUtils::LinearToDecibel(float linear) {
    constexpr float kSilence = -144;
    // The logarithm of 0 would be minus infinity. DecibelToLinear turns -144 into about 6e-8, not
    // back into 0.
    return linear == 0 ? kSilence : 20 * std::log10(linear);
}

float TAUtils::DecibelToLinear(float decibel) {
    return std::pow(10.0f, decibel / 20);
}

Vec3 CatmullRom::GetPoint(Vec3 start, Vec3 via, Vec3 end, float t) {
    // The clamp keeps t = 1 in the second segment, with u = 1; 0.75 gives segment 1 and u = 0.5.
    const int segment = Clamp(TruncateToInt(2 * t), 0, 1);
    const float u = 2 * t - segment;
    const Vec3 p1 = segment == 0 ? start : via;
    const Vec3 p2 = segment == 0 ? via : end;
    // Measured from p1: far along the track, the cubic of absolute positions would lose its fractions.
    const Vec3 before = start - p1, next = p2 - p1, after = end - p1;
    return p1 + 0.5f * ((next - before) * u + (2.0f * before + 4.0f * next - after) * (u * u) +
                        (after - before - 3.0f * next) * (u * u * u));
}

void Spring::Damper(Vec3 target, Vec3& position, Vec3& velocity, float tension, float friction, float mass) {
    velocity += (-friction * velocity - (position - target) * tension) / mass;
    // Moves by the velocity just updated. From rest at a distance of 10, the default settings give
    // a first step of 1.
    position += velocity;
}

Vec3 Vector3Extensions::Reject(Vec3 a, Vec3 b) {
    const float lengthSquared = Dot(b, b);
    return lengthSquared > 0 ? a - b * Dot(a, b) / lengthSquared : a;
}
