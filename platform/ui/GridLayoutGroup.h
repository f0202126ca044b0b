#pragma once
// Children in a grid of equal cells: as many columns as fit the rectangle's width inside its
// padding, rows top to bottom, `spacing` apart, in hierarchy order; inactive children and
// those ignoring layout are skipped. Each cell is `cellSize`; the block of columns sits in
// the width by the horizontal part of `childAlignment`. With `fitHeight` the group sets its
// own height to hold every row (a scroll view's content then scrolls over exactly them).
#include "platform/core/Vector.h"
#include "platform/ui/LayoutGroup.h"

namespace Platform {

class GridLayoutGroup : public LayoutGroup {
public:
    // Authored.
    /// Size of every cell, canvas units.
    Vector2 cellSize{100.0f, 100.0f};
    /// Room between neighbouring cells across (x) and down (y), canvas units.
    Vector2 spacing{0.0f, 0.0f};
    /// The group's own height follows its rows.
    bool fitHeight = true;

    static void Describe(TypeBuilder<GridLayoutGroup>& t);

    // Columns that fit the present width (at least 1).
    int ColumnCount() const;
    void SetLayout() override;
};

}  // namespace Platform
