#pragma once

#include "engine/base/Math.h"

/// A finger or the mouse, in pixels.
struct Pointer {
    Vec2 position;
    Vec2 pressedAt;
};

/// For a component that hears the pointer over a target on or below its object. The nearest object with any
/// enabled listener takes the notice, and all of its listeners hear it.
class PointerListener {
public:
    virtual void OnPointerDown(const Pointer&) {}
    /// Also when a drag takes the pointer away.
    virtual void OnPointerUp(const Pointer&) {}
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}

protected:
    ~PointerListener() = default;
};

/// For a component that is dragged by a target on or below its object. A drag ends any press further down.
class DragListener {
public:
    virtual void OnDragBegin(const Pointer&) {}
    virtual void OnDrag(const Pointer&) = 0;
    virtual void OnDragEnd() {}
    virtual void OnWheel(float /*notches*/) {}

protected:
    ~DragListener() = default;
};

namespace Pointers {

/// Delivers this frame's touches, hovering and wheel.
void Update();

}  // namespace Pointers
