#pragma once

#include "engine/animation/Curve.h"
#include "engine/animation/Gradient.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

/// A ribbon along the way that its object has come.
class Trail : public TriangleRenderer {
public:
    void Clear() { points.clear(); }
    /// Adds a point in the world at the head.
    void AddPoint(Vec3 position);
    int pointCount() const { return static_cast<int>(points.size()); }

    Bounds bounds() const override;
    void Draw(DrawList& list, const View& view) override;

    /// For the engine's frame.
    static void UpdateAll();

    float life = 0.5f;  ///< Seconds that a point lasts.
    float minVertexDistance = 0.3f;
    bool emitting = true;
    Curve width = Curve::Constant(0.5f);  ///< From the head, at 0, to the tail.
    Gradient color;                       ///< Likewise.
    Resource<Sprite> sprite;              ///< Stretched over the ribbon, its left edge at the head.
    Blend blend = Blend::Alpha;
    AUTHORED(TriangleRenderer, life, minVertexDistance, emitting, width, color, sprite, blend)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vec3 position;
        float birth;
    };

    void Follow();

    std::vector<Point> points;  ///< The oldest first.
};
