#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Frame.h"
#include "engine/ui/Pointers.h"

/// Moves a large frame about inside its parent, by drag or wheel, with inertia and springy ends.
/// While it is disabled the content stays where it is put.
class ScrollView : public FramedComponent, public DragListener {
public:
    Frame& viewport() const { return *content->parentFrame(); }

    /// x is 0 at the left end and 1 at the right; y is 0 at the bottom and 1 at the top. It passes them while pulled.
    Vec2 normalizedPosition() const;
    void SetHorizontalPosition(float normalized) { SetNormalized(0, normalized); }
    void SetVerticalPosition(float normalized) { SetNormalized(1, normalized); }
    void StopMovement() { velocity = wheelTravel = {}; }

    void OnDragBegin(const Pointer& pointer) override;
    void OnDrag(const Pointer& pointer) override;
    void OnDragEnd() override { isDragged = false; }
    void OnWheel(float notches) override;

    /// Raised in each frame in which the content has moved or changed its size, with the normalised position.
    Signal<Vec2> scrolled;
    Vec2 velocity;  ///< Of the content, in canvas units a second.

    Ref<Frame> content;
    bool horizontal = false;
    bool vertical = true;
    Ref<Frame> thumb;  ///< Shows, within its parent, which part is in view. Hidden while everything is.
    AUTHORED(FramedComponent, Required(content), horizontal, vertical, thumb)

private:
    /// The positions between which the content covers the viewport. One that is too small rests at the top left.
    struct Range {
        Vec2 min, max;
    };

    void OnDisable() override;
    void LateUpdate() override;

    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    Range range() const;
    void SetNormalized(int axis, float normalized);
    float Coast(int axis, float at, const Range& limits);
    void ShowThumb();

    bool isDragged = false;
    Vec2 grabOffset;   ///< From the pointer to the content's position.
    Vec2 wheelTravel;  ///< Still to go.
    Rect lastContent;
};
