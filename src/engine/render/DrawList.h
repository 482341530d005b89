#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Enum.h"
#include "engine/base/Math.h"

class Texture;

ENUM(Blend, Opaque, Alpha, Additive);

/// What a run of triangles is painted with.
struct Brush {
    enum class Look : uint8_t {
        Plain,
        Grey,
        /// The texture is a distance field in one channel, 0.5 on the contour and higher inside.
        Text,
    };

    const Texture* texture = nullptr;  ///< None is plain white. It must live until the frame is drawn.
    Look look = Look::Plain;
    Blend blend = Blend::Alpha;
    std::optional<Rect> clip;  ///< Screen pixels; for the overlay only.

    bool operator==(const Brush&) const = default;
};

struct DrawVertex {
    Vec3 position;
    Vec2 uv;
    Color color = Color(1, 1, 1, 1);
    /// Text only: the field's value at which the glyph ends. An outline is the same quad drawn first with less.
    float edge = 0.5f;
    float softness = 0;  ///< Text only: blurs the edge by this much of the field, beyond the one pixel it always has.
};

/// Triangles that are made anew every frame, drawn in order and from both sides: the UI in screen pixels, or
/// particles, trails, sprites and text in world units. Neighbours with equal brushes cost one draw.
class DrawList {
public:
    /// Bottom left, top left, top right, bottom right.
    using Quad = std::array<DrawVertex, 4>;

    struct Batch {
        Brush brush;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    static Quad MakeQuad(const Rect& rect, const Rect& uv, Color color);

    void AddQuad(const Brush& brush, const Quad& quad);
    /// The sector of the quad that starts `from` degrees clockwise of straight up and spans `sweep` degrees;
    /// a negative sweep goes the other way.
    void AddSector(const Brush& brush, const Quad& quad, float from, float sweep);
    /// A ribbon through pairs of vertices.
    void AddStrip(const Brush& brush, std::span<const DrawVertex> vertices);
    void AddTriangles(const Brush& brush, std::span<const DrawVertex> vertices, std::span<const uint32_t> indices);
    /// Keeps the memory.
    void Clear();

    std::span<const DrawVertex> vertices() const { return vertices_; }
    std::span<const uint32_t> indices() const { return indices_; }
    std::span<const Batch> batches() const { return batches_; }

private:
    uint32_t Append(const Brush& brush, std::span<const DrawVertex> vertices, size_t indexCount);

    std::vector<DrawVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
};
