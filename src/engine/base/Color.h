/*
 * Holds a colour as four floats with per-channel arithmetic, which treats alpha like the other
 * channels and does not clamp, so sums can leave 0..1.
 */
#pragma once

#include <cstdint>

#include "engine/base/Math.h"

/// A colour as it shows on screen, each channel in 0..1; white unless told otherwise.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// From 0xRRGGBB.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        // 0xFF8000 gives r = 255/255 = 1, g = 128/255, about 0.5, and b = 0.
        return {(rgb >> 16 & 255) / 255.0f, (rgb >> 8 & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vec3 rgb() const { return {r, g, b}; }
    Vec4 rgba() const { return {r, g, b, a}; }

    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

// A t outside 0..1 runs past the ends: from 0 to 1 with t = 1.5 gives 1.5.
constexpr Color LerpUnclamped(Color a, Color b, float t) {
    return a * (1 - t) + b * t;
}
constexpr Color Lerp(Color a, Color b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
