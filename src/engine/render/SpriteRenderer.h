#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

/// A picture in the world, in its object's x-y plane. Of the material values it heeds the tint, alpha and arc.
class SpriteRenderer : public TriangleRenderer {
public:
    Bounds bounds() const override;
    void Draw(DrawList& list, const View& view) override;

    Resource<Sprite> sprite;  ///< None draws a plain rectangle if there is a size.
    Color color;
    Vec2 size;  ///< World units. A side of 0 keeps the sprite's shape; both 0 take a hundredth of its size.
    Vec2 pivot{0.5f};
    Blend blend = Blend::Alpha;
    bool facesCamera = false;
    AUTHORED(TriangleRenderer, sprite, color, size, pivot, blend, facesCamera)

private:
    Rect localRect() const;
};
