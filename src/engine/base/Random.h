#pragma once

#include <cstdint>

#include "engine/base/Math.h"

/// A stream of random numbers that a seed repeats exactly, on any machine.
class RandomSource {
public:
    constexpr explicit RandomSource(uint64_t seed = 0) : state(seed) {}

    uint32_t Bits();
    /// 0 to 1, both included.
    float Value();
    /// Excludes `max`; an empty range gives `min`.
    int Range(int min, int max);
    /// Includes `max`.
    float Range(float min, float max);
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();
    Quat Rotation();

private:
    uint64_t state;
};

namespace Random {

/// For everything that can change how a run goes.
inline RandomSource play;
/// For sounds and decoration, so that they never change a run.
inline RandomSource looks;

inline float Value() {
    return play.Value();
}
inline int Range(int min, int max) {
    return play.Range(min, max);
}
inline float Range(float min, float max) {
    return play.Range(min, max);
}
inline Vec3 InsideUnitSphere() {
    return play.InsideUnitSphere();
}
inline Vec3 OnUnitSphere() {
    return play.OnUnitSphere();
}
inline Quat Rotation() {
    return play.Rotation();
}

void Seed(uint64_t seed);

}  // namespace Random
