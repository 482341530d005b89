#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

/// A sprite or a plain rectangle. A sprite with a border is nine-sliced; any other keeps its shape inside the frame.
class Image : public Graphic {
public:
    /// The way in which it grows with `fill`. The two that go round start at the top.
    NESTED_ENUM(FillMode, Right, Left, Up, Down, Clockwise, Anticlockwise);

    void Draw(const Pen& pen) override;

    Resource<Sprite> sprite;
    float fill = 1;  ///< How much of it shows. A sliced sprite gets shorter and keeps its ends; any other is cut off.
    FillMode fillMode = FillMode::Right;
    bool stretch = false;   ///< Covers the whole frame, whatever that does to its shape.
    float borderScale = 1;  ///< Of the sliced edges.
    bool grey = false;
    Blend blend = Blend::Alpha;
    AUTHORED(Graphic, sprite, fill, fillMode, stretch, borderScale, grey, blend)

    Resource<Sprite> overrideSprite;  ///< Shown in place of `sprite` while it is set.
    Resource<Texture> texture;        ///< Shown in place of both, such as a camera's picture.

private:
    void OnCloned(const Component& original, const CloneMap&) override;
    /// The share of the whole that a straight fill leaves.
    Rect filledPart() const;
    void DrawWhole(const Pen& pen, Brush brush, Vec2 shape) const;
    void DrawSliced(const Pen& pen, const Brush& brush, const Sprite& shown) const;
};
