/*
 * Places an object's flat rectangles in the world and passes them to the draw list. MakeQuad moves
 * the corners by the matrix, and Add tests them against the clip as they then stand.
 */
#include "engine/ui/Pen.h"

DrawList::Quad Pen::MakeQuad(const Rect& rect, const Rect& uv, Color quadColor) const {
    DrawList::Quad quad = DrawList::MakeQuad(rect, uv, quadColor);
    const Vec3 right(toWorld[0]), up(toWorld[1]), origin(toWorld[3]);
    for (DrawVertex& vertex : quad) vertex.position = origin + right * vertex.position.x + up * vertex.position.y;
    return quad;
}

void Pen::Add(Brush brush, const DrawList::Quad& quad) const {
    if (clip) {
        Vec2 min(kInfinity), max(-kInfinity);
        for (const DrawVertex& vertex : quad) {
            min = glm::min(min, Vec2(vertex.position));
            max = glm::max(max, Vec2(vertex.position));
        }
        // Compares the box around the quad, which may be turned; merely touching the clip's edge
        // counts as outside.
        if (max.x <= clip->x || max.y <= clip->y || min.x >= clip->max().x || min.y >= clip->max().y) return;
    }
    brush.clip = clip;
    list.AddQuad(brush, quad);
}
