/*
 * Paints the background from back to front: the gradient, then the stars, then the sun's disc.
 * Positions run from 0 to 1 across and up the picture until SkyVertex turns them into clip space.
 */
#include "engine/render/Sky.h"

REGISTER(Sky);

namespace {

constexpr int kSkyColumns = 20;
constexpr int kSkyRows = 12;
constexpr float kStarRadius = 0.004f;  ///< In picture heights.
constexpr float kLowestStar = 0.4f;

DrawVertex SkyVertex(Vec2 at, Color color) {
    return {.position = {at * 2.0f - 1.0f, 1}, .color = color};
}

/// Solid out to `core` times its radius.
void PaintSkyDisc(DrawList& list, Vec2 center, Vec2 radius, float core, int sides, Color color) {
    const auto rim = [&](int side, float share, Color tint) {
        const float angle = 2 * kPi * side / sides;
        return SkyVertex(center + Vec2(std::cos(angle), std::sin(angle)) * radius * share, tint);
    };
    const Color faded = color.WithAlpha(0);
    for (int side = 0; side < sides; ++side) {
        // Five points make a strip of three triangles: the solid wedge, then two that fade from
        // the core to the rim.
        const DrawVertex wedge[] = {SkyVertex(center, color), rim(side, core, color), rim(side + 1, core, color),
                                    rim(side, 1, faded), rim(side + 1, 1, faded)};
        list.AddStrip({}, wedge);
    }
}

}  // namespace

const Sky& Sky::standard() {
    static const Sky sky;
    return sky;
}

void Sky::Paint(DrawList& list, float aspect) const {
    PaintGradient(list, aspect);
    // Clip space is stretched to the picture, so horizontal radii are divided by the aspect to
    // keep discs round.
    const Vec2 round(1 / aspect, 1);
    for (int star = 1; star <= stars; ++star) {
        // The scatter depends only on the star's number, so stars stay put between frames.
        // scatter.y sets both height and alpha, which makes lower stars fainter.
        const Vec3 scatter = glm::fract(glm::sin(Vec3(12.9898f, 78.233f, 37.719f) * float(star)) * 437.585f);
        PaintSkyDisc(list, {scatter.x, Lerp(kLowestStar, 1, scatter.y)}, round * kStarRadius * (0.5f + scatter.z), 0.2f,
                     4, kWhite.WithAlpha(scatter.y));
    }
    if (disc > 0) PaintSkyDisc(list, sun, round * disc, 0.93f, 32, Lerp(sunColor, kWhite, 0.6f).WithAlpha(1));
}

Color Sky::ColorAt(Vec2 at, float aspect) const {
    if (colors.empty()) return kBlack;
    const int last = int(colors.size()) - 1;
    // With five colors, a height of 0.4 gives stop 2.4: four tenths of the way from colors[2] to
    // colors[3].
    const float stop = (1 - at.y) * last;
    const int upper = std::min(int(stop), last);
    const Color base = Lerp(colors[upper], colors[std::min(upper + 1, last)], stop - upper);
    // The falloff reaches about 0.37 at a distance of `glow` from the sun; the aspect turns widths
    // into picture heights.
    const float nearness = glow > 0 ? std::exp(-LengthSquared((at - sun) * Vec2(aspect, 1)) / (glow * glow)) : 0;
    return Lerp(base, sunColor, nearness * sunColor.a).WithAlpha(1);
}

void Sky::PaintGradient(DrawList& list, float aspect) const {
    std::array<DrawVertex, 2 * (kSkyColumns + 1)> strip;
    for (int row = 0; row <= kSkyRows; ++row) {
        for (int column = 0; column <= kSkyColumns; ++column) {
            const Vec2 at(float(column) / kSkyColumns, float(row) / kSkyRows);
            // The previous row moves to the even places and the new one takes the odd, so each
            // color is worked out once. Row 0 only fills the strip.
            strip[2 * column] = std::exchange(strip[2 * column + 1], SkyVertex(at, ColorAt(at, aspect)));
        }
        if (row > 0) list.AddStrip({.blend = Blend::Opaque}, strip);
    }
}
