/*
 * Paints a texture, a sprite or a plain rectangle into the frame, cut down by the fill. Draw picks
 * the source, the texture first, then the override, then the sprite, and hands over to one of two
 * painters. DrawWhole makes one quad or a sector of it, and DrawSliced makes up to nine cells from
 * the cuts that SliceCuts works out for each axis.
 */
#include "engine/ui/Image.h"

REGISTER(Image);

namespace {

Rect PartOfRect(const Rect& whole, const Rect& part) {
    return {whole.x + whole.width * part.x, whole.y + whole.height * part.y, whole.width * part.width,
            whole.height * part.height};
}

/// The four cuts along one side of a sliced sprite, in the frame and in the texture.
struct SliceCuts {
    SliceCuts(float start, float length, float spriteLength, float low, float high, float scale) {
        // Borders longer than the side shrink until they meet: 20 and 20 on a side of 30 give a
        // scale of 0.75 and cuts at 0, 15, 15 and 30.
        if ((low + high) * scale > length) scale = length / (low + high);
        at = {start, start + low * scale, start + length - high * scale, start + length};
        uv = {0, low / spriteLength, 1 - high / spriteLength, 1};
    }

    std::array<float, 4> at, uv;
};

}  // namespace

// Neither field is in the AUTHORED list, so a clone gets them here.
void Image::OnCloned(const Component& original, const CloneMap&) {
    overrideSprite = static_cast<const Image&>(original).overrideSprite;
    texture = static_cast<const Image&>(original).texture;
}

void Image::Draw(const Pen& pen) {
    const Rect& rect = frame().syncedRect();
    // An empty frame stops here, before DrawWhole would divide by a plain rectangle's zero size.
    if (!(fill > 0) || rect.width <= 0 || rect.height <= 0) return;

    Brush brush{.texture = texture.get(), .look = grey ? Brush::Look::Grey : Brush::Look::Plain, .blend = blend};
    if (texture) return DrawWhole(pen, brush, Vec2(texture->size()));
    const Sprite* shown = overrideSprite ? overrideSprite.get() : sprite.get();
    if (!shown) return DrawWhole(pen, brush, rect.size());

    brush.texture = shown->texture.get();
    const Sprite::Border& border = shown->border;
    if (border.left + border.top + border.right + border.bottom > 0) return DrawSliced(pen, brush, *shown);
    DrawWhole(pen, brush, shown->size);
}

Rect Image::filledPart() const {
    const float share = Clamp01(fill);
    switch (fillMode) {
        case FillMode::Right: return {0, 0, share, 1};
        case FillMode::Left: return {1 - share, 0, share, 1};
        case FillMode::Up: return {0, 0, 1, share};
        case FillMode::Down: return {0, 1 - share, 1, share};
        default: return {0, 0, 1, 1};
    }
}

void Image::DrawWhole(const Pen& pen, Brush brush, Vec2 shape) const {
    Rect rect = frame().syncedRect();
    if (!stretch) {
        const Vec2 size = shape * std::min(rect.width / shape.x, rect.height / shape.y);
        rect = {rect.center().x - size.x / 2, rect.center().y - size.y / 2, size.x, size.y};
    }
    const Rect part = filledPart();
    const DrawList::Quad quad = pen.MakeQuad(PartOfRect(rect, part), part, pen.color);
    // Relies on the enum's order, with the straight modes before Clockwise; filledPart has already
    // cut the quad for those.
    if (fill >= 1 || fillMode < FillMode::Clockwise) return pen.Add(brush, quad);

    // AddSector goes past Pen::Add, which would have set the clip. A fill of 0.25 sweeps 90
    // degrees, or -90 anticlockwise.
    brush.clip = pen.clip;
    pen.list.AddSector(brush, quad, 0, fill * (fillMode == FillMode::Clockwise ? 360 : -360));
}

void Image::DrawSliced(const Pen& pen, const Brush& brush, const Sprite& shown) const {
    const Rect rect = PartOfRect(frame().syncedRect(), filledPart());
    const Sprite::Border& border = shown.border;
    // Corners stay round on a frame lower than the sprite's border, by shrinking both ways.
    const float height = frame().syncedRect().height;
    const float fit = border.top + border.bottom > 0 ? height / (border.top + border.bottom) : kInfinity;
    // With no top or bottom border, the sprite's height maps to the frame's and the ends scale
    // alike. Otherwise borders of 40 in all on a height of 20 hold the scale to 0.5.
    const float scale = fit == kInfinity ? height / shown.size.y : std::min(borderScale, fit);
    const SliceCuts x(rect.x, rect.width, shown.size.x, border.left, border.right, scale);
    const SliceCuts y(rect.y, rect.height, shown.size.y, border.bottom, border.top, scale);

    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect cell{x.at[column], y.at[row], x.at[column + 1] - x.at[column], y.at[row + 1] - y.at[row]};
            const Rect uv{x.uv[column], y.uv[row], x.uv[column + 1] - x.uv[column], y.uv[row + 1] - y.uv[row]};
            if (cell.width > 0 && cell.height > 0) pen.Add(brush, pen.MakeQuad(cell, uv, pen.color));
        }
    }
}
