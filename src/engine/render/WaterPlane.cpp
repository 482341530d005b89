/*
 * Builds a flat grid of water, finest around the object, and submits just the rows of it that a
 * view's depth range reaches. OnCreate makes the mesh and keeps the row lines that RowsInView
 * later turns into a range of indices. An endless sheet is really 400 units wide: Submit slides it
 * along x with the camera and shifts the wave phase to make up for it.
 */
#include "engine/render/WaterPlane.h"

#include <numbers>

#include "engine/render/RenderQueue.h"

REGISTER(WaterPlane);

namespace {

constexpr float kEndlessWaterWidth = 400;
constexpr float kWaterCell = 1.25f;
constexpr float kWaterCellGrowth = 0.08f;  ///< Per unit from the middle, where cells matter less.
constexpr float kFineWaterReach = 25;
constexpr float kWaveRoom = 2;  ///< How far the waves may carry the surface above or below its object.

/// From `from` to `to`, finest around 0.
std::vector<float> WaterGridLines(float from, float to, float cell) {
    std::vector<float> lines;
    // Up to 25 units out the step is one cell. At 45 units, with a cell of 1.25, it is 1.25 + 20 *
    // 0.08 = 2.85.
    for (float at = from; at < to; at += cell + std::max(std::abs(at) - kFineWaterReach, 0.0f) * kWaterCellGrowth) {
        lines.push_back(at);
    }
    // The end is added whatever the step, so the last cell may be narrower. If `from` is not below
    // `to`, this is the only line and there are no cells.
    lines.push_back(to);
    return lines;
}

std::shared_ptr<Mesh> MakeWaterGrid(std::span<const float> xs, std::span<const float> zs) {
    auto mesh = std::make_shared<Mesh>();
    for (const float z : zs) {
        for (const float x : xs) mesh->vertices.push_back({.position = {x, 0, z}, .normal = kUp});
    }
    const auto columns = uint32_t(xs.size());
    // Vertex i lies in column i % columns. Stopping a row early leaves out the last line, which
    // has no cells beyond it.
    for (uint32_t i = 0; i + columns < mesh->vertices.size(); ++i) {
        // A cell begun at the last column would join this row's end to the next row's start.
        if (i % columns == columns - 1) continue;
        // Six indices a cell, row after row: RowsInView depends on this order to draw a run of
        // rows as one range.
        mesh->indices.insert(mesh->indices.end(), {i, i + columns, i + columns + 1, i, i + columns + 1, i + 1});
    }
    mesh->Finish();
    return mesh;
}

Asset<Material> MakeRiverMaterial() {
    const auto material = std::make_shared<Material>();
    material->shader = Material::Shader::Water;
    material->doubleSided = true;
    material->values.baseTint = Color::Hex(0x0a88ac);
    material->values.color = Color::Hex(0x34acc0);
    material->values.fresnelColor = Color::Hex(0x34302c);
    material->values.fog = 0.6f;
    return Asset<Material>(material);
}

}  // namespace

float WaterPlane::across() const {
    return width > 0 ? width : kEndlessWaterWidth;
}

void WaterPlane::OnCreate() {
    const std::vector<float> xs = WaterGridLines(-across() / 2, across() / 2, kWaterCell);
    rowLines = WaterGridLines(nearZ, farZ, 5 * kWaterCell);
    // Must match the grid given to SetMesh: 3 lines across make 2 cells, so 12 indices a row.
    indicesPerRow = uint32_t(xs.size() - 1) * 6;
    SetMesh(MakeWaterGrid(xs, rowLines), {MakeRiverMaterial()});
}

std::optional<Mesh::Part> WaterPlane::RowsInView(const View& view, const Mat4& world) const {
    if (rowLines.empty()) return std::nullopt;
    // The lens's two cameras split the distance between them, and the river runs through both: each draws only the
    // rows of cells that reach into its own stretch.
    const Vec3 forward = view.forward();
    const float halfWidth = across() / 2;
    const auto depthRange = [&](float z) {
        float nearest = kInfinity, farthest = -kInfinity;
        // Depth changes evenly along the line and with height, so its extremes lie at these four
        // corners.
        for (const Vec3& corner : {Vec3(-halfWidth, -kWaveRoom, z), Vec3(halfWidth, -kWaveRoom, z),
                                   Vec3(-halfWidth, kWaveRoom, z), Vec3(halfWidth, kWaveRoom, z)}) {
            const float depth = Dot(Vec3(world * Vec4(corner, 1)) - view.position, forward);
            nearest = std::min(nearest, depth);
            farthest = std::max(farthest, depth);
        }
        return std::pair(nearest, farthest);
    };

    std::optional<uint32_t> first, last;
    // Each line closes one row and opens the next, so its range is worked out once and carried
    // over.
    auto [nearFrom, farFrom] = depthRange(rowLines.front());
    for (uint32_t row = 0; row + 1 < rowLines.size(); ++row) {
        const auto [nearTo, farTo] = depthRange(rowLines[row + 1]);
        // The row's depths, both edges taken together, must overlap the span from near to far
        // clip.
        const bool reaches = std::max(farFrom, farTo) >= view.nearClip && std::min(nearFrom, nearTo) <= view.farClip;
        if (reaches && !first) first = row;
        if (reaches) last = row;
        nearFrom = nearTo;
        farFrom = farTo;
    }
    if (!first) return std::nullopt;
    // With 12 indices a row, rows 2 to 4 start at index 24 and take 36.
    return Mesh::Part{*first * indicesPerRow, (*last - *first + 1) * indicesPerRow};
}

Bounds WaterPlane::bounds() const {
    constexpr float kTrackLength = 1e6f;
    Bounds box = MeshRenderer::bounds();
    // The drawn sheet follows the camera, so an endless one needs a box that reaches far beyond
    // the mesh. The height leaves room for the waves, which the flat mesh knows nothing of.
    box.extents += Vec3(width > 0 ? 0 : kTrackLength, kWaveRoom, 0);
    return box;
}

void WaterPlane::Submit(RenderQueue& queue, const Bounds& bounds) {
    Mat4 world = object().matrix();
    // Moving by whole cells puts the fine middle's vertices where others stood before, if the
    // object is not scaled. A camera 3 units along gives Round(2.4) * 1.25 = 2.5.
    const float shift = width > 0 ? 0 : Round((queue.view().position.x - world[3].x) / kWaterCell) * kWaterCell;
    world[3].x += shift;

    const std::optional<Mesh::Part> rows = RowsInView(queue.view(), world);
    if (!rows) return;

    // The sheet moves along with the camera, and its waves must not.
    MaterialValues& shifted = queue.NewValues() = ValuesOver(materialAt());
    // The slide times the waves' radians per unit, the ratio that UseWaterProgram hands the
    // shader. It is reduced to one turn in double, because a long slide would cost a float its
    // fine digits.
    shifted.timer += float(std::fmod(double(shift) * shifted.waves / shifted.wavesSpan, 2 * std::numbers::pi));
    queue.Add({.mesh = mesh().get(),
               .material = &materialAt(),
               .values = &shifted,
               .world = world,
               .order = order,
               .stretch = *rows},
              {world[3].x, bounds.center.y, bounds.center.z});
}
