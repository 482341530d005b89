/*
 * Works out where a scroll view's content must sit to bring a chosen element to a given place in
 * the viewport.
 */
#include "ui/framework/UIExtensions.h"

Vec2 UIExtensions::PivotOffset(Frame& frame) {
    // With y upwards, a centred pivot in a 200 by 100 frame gives (100, -50).
    return frame.rect().size() * (frame.pivot() - Vec2(0, 1));
}

Vec2 UIExtensions::GetAnchoredPositionInside(ScrollView& scrollRect, Frame& target, Vec2 viewportOffset,
                                             Vec2 elementOffset) {
    const Rect view = scrollRect.viewport().rect();
    const Vec2 viewCorner(view.x, view.max().y);
    const Vec2 wanted = viewCorner + view.size() * viewportOffset * Vec2(1, -1) + target.rect().size() * elementOffset;
    const Vec2 pivot = scrollRect.viewport().ScreenToLocal(Vec2(target.worldPivot())).value_or(wanted);
    return scrollRect.content->position() + wanted - (pivot - PivotOffset(target));
}
