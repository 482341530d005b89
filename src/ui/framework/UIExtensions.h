#pragma once

#include "engine/ui/ScrollView.h"

namespace UIExtensions {

/// From a frame's top left corner to its pivot.
Vec2 PivotOffset(Frame& frame);

/// The content's position that puts the target's top left corner `viewportOffset` viewports right of and below the
/// viewport's, and then `elementOffset` of its own size further right and up.
Vec2 GetAnchoredPositionInside(ScrollView& scrollRect, Frame& target, Vec2 viewportOffset, Vec2 elementOffset);

}  // namespace UIExtensions
