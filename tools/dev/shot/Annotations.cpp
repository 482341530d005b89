/*
 * Draws captions, a numbered grid and collider outlines into a draw list, in screen pixels over a
 * picture seen through a given view. World points go through the view to pixels first, so lines
 * and text keep their thickness and size at any distance. The grid and the colliders share one
 * line routine, and the grid numbers its lines with the caption routine.
 */
#include "dev/shot/Annotations.h"

#include "engine/base/Format.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Screen.h"
#include "engine/ui/text/Font.h"

namespace {

constexpr Color kCaptionOutline = Color::Hex(0x20242c);
constexpr float kCaptionOutlineEms = 0.11f;
constexpr float kGridCaptionSize = 14;
constexpr float kNarrowestGridCell = 28;  ///< Pixels.

Vec2 AnnotationPoint(const View& view, Vec3 world) {
    return Vec2(view.WorldToViewport(world)) * Vec2(Screen::size());
}

void DrawWorldLine(DrawList& list, const View& view, Vec3 from, Vec3 to, Color color) {
    const Vec2 a = AnnotationPoint(view, from), b = AnnotationPoint(view, to);
    // The offset is at right angles to the line and 0.8 pixels to either side, so the quad is 1.6
    // pixels wide.
    const Vec2 side = Normalized(Vec2(a.y - b.y, b.x - a.x)) * 0.8f;
    const auto corner = [&](Vec2 at) { return DrawVertex{.position = {at, 0}, .color = color}; };
    list.AddQuad({}, {corner(a - side), corner(a + side), corner(b + side), corner(b - side)});
}

/// Where a point of the picture meets z = 0.
Vec2 OnTrackPlane(const View& view, Vec2 viewport) {
    const Ray ray{view.position, Normalized(view.ViewportToWorld({viewport, 1}) - view.position)};
    float distance = 0;
    Plane{kBack}.Raycast(ray, distance);
    // The clamp keeps the point from landing behind the camera; at distance 0 it is the camera's
    // own position.
    return ray.At(std::max(distance, 0.0f));
}

Color ColliderColor(const Collider& collider) {
    // The layer is tested before the trigger flag, so a trigger on the traversable layer is still
    // cyan.
    if (collider.layer() == Layer::GroundTraversable) return Color::Hex(0x00ffff);
    if (collider.isTrigger()) return Color::Hex(0xffee00);
    return Color::Hex(collider.layer() == Layer::Ground ? 0x1030ff : 0xff1040);
}

std::vector<Vec3> ColliderOutline(const Collider& collider) {
    std::vector<Vec3> outline;
    const auto addLocal = [&](Vec2 point) {
        outline.push_back(collider.object().TransformPoint(collider.center() + Vec3(point, 0)));
    };
    if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        std::ranges::for_each(mesh->outline(), addLocal);
    } else if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        for (const Vec2& corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)}) {
            addLocal(corner * Vec2(box->size()) / 2.0f);
        }
    } else {
        // Other shapes are traced from outside: 24 points, 15 degrees apart on a circle well
        // beyond the bounds, are each pulled to the closest point of the collider.
        const Bounds bounds = collider.bounds();
        const Vec3 away = kRight * (4 * Length(bounds.extents));
        for (float angle = 0; angle < 360; angle += 15) {
            outline.push_back(collider.ClosestPoint(bounds.center + Euler(0, 0, angle) * away));
        }
    }
    return outline;
}

}  // namespace

void DrawCaption(DrawList& list, std::string_view text, Vec2 at, float size, float maxWidth) {
    float ems = 0;
    for (const char letter : text) ems += Font::Find(letter, true).advance;
    // A text of 10 ems in a room of 100 pixels can be at most size 10, so size 14 shrinks to 10.
    // Text that fits keeps its size.
    size = std::min(size, maxWidth / ems);

    // The whole outline goes down before any white, or a letter's outline would cover the edge of
    // the letter before it.
    for (const bool isOutline : {true, false}) {
        Vec2 pen = at;
        for (const char letter : text) {
            const Font::Glyph& glyph = Font::Find(letter, true);
            const Rect box{pen.x + glyph.box.x * size, pen.y + glyph.box.y * size, glyph.box.width * size,
                           glyph.box.height * size};
            // The pen moves before the empty box is skipped, so a space still takes its width.
            pen.x += glyph.advance * size;
            if (box.width <= 0) continue;
            DrawList::Quad quad = DrawList::MakeQuad(box, Font::Locate(glyph), isOutline ? kCaptionOutline : kWhite);
            for (DrawVertex& vertex : quad) vertex.edge = Font::EdgeAt(isOutline ? kCaptionOutlineEms : 0);
            list.AddQuad({.texture = &Font::atlas(), .look = Brush::Look::Text}, quad);
        }
    }
}

void DrawGrid(DrawList& list, const View& view) {
    const Vec2 low = OnTrackPlane(view, {0, 0}), high = OnTrackPlane(view, {1, 1});
    // A view that doesn't meet the plane in a proper rectangle gets no grid.
    if (!(high.x > low.x && high.y > low.y)) return;
    // The world width of the narrowest cell. With 20 units across 800 pixels it is 0.7, so the
    // step goes from 0.25 over 0.5 to 1 and stays there.
    const float smallest = (high.x - low.x) * kNarrowestGridCell / Screen::width();
    float step = 0.25f;
    for (const float coarser : {0.5f, 1.0f, 2.0f, 5.0f, 10.0f, 20.0f, 50.0f, 100.0f, 1000.0f}) {
        if (step < smallest) step = coarser;
    }

    for (const int axis : {0, 1}) {
        // Lines are counted in whole steps, so their numbers gather no rounding error; from -3.3
        // with step 1, the first is -3.
        for (int line = CeilToInt(low[axis] / step); line * step < high[axis]; ++line) {
            Vec3 from(low, 0), to(high, 0);
            from[axis] = to[axis] = line * step;
            DrawWorldLine(list, view, from, to, kBlack.WithAlpha(line == 0 ? 0.55f : 0.16f));
            // The number sits just beside the line's low end, and at least 2 pixels inside the
            // left and bottom edges.
            const Vec2 at = glm::max(AnnotationPoint(view, from) + 2.0f, 2.0f);
            DrawCaption(list, Format("{0}", line * step), at, kGridCaptionSize);
        }
    }
}

void DrawColliders(DrawList& list, const View& view) {
    for (const Collider* collider : Scene::FindComponents<Collider>()) {
        if (!collider->isActiveAndEnabled()) continue;
        const std::vector<Vec3> outline = ColliderOutline(*collider);
        for (size_t i = 0; i < outline.size(); ++i) {
            // The modulo joins the last point to the first and closes the outline.
            DrawWorldLine(list, view, outline[i], outline[(i + 1) % outline.size()], ColliderColor(*collider));
        }
    }
}
