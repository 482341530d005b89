#pragma once

#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace TAUtils {

/// A random integer in [min, max) other than `exclude`; gives up and returns that after eleven draws.
int RandomRange(int min, int max, int exclude);
/// Never negative for a positive divisor. A divisor of 0 leaves the value as it is.
int Mod(int value, int divisor);

/// Maps the range from1..to1 onto from2..to2, without clamping.
constexpr float Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

/// Silence is -144 dB.
float LinearToDecibel(float linear);
float DecibelToLinear(float decibel);

constexpr Color ChangeColorAlpha(Color color, float alpha) {
    return color.WithAlpha(alpha);
}

/// Clamps, and snaps a value that is nearly at a bound onto it.
constexpr float ClampNear(float value, float min, float max, float threshold = 0.001f) {
    if (value < min + threshold) return min;
    return value > max - threshold ? max : value;
}

}  // namespace TAUtils

namespace CatmullRom {

/// A smooth path that is at `start` for t = 0, at `via` for 0.5 and at `end` for 1.
Vec3 GetPoint(Vec3 start, Vec3 via, Vec3 end, float t);

}  // namespace CatmullRom

namespace Spring {

/// One fixed step of a damped spring toward `target`; the velocity is in units per step.
void Damper(Vec3 target, Vec3& position, Vec3& velocity, float tension = 10, float friction = 10, float mass = 100);

}  // namespace Spring

namespace Vector3Extensions {

/// The part of `a` at right angles to `b`.
Vec3 Reject(Vec3 a, Vec3 b);

}  // namespace Vector3Extensions
