/*
 * Collects triangles into shared vertex and index arrays, split into batches by brush. The shapes
 * all end in Append, which extends or opens a batch, stores the vertices and returns the index of
 * the first; the caller must then add exactly the number of indices it announced.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace {

/// The point of a quad at `at`, which runs from -1 to 1 on both axes.
DrawVertex PointOfQuad(const DrawList::Quad& quad, Vec2 at) {
    // Maps -1..1 to 0..1, then blends along the bottom and top edges and between them: (0, 0) is
    // the centre, (1, -1) the bottom right corner.
    const Vec2 t = at / 2.0f + 0.5f;
    const auto blend = [&](auto member) {
        return LerpUnclamped(LerpUnclamped(quad[0].*member, quad[3].*member, t.x),
                             LerpUnclamped(quad[1].*member, quad[2].*member, t.x), t.y);
    };
    return {blend(&DrawVertex::position), blend(&DrawVertex::uv), blend(&DrawVertex::color)};
}

DrawVertex RimOfQuad(const DrawList::Quad& quad, float degrees) {
    const Vec2 direction(std::sin(degrees * kDegToRad), std::cos(degrees * kDegToRad));
    // Dividing by the larger component pushes the direction out to the square's edge: 45 degrees
    // gives (1, 1).
    return PointOfQuad(quad, direction / std::max(std::abs(direction.x), std::abs(direction.y)));
}

}  // namespace

DrawList::Quad DrawList::MakeQuad(const Rect& rect, const Rect& uv, Color color) {
    const Vec2 low = rect.min(), high = rect.max();
    const Vec2 uvLow = uv.min(), uvHigh = uv.max();
    return {{{{low.x, low.y, 0}, uvLow, color},
             {{low.x, high.y, 0}, {uvLow.x, uvHigh.y}, color},
             {{high.x, high.y, 0}, uvHigh, color},
             {{high.x, low.y, 0}, {uvHigh.x, uvLow.y}, color}}};
}

void DrawList::AddQuad(const Brush& brush, const Quad& quad) {
    static constexpr uint32_t kQuadIndices[] = {0, 1, 2, 0, 2, 3};
    AddTriangles(brush, quad, kQuadIndices);
}

void DrawList::AddSector(const Brush& brush, const Quad& quad, float from, float sweep) {
    // Written as a negation so that NaN is turned away along with 0.
    if (!(std::abs(sweep) > 0)) return;
    if (std::abs(sweep) >= 360) return AddQuad(brush, quad);
    // A negative sweep becomes a positive one from its other end: from 0 by -90 runs from 270 to
    // 360.
    const float start = Repeat(from + std::min(sweep, 0.0f), 360);
    const float end = start + std::abs(sweep);

    // Seven suffice: the centre, both ends and at most four corners, as the sweep is below 360.
    // From 0 by 90 uses four, making two triangles.
    std::array<DrawVertex, 7> fan{PointOfQuad(quad, {}), RimOfQuad(quad, start)};
    uint32_t count = 2;
    for (float corner = 45; corner < end; corner += 90) {
        if (corner > start) fan[count++] = RimOfQuad(quad, corner);
    }
    fan[count++] = RimOfQuad(quad, end);

    const uint32_t first = Append(brush, std::span(fan).first(count), (count - 2) * 3);
    for (uint32_t i = 2; i < count; ++i) indices_.insert(indices_.end(), {first, first + i - 1, first + i});
}

void DrawList::AddStrip(const Brush& brush, std::span<const DrawVertex> vertices) {
    if (vertices.size() < 3) return;
    const uint32_t first = Append(brush, vertices, (vertices.size() - 2) * 3);
    // Each vertex after the second forms a triangle with the two before it, so the winding
    // alternates; both sides are drawn.
    for (uint32_t i = first; i + 2 < first + vertices.size(); ++i) indices_.insert(indices_.end(), {i, i + 1, i + 2});
}

void DrawList::AddTriangles(const Brush& brush, std::span<const DrawVertex> vertices,
                            std::span<const uint32_t> indices) {
    if (indices.empty()) return;
    const uint32_t first = Append(brush, vertices, indices.size());
    for (const uint32_t index : indices) indices_.push_back(first + index);
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

uint32_t DrawList::Append(const Brush& brush, std::span<const DrawVertex> vertices, size_t indexCount) {
    // Only the last batch is compared, which preserves the drawing order: brushes A, B, A make
    // three batches. The new batch starts at the current index count, so Append must run before
    // the caller adds its indices.
    if (batches_.empty() || batches_.back().brush != brush) batches_.push_back({brush, uint32_t(indices_.size())});
    batches_.back().indexCount += uint32_t(indexCount);
    const auto first = uint32_t(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    return first;
}
