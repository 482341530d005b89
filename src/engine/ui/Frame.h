#pragma once

#include "engine/core/Component.h"

/// A point of a rectangle, from (0, 0) at its bottom left to (1, 1). Content may name it: `top-left`, `right`,
/// `center`.
struct Alignment : Vec2 {
    Alignment(float x = 0.5f, float y = 0.5f) : Vec2(x, y) {}
    void Load(const Node& node, const LoadContext&);
};

/// Room around a rectangle. Content gives `all`, `[sides, top and bottom]` or `[left, top, right, bottom]`.
struct Margins {
    float left = 0, top = 0, right = 0, bottom = 0;

    Vec2 total() const { return {left + right, top + bottom}; }
    Rect Inside(const Rect& rect) const;
    void Load(const Node& node, const LoadContext&);
};

/// The rectangle of a UI object, hung from anchors in the nearest frame above it; by default it fills that one.
/// It drives its object's position, and follows when something else moves the object.
///
/// Content writes `[anchor, x, y, width, height]` or `[fill, margins...]`; docs/engine/ui.md lists the anchors.
class Frame : public Component {
public:
    /// The object's frame, which is added if it has none.
    static Frame& Of(Object& object);

    /// From the anchors to the pivot. This hides the object's world position: ask `object()` for that.
    Vec2 position();
    void SetPosition(Vec2 position);
    /// How much larger it is than the space between its anchors: simply its size when they meet.
    Vec2 size() const { return _size; }
    void SetSize(Vec2 size);
    Vec2 anchorMin() const { return _anchorMin; }
    Vec2 anchorMax() const { return _anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    /// The point that `position` places, and that stays put when the size changes.
    Vec2 pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot);

    /// In its object's own space.
    Rect rect();
    float width() { return rect().width; }
    float height() { return rect().height; }
    /// The size that `rect` is to have, wherever the anchors are.
    void SetRectSize(Vec2 size);
    /// In the parent's space, leaving out its own turn and scale.
    Rect rectInParent();
    void SetRectInParent(const Rect& rect);

    /// Bottom left, top left, top right, bottom right. In a canvas, world units are pixels.
    std::array<Vec3, 4> worldCorners();
    Vec3 worldPivot();
    /// The upright box around it, in pixels.
    Rect screenRect();
    /// A pixel in this frame's own space; none while it is scaled to nothing.
    std::optional<Vec2> ScreenToLocal(Vec2 pixel);

    Frame* parentFrame() const;
    /// Brings the object's position up to date with the frames above. Canvases do this every frame.
    void Sync();
    /// The same, when the parent's rectangle is already known.
    void SyncWithin(const Rect& parent);
    /// What `rect` was at the last Sync.
    const Rect& syncedRect() const { return _rect; }

private:
    void OnLoaded(const LoadContext& context) override;
    void OnCloned(const Component& original, const CloneMap&) override;
    void OnCreate() override { Sync(); }
    void SyncDown();

    Node place;
    Vec2 _position, _size;
    Vec2 _anchorMin{0}, _anchorMax{1};
    Alignment _pivot;
    Alignment origin;  ///< Where its object sits in it, and so what it turns and scales about.
    AUTHORED_AS(Component, "place, position, size, anchorMin, anchorMax, pivot, origin", place, _position, _size,
                _anchorMin, _anchorMax, _pivot, origin)

    Rect _rect;
    std::optional<Vec2> placedAt;  ///< Where the last Sync put the object.
};

/// Gives a UI component its object's frame.
class FramedComponent : public Component {
public:
    Frame& frame() const;

private:
    mutable Ref<Frame> _frame;
};
