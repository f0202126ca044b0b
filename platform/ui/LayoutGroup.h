#pragma once
// Layout groups place the active children of their object's layout rectangle in a row
// (HorizontalLayoutGroup) or a column (VerticalLayoutGroup), inside `padding`, `spacing`
// apart, in hierarchy order. The event system runs every group of a canvas in its layout
// pass, parents before children, before the rectangles settle.
//
// A child's sizes along an axis come from its LayoutElement (a value of -1 is not set):
// minimum (else 0), preferred (else the minimum when one is set, else 0) and flexible (else
// 0). A child without a LayoutElement has its present size as its preferred one. A child whose
// LayoutElement has `ignoreLayout` (or that is inactive) is left where it is.
//
// Along the group's axis each child gets its preferred size; spare room is shared by flexible
// weight (force expand counts every child as flexible at least 1), and when the preferred sizes
// do not fit every child shrinks from preferred toward minimum alike. Across the axis a child
// gets the inner size, no more than its preferred unless it is flexible. Without child size
// control a child keeps its own size and is aligned within the space it was given. Rows and
// columns with room to spare and no flexible child are placed by `childAlignment`.
// A placed child is anchored at the group's top left.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Label.h"  // TextAnchor
#include "platform/ui/RectTransform.h"

namespace Platform {

// Margins inside a rectangle, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    static void Describe(TypeBuilder<RectOffset>& t);
};

class LayoutGroup : public Component {
public:
    // Authored.
    /// Room kept free inside the rectangle's edges, canvas units.
    RectOffset padding;
    /// Where the children sit when they leave room to spare (default upper left).
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    static void Describe(TypeBuilder<LayoutGroup>& t);

    // Places the children now (the layout pass calls it every frame).
    virtual void SetLayout() = 0;

    // The children it places: active, with a layout rectangle, not ignoring layout.
    std::vector<RectTransform*> LayoutChildren() const;

    // A child's minimum, preferred and flexible size along `axis` (0 horizontal, 1 vertical).
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    static Sizes ChildSizes(RectTransform& child, int axis);

protected:
    // 0 at the start (left or top), 0.5 in the middle, 1 at the end, for `axis`.
    float AlignmentOnAxis(int axis) const;
    // Puts `child` at `pos` from the group's top left along `axis`, `size` long when given.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1.0f);
};

// Shared by the row and the column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    // Authored.
    /// Canvas units between neighbouring children.
    float spacing = 0.0f;
    /// Share spare width among all children (each counts as flexible width 1 at least).
    bool childForceExpandWidth = true;
    /// Share spare height among all children.
    bool childForceExpandHeight = true;
    /// The group sets its children's widths; otherwise a child keeps its own.
    bool childControlWidth = true;
    /// The group sets its children's heights.
    bool childControlHeight = true;

    static void Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

    void SetLayout() override;

protected:
    virtual bool IsVertical() const = 0;

private:
    void SetChildrenAlongAxis(const std::vector<RectTransform*>& children, int axis);
    Sizes GetChildSizes(RectTransform& child, int axis) const;
};

// Children in a row, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(TypeBuilder<HorizontalLayoutGroup>& t);

protected:
    bool IsVertical() const override { return false; }
};

// Children in a column, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(TypeBuilder<VerticalLayoutGroup>& t);

protected:
    bool IsVertical() const override { return true; }
};

}  // namespace Platform
