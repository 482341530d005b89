#include "engine/render/WaterPlane.h"

#include <numbers>

#include "engine/render/RenderQueue.h"

REGISTER(WaterPlane);

namespace {

constexpr float kEndlessWaterWidth = 400;
constexpr float kWaterCell = 1.25f;
constexpr float kWaterCellGrowth = 0.08f;  ///< Per unit from the middle, where cells matter less.
constexpr float kFineWaterReach = 25;

/// From `from` to `to`, finest around 0.
std::vector<float> WaterGridLines(float from, float to, float cell) {
    std::vector<float> lines;
    for (float at = from; at < to; at += cell + std::max(std::abs(at) - kFineWaterReach, 0.0f) * kWaterCellGrowth) {
        lines.push_back(at);
    }
    lines.push_back(to);
    return lines;
}

std::shared_ptr<Mesh> MakeWaterGrid(float width, float nearZ, float farZ) {
    const std::vector<float> xs = WaterGridLines(-width / 2, width / 2, kWaterCell);
    const std::vector<float> zs = WaterGridLines(nearZ, farZ, 5 * kWaterCell);
    auto mesh = std::make_shared<Mesh>();
    for (const float z : zs) {
        for (const float x : xs) mesh->vertices.push_back({.position = {x, 0, z}, .normal = kUp});
    }
    const auto columns = uint32_t(xs.size());
    for (uint32_t i = 0; i + columns < mesh->vertices.size(); ++i) {
        if (i % columns == columns - 1) continue;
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

void WaterPlane::OnCreate() {
    SetMesh(MakeWaterGrid(width > 0 ? width : kEndlessWaterWidth, nearZ, farZ), {MakeRiverMaterial()});
}

Bounds WaterPlane::bounds() const {
    constexpr float kWaveRoom = 2;
    constexpr float kTrackLength = 1e6f;
    Bounds box = MeshRenderer::bounds();
    box.extents += Vec3(width > 0 ? 0 : kTrackLength, kWaveRoom, 0);
    return box;
}

void WaterPlane::Submit(RenderQueue& queue, const Bounds& bounds) {
    Mat4 world = object().matrix();
    const float shift = width > 0 ? 0 : Round((queue.view().position.x - world[3].x) / kWaterCell) * kWaterCell;
    world[3].x += shift;

    // The sheet moves along with the camera, and its waves must not.
    MaterialValues& shifted = queue.NewValues() = ValuesOver(materialAt());
    shifted.timer += float(std::fmod(double(shift) * shifted.waves / shifted.wavesSpan, 2 * std::numbers::pi));
    queue.Add({.mesh = mesh().get(), .material = &materialAt(), .values = &shifted, .world = world, .order = order},
              {world[3].x, bounds.center.y, bounds.center.z});
}
