/*
 * Places children in rows, columns or grids and sizes frames to their content. RebuildWithin
 * arranges an object's children, walks into them, fits the object, then arranges again. Arranging
 * and preferredSize both rest on Measure and ForEachItem, so they count the same children and
 * gaps. The y axis points up, which is why columns and grid rows are worked out from the top edge
 * down.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"

REGISTER(Layout);
REGISTER(LayoutItem);
REGISTER(Fitter);

namespace {

const Vec2 kLayoutAnchor(0, 1);  ///< Laid-out children hang from the top left corner.

template <class T>
T* EnabledComponent(const Object& object) {
    T* component = object.GetComponent<T>();
    return component && component->enabled() ? component : nullptr;
}

bool Stretches(const Frame& frame, int axis) {
    return frame.anchorMin()[axis] != frame.anchorMax()[axis];
}

}  // namespace

void Layout::Rebuild(Object& object) {
    Frame* parent = Frame::Of(object).parentFrame();
    RebuildWithin(object, parent ? parent->rect() : Rect{}, true);
}

void Layout::RebuildShown(Object& object) {
    RebuildWithin(object, {}, false);
}

void Layout::RebuildWithin(Object& object, Rect parent, bool includeHidden) {
    const Canvas* canvas = includeHidden ? nullptr : object.GetComponent<Canvas>();
    if (canvas && !canvas->enabled()) return;
    if (Frame* frame = object.GetComponent<Frame>()) {
        frame->SyncWithin(parent);
        parent = frame->syncedRect();
    }

    // Widths come down the tree, for text to wrap to; the heights that result go up again.
    Layout* layout = EnabledComponent<Layout>(object);
    if (layout) layout->Arrange();
    for (Object* child : object.children()) {
        if (child->activeSelf()) RebuildWithin(*child, parent, includeHidden);
    }
    // The children below have been fitted by now, and preferredSize adds up their sizes. The fit
    // may change this frame, so the children are placed once more.
    if (Fitter* fitter = EnabledComponent<Fitter>(object)) fitter->Fit();
    if (layout) layout->Arrange();
}

void Layout::ForEachItem(auto&& visit) const {
    for (Object* child : object().children()) {
        Frame* item = child->activeSelf() ? child->GetComponent<Frame>() : nullptr;
        const LayoutItem* wishes = item ? child->GetComponent<LayoutItem>() : nullptr;
        if (item && !(wishes && wishes->ignore)) visit(*item, wishes ? wishes->grow : 0.0f);
    }
}

Layout::Totals Layout::Measure() const {
    const int along = axis(), across = 1 - along;
    Totals totals;
    ForEachItem([&](const Frame& item, float grow) {
        // A growing child adds its gap but no length. Children of 100 and 50 and one that grows,
        // with gaps of 10, make 170; a room of 300 then leaves 130 to grow into.
        totals.length += (grow > 0 ? 0 : item.size()[along]) + (totals.count++ > 0 ? spacing[along] : 0);
        totals.growth += grow;
        // A stretched child takes its thickness from the layout, so counting it would feed the
        // layout its own size.
        if (!Stretches(item, across)) totals.thickness = std::max(totals.thickness, item.size()[across]);
    });
    return totals;
}

Vec2i Layout::gridSize(int count) const {
    if (rows > 0) return {(count + rows - 1) / rows, std::min(rows, count)};
    // The last column needs no gap after it, so one spacing is added to the room: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110, which is 3 columns.
    const float room = frame().width() - padding.total().x + spacing.x;
    const int across = columns > 0 ? columns : std::max(1, FloorToInt(room / (cell.x + spacing.x)));
    return {std::min(across, count), (count + across - 1) / across};
}

Vec2 Layout::preferredSize() {
    const Totals totals = Measure();
    Vec2 size(totals.thickness);
    size[axis()] = totals.length;
    if (direction == Direction::Grid) size = Vec2(gridSize(totals.count)) * (cell + spacing) - spacing;
    // An empty grid comes to minus one spacing, which is raised to 0 here.
    return glm::max(size, Vec2(0)) + padding.total();
}

void Layout::Arrange() {
    const Rect inner = padding.Inside(frame().rect());
    direction == Direction::Grid ? ArrangeGrid(inner) : ArrangeLine(inner);
}

void Layout::ArrangeLine(const Rect& inner) {
    const int along = axis(), across = 1 - along;
    const Totals totals = Measure();
    const float spare = inner.size()[along] - totals.length;
    // Rows run from the left and columns from the top.
    float travelled = totals.growth > 0 ? 0 : spare * (along == 0 ? align.x : 1 - align.y);

    ForEachItem([&](Frame& item, float grow) {
        Vec2 anchorMin = kLayoutAnchor, anchorMax = kLayoutAnchor;
        // Keeps the stretch across but drops one along the line, where the layout sets the size.
        // Stretches still answers the same below, since 0 and 1 differ.
        if (Stretches(item, across)) std::tie(anchorMin[across], anchorMax[across]) = std::pair(0, 1);
        item.SetAnchors(anchorMin, anchorMax);

        Vec2 size = item.size(), corner;
        if (grow > 0) size[along] = std::max(spare, 0.0f) * grow / totals.growth;
        if (Stretches(item, across)) size[across] = inner.size()[across];
        corner[across] = inner.min()[across] + (inner.size()[across] - size[across]) * align[across];
        corner[along] = along == 0 ? inner.x + travelled : inner.max().y - travelled - size.y;
        item.SetRectInParent({corner.x, corner.y, size.x, size.y});
        travelled += size[along] + spacing[along];
    });
}

void Layout::ArrangeGrid(const Rect& inner) {
    const Vec2i grid = gridSize(Measure().count);
    const Vec2 step = cell + spacing;
    const Vec2 used = Vec2(grid) * step - spacing;
    const Vec2 corner = inner.min() + (inner.size() - used) * Vec2(align);
    int index = 0;
    ForEachItem([&](Frame& item, float) {
        // Index 5 is column 2, row 1 in a grid of 3 columns, but column 1, row 2 in one of 3 rows.
        const Vec2i slot = rows > 0 ? Vec2i(index / grid.y, index % grid.y) : Vec2i(index % grid.x, index / grid.x);
        item.SetAnchors(kLayoutAnchor, kLayoutAnchor);
        item.SetRectInParent({corner.x + slot.x * step.x, corner.y + (grid.y - 1 - slot.y) * step.y, cell.x, cell.y});
        ++index;
    });
}

void Fitter::Fit() {
    Vec2 size = frame().rect().size(), wanted = size;
    if (Layout* layout = GetComponent<Layout>()) {
        wanted = layout->preferredSize();
    } else if (Label* label = GetComponent<Label>()) {
        // A label whose width is being fitted wraps at the maximum, any other at the width it has.
        wanted = label->preferredSize(HasAny(sides, Sides::Width) ? max.x : size.x);
    }
    // The minimum wins when it exceeds the maximum.
    wanted = glm::clamp(wanted, min, glm::max(min, max));
    if (HasAny(sides, Sides::Width)) size.x = wanted.x;
    if (HasAny(sides, Sides::Height)) size.y = wanted.y;
    if (size != frame().syncedRect().size()) frame().SetRectSize(size);
}
