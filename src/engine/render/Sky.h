#pragma once

#include <vector>

#include "engine/content/Content.h"
#include "engine/render/DrawList.h"

/// What shows behind everything: a gradient with a sun and stars, fixed to the picture.
class Sky : public Record {
public:
    /// A clear day.
    static const Sky& standard();

    /// In clip space.
    void Paint(DrawList& list, float aspect) const;

    /// Evenly spaced from the top of the picture to its bottom.
    std::vector<Color> colors{Color::Hex(0x48a8ff), Color::Hex(0x8cd0f8), Color::Hex(0xcdeedd), Color::Hex(0xcdeedd),
                              Color::Hex(0xb4e6d2)};
    Vec2 sun{0.66f, 0.88f};  ///< From 0 to 1 across and up the picture.
    Color sunColor = Color::Hex(0xc8f8ff, 0.9f);
    float glow = 0.28f;  ///< Radii, in picture heights.
    float disc = 0;
    int stars = 0;
    AUTHORED(Record, colors, sun, sunColor, glow, disc, stars)

private:
    Color ColorAt(Vec2 at, float aspect) const;
    void PaintGradient(DrawList& list, float aspect) const;
};
