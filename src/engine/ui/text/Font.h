#pragma once

#include "engine/base/Math.h"

class Texture;

/// The game's typeface, Dosis, as distance fields that stay sharp at any size. Lengths are in ems.
namespace Font {

/// How far around a glyph its distance field reaches, and so the limit of outlines.
constexpr float kReach = 0.2f;
constexpr float kCapHeight = 0.72f;
constexpr float kLineHeight = 1.12f;

struct Glyph {
    float advance = 0;
    Rect box;  ///< From the pen on the baseline, with the reach around it. Empty for a space.

    unsigned index = 0;
    bool isBold = false;
    mutable Rect uv;  ///< Empty until it has been painted into the atlas.
};

/// A question mark stands in for what the typeface lacks. Glyphs live as long as the process.
const Glyph& Find(char32_t code, bool isBold);
/// Where the glyph is in the atlas, painting it on first use.
Rect Locate(const Glyph& glyph);
const Texture& atlas();

/// The field's value at this distance outside the contour.
constexpr float EdgeAt(float distance) {
    return 0.5f - 0.5f * Clamp(distance / kReach, -1, 0.92f);
}

}  // namespace Font
