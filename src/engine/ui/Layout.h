#pragma once

#include "engine/ui/Frame.h"

/// Sets its object's active children side by side, one below another, or in rows of equal cells.
/// Children keep their own size, but one whose anchors stretch across the line fills the layout that way.
class Layout : public FramedComponent {
public:
    NESTED_ENUM(Direction, Row, Column, Grid);

    /// Runs the enabled layouts and fitters on and below the object now, rather than at the end of the frame.
    static void Rebuild(Object& object);
    /// The same, but not under disabled canvases.
    static void RebuildShown(Object& object);

    /// What the children and the padding take up.
    Vec2 preferredSize();

    Direction direction = Direction::Row;
    Vec2 spacing;
    Margins padding;
    Alignment align;  ///< Of the children, where they leave room.
    Vec2 cell{100};   ///< A grid's children get this size.
    int columns = 0;  ///< Of a grid; 0 is as many as fit.
    int rows = 0;     ///< Of a grid that fills column by column instead.
    AUTHORED(FramedComponent, direction, spacing, padding, align, cell, columns, rows)

private:
    struct Totals {
        int count = 0;
        float length = 0;     ///< Along the line, of the children that do not grow and the gaps.
        float thickness = 0;  ///< Across it.
        float growth = 0;
    };

    static void RebuildWithin(Object& object, Rect parent, bool includeHidden);

    int axis() const { return direction == Direction::Column; }
    void ForEachItem(auto&& visit) const;
    Totals Measure() const;
    Vec2i gridSize(int count) const;
    void Arrange();
    void ArrangeLine(const Rect& inner);
    void ArrangeGrid(const Rect& inner);
};

/// How one child takes part in its parent's layout.
class LayoutItem : public Component {
public:
    float grow = 0;  ///< Its share of the length that the others leave, in place of a length of its own.
    bool ignore = false;
    AUTHORED(Component, grow, ignore)
};

/// Sizes its frame to the layout or the label on the same object.
class Fitter : public FramedComponent {
public:
    NESTED_FLAGS(Sides, Width = 1, Height = 2, Both = Width | Height);

    void Fit();

    Sides sides = Sides::Both;
    Vec2 min;
    Vec2 max{kInfinity};
    AUTHORED(FramedComponent, sides, min, max)
};
