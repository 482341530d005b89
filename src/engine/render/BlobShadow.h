#pragma once

#include "engine/render/Renderer.h"

/// A soft dark spot on the ground straight below its object, smaller and fainter the higher that is.
class BlobShadow : public TriangleRenderer {
public:
    BlobShadow() { order = -1; }

    Bounds bounds() const override;
    void Draw(DrawList& list, const View& view) override;

    float radius = 1.15f;
    Color color = Color::Hex(0x0a1e14, 0.4f);
    float reach = 14;  ///< The height at which it has faded away.
    LayerMask layers{Layer::Ground, Layer::GroundTraversable};
    AUTHORED(TriangleRenderer, radius, color, reach, layers)

private:
    bool HasGroundAt(Vec3 point) const;
};
