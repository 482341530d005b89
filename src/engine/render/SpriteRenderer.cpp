/*
 * Draws a sprite as one tinted quad, with localRect giving the size and place that both the bounds
 * and the drawing start from.
 */
#include "engine/render/SpriteRenderer.h"

REGISTER(SpriteRenderer);

namespace {

constexpr float kSpritePixelsPerUnit = 100;

}  // namespace

Bounds SpriteRenderer::bounds() const {
    const Rect rect = localRect();
    // The quad may turn any way, so the box reaches a full diagonal in every direction, enough for
    // any pivot within the rectangle.
    if (facesCamera) return Bounds{{}, Vec3(Length(rect.size()))}.Transformed(object().matrix());
    return Bounds{{rect.center(), 0}, {rect.size() / 2.0f, 0}}.Transformed(object().matrix());
}

void SpriteRenderer::Draw(DrawList& list, const View& view) {
    const Color tint = color * values.baseTint.WithAlpha(values.opacity());
    if (tint.a <= 0) return;
    const Mat4 world =
        facesCamera ? PoseMatrix(object().position(), view.rotation, object().worldScale()) : object().matrix();
    DrawList::Quad quad = DrawList::MakeQuad(localRect(), {0, 0, 1, 1}, tint);
    for (DrawVertex& vertex : quad) vertex.position = world * Vec4(vertex.position, 1);
    list.AddSector({.texture = sprite ? sprite->texture.get() : nullptr, .blend = blend}, quad, 0, values.arc1);
}

Rect SpriteRenderer::localRect() const {
    Vec2 sides = size;
    if (sprite) {
        if (size == Vec2()) sides = sprite->size / kSpritePixelsPerUnit;
        // A 200 by 100 sprite with size (0, 3) becomes 3 * 200 / 100 = 6 units wide.
        if (sides.x == 0) sides.x = sides.y * sprite->size.x / sprite->size.y;
        if (sides.y == 0) sides.y = sides.x * sprite->size.y / sprite->size.x;
    }
    return {-pivot.x * sides.x, -pivot.y * sides.y, sides.x, sides.y};
}
