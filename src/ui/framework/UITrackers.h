#pragma once

#include "engine/ui/Image.h"

/// Keeps a screen element over an object of the level.
class UIFollowTransform : public Component {
public:
    void SetTarget(Object* target) { this->target = target; }
    void SetTarget(Component* target) { this->target = target ? &target->object() : nullptr; }

private:
    void LateUpdate() override;

    Ref<Object> target;
    AUTHORED(Component, target)
};

/// Keeps an object at the moving edge of a bar that fills from the left.
class ImageFillEdgeTracker : public Component {
private:
    void LateUpdate() override;

    Ref<Image> image;
    Ref<Object> target;
    Vec3 offset;
    AUTHORED(Component, Required(image), Required(target), offset)
};

/// Copies its own frame's layout onto another frame whenever its size changes, as a plate behind a label that fits
/// its text follows the label: position, edges, anchors, pivot and size.
class RecttransformConstraint : public FramedComponent {
private:
    void OnRectResized() override;

    Ref<Frame> target;
    AUTHORED(FramedComponent, Required(target))
};

/// Keeps a frame that fills its parent to the middle of a wider one: on a screen wider than `widest` units it is
/// that wide and centred, so that what hangs from its two sides stays together as it does on a 16:9 screen instead of
/// parting to the screen's edges. On a narrower screen it fills the parent as written.
class UIMiddleBand : public FramedComponent {
public:
    void Fit();

private:
    void OnEnable() override { Fit(); }
    void OnRectResized() override { Fit(); }
    void LateUpdate() override { Fit(); }

    float widest = 600.0f * 16 / 9;
    AUTHORED(FramedComponent, widest)
};
