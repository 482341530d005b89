#pragma once

#include "engine/ui/ScrollView.h"

namespace UIExtensions {

/// From the frame's top left corner to its pivot.
inline Vec2 PivotOffset(const Frame& frame) {
    return frame.size() * (frame.pivot() - Vec2(0, 1));
}

/// The position of a scroll view's content that brings one of its children to a place in the viewport. The offsets are
/// shares of the viewport's size and of the child's, from their top left corners.
inline Vec2 GetAnchoredPositionInside(const ScrollView& scrollView, Frame& target, Vec2 viewportOffset,
                                      Vec2 elementOffset) {
    const Vec2 inViewport = viewportOffset * scrollView.viewport().rect().size() * Vec2(1, -1);
    return inViewport + PivotOffset(*scrollView.content) - target.position() + PivotOffset(target) +
           elementOffset * target.rect().size();
}

}  // namespace UIExtensions
