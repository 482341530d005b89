#pragma once

#include "engine/render/DrawList.h"

/// Draws rectangles given in one object's own space.
struct Pen {
    DrawList& list;
    Mat4 toWorld;
    Color color;
    std::optional<Rect> clip;

    DrawList::Quad MakeQuad(const Rect& rect, const Rect& uv, Color quadColor) const;
    /// Leaves out a quad that is clipped away whole.
    void Add(Brush brush, const DrawList::Quad& quad) const;
    void Fill(const Rect& rect, Color fillColor) const { Add({}, MakeQuad(rect, {0, 0, 1, 1}, fillColor)); }
};
