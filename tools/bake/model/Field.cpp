/*
 * Turns an ordered list of solids into one signed distance, folding them with a smooth minimum and
 * laying lattice noise over the result. Shares and extent walk the same list, so the order of
 * shapes affects form, colour and bounds alike.
 */
#include "bake/model/Field.h"

#include <utility>

namespace bake::model {
namespace {

/// From -1 to 1.
float LatticeValue(glm::ivec3 cell, int seed) {
    uint32_t bits = uint32_t(cell.x) * 0x8da6b343 ^ uint32_t(cell.y) * 0xd8163841 ^ uint32_t(cell.z) * 0xcb1ab31f ^
                    uint32_t(seed + 1) * 0x9e3779b9;
    bits = (bits ^ bits >> 16) * 0x7feb352d;
    bits = (bits ^ bits >> 15) * 0x846ca68b;
    return float((bits ^ bits >> 16) & 0xffff) / 0x8000 - 1;
}

float LatticeNoise(Vec3 point, int cellsPerPeriod, int seed) {
    const Vec3 floor = glm::floor(point), past = point - floor, ease = past * past * (3.0f - 2.0f * past);
    float sum = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::ivec3 far(corner & 1, corner >> 1 & 1, corner >> 2);
        glm::ivec3 cell = glm::ivec3(floor) + far;
        // The second remainder brings negative cells into range: with 4 cells, -1 becomes 3, so
        // the lattice repeats across zero too.
        if (cellsPerPeriod) cell.x = (cell.x % cellsPerPeriod + cellsPerPeriod) % cellsPerPeriod;
        const Vec3 weight = glm::mix(1.0f - ease, ease, glm::bvec3(far));
        sum += LatticeValue(cell, seed) * weight.x * weight.y * weight.z;
    }
    return sum;
}

float SmoothMin(float a, float b, float blend) {
    const float overlap = std::max(blend - std::abs(a - b), 0.0f);
    // The dip is deepest where a equals b, at a quarter of the blend: 0.2 lowers 0 and 0 to -0.05.
    // The test keeps a blend of 0 from dividing by zero.
    return std::min(a, b) - (overlap > 0 ? overlap * overlap / (4 * blend) : 0);
}

}  // namespace

float Bumps::At(Vec3 point) const {
    constexpr float kFineShare = 0.3f;
    if (amount == 0) return 0;
    // Rounds to whole cells so that the noise meets itself: a period of 10 with size 3 gives 3
    // cells, each 3.33 wide.
    const int cells = period > 0 ? std::max(int(period / size.x + 0.5f), 1) : 0;
    const Vec3 scaled = point / Vec3(cells ? period / float(cells) : size.x, size.y, size.z) + 0.37f;
    return amount * (LatticeNoise(scaled, cells, seed) + kFineShare * LatticeNoise(scaled * 2.0f, cells * 2, ~seed));
}

float Field::Distance(Vec3 point) const {
    float distance = kInfinity;
    bool isHollowed = hollow == 0;
    const auto hollowOut = [&] {
        // Runs once and leaves a wall inside the old surface: with hollow 0.2, a distance of -0.1
        // stays, while -0.3 becomes 0.1, which is outside.
        if (!std::exchange(isHollowed, true)) distance = std::abs(distance + hollow / 2) - hollow / 2;
    };
    for (const Shape& shape : shapes) {
        const float reach = BlendOf(shape);
        if (shape.effect == Shape::Effect::Add) {
            if (shape.extent.DistanceTo(point) > distance + reach) continue;
            distance = SmoothMin(distance, shape.Distance(point), reach);
        } else {
            // The wall must exist before the first cut or keep, or the opening would get a wall of
            // its own.
            hollowOut();
            distance =
                -SmoothMin(-distance, shape.Distance(point) * (shape.effect == Shape::Effect::Cut ? 1 : -1), reach);
        }
    }
    hollowOut();
    return distance + noise.At(point);
}

std::vector<float> Field::Shares(Vec3 point) const {
    if (shapes.size() == 1) return {1};
    std::vector<float> shares(shapes.size());
    float distance = kInfinity;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Shape& shape = shapes[i];
        const float reach = std::max(BlendOf(shape), 1e-5f), side = shape.effect == Shape::Effect::Add ? 1 : -1;
        const float own = shape.Distance(point) * (shape.effect == Shape::Effect::Keep ? -1 : 1);
        // At equal distances the new shape takes 0.5, and the shares before it are halved to make
        // room.
        float share = SmoothStep(0, 1, 0.5f + (side * distance - own) / (2 * reach));
        distance = side * SmoothMin(side * distance, own, reach);
        // A cutter without a colour takes nothing, so the face it opens keeps the colours of
        // earlier shapes.
        if (side < 0 && !shape.color) share = 0;
        for (size_t earlier = 0; earlier < i; ++earlier) shares[earlier] *= 1 - share;
        shares[i] = share;
    }
    return shares;
}

Extent Field::extent() const {
    Extent whole;
    for (const Shape& shape : shapes) {
        if (shape.effect == Shape::Effect::Add) whole.Add(shape.extent);
        if (shape.effect == Shape::Effect::Keep) {
            whole = {glm::max(whole.min, shape.extent.min), glm::min(whole.max, shape.extent.max)};
        }
    }
    return whole;
}

}  // namespace bake::model
