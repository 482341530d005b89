/*
 * Derives all its random values from one 64-bit state that Bits() advances, so the same seed gives
 * the same results only if the calls also come in the same order.
 */
#include "engine/base/Random.h"

uint32_t RandomSource::Bits() {
    // SplitMix64: neighbouring seeds give unrelated streams.
    uint64_t mixed = state += 0x9e3779b97f4a7c15;
    mixed = (mixed ^ mixed >> 30) * 0xbf58476d1ce4e5b9;
    mixed = (mixed ^ mixed >> 27) * 0x94d049bb133111eb;
    return static_cast<uint32_t>((mixed ^ mixed >> 31) >> 32);
}

float RandomSource::Value() {
    // A float holds 24 bits exactly, so the largest draw divides to exactly 1.
    return static_cast<float>(Bits() >> 8) / 0xffffff;
}

int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    // Widening first keeps max - min from overflowing. The product's upper half then lies in 0 to
    // span - 1: with span 6, Bits() of 0x80000000 gives 3.
    const auto span = static_cast<uint64_t>(int64_t{max} - min);
    return static_cast<int>(min + static_cast<int64_t>(Bits() * span >> 32));
}

float RandomSource::Range(float min, float max) {
    return LerpUnclamped(min, max, Value());
}

Vec3 RandomSource::InsideUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    // Volume grows with the cube of the radius, so the cube root spreads points evenly instead of
    // crowding the centre.
    return direction * std::cbrt(Value());
}

Vec3 RandomSource::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2 * kPi);
    const float radius = std::sqrt(1 - z * z);
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

Quat RandomSource::Rotation() {
    const Quat aim = FromToRotation(kForward, OnUnitSphere());
    return aim * AngleAxis(Range(0.0f, 360.0f), kForward);
}

void Random::Seed(uint64_t seed) {
    play = RandomSource(seed);
    looks = RandomSource(~seed);
}
