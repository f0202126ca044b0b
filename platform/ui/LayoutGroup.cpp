/*
 * Arranges the children of an object in a row or a column. SetLayout collects the children that
 * take part and handles the horizontal axis, then the vertical. For each axis it gathers minimum,
 * preferred and flexible sizes, divides the group's space and writes the result through
 * SetChildAlongAxis. Along the main axis children follow one another; across it each is fitted on
 * its own.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/core/Mathf.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/LayoutElement.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(HorizontalLayoutGroup, "Platform.UI.HorizontalLayoutGroup")
PLATFORM_REGISTER_TYPE(VerticalLayoutGroup, "Platform.UI.VerticalLayoutGroup")

void RectOffset::Describe(TypeBuilder<RectOffset>& t) {
    t.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

void HorizontalOrVerticalLayoutGroup::Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.Include<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
}

void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>& t) {
    t.Include<HorizontalOrVerticalLayoutGroup>();
}

void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& t) {
    t.Include<HorizontalOrVerticalLayoutGroup>();
}

namespace {

// Axis 0 is x and axis 1 is y throughout, which lets the same code lay out both directions.
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// The first enabled layout element of the object, if any.
LayoutElement* ElementOf(const SceneObject& o) {
    for (LayoutElement* e : o.GetComponents<LayoutElement>())
        if (e->IsEnabled()) return e;
    return nullptr;
}

}  // namespace

// The order of the children in the scene is their order in the layout. Inactive objects, those
// without a RectTransform and those told to ignore the layout take no space at all.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : GetSceneObject().Children()) {
        SceneObject& o = *child;
        if (!o.IsActiveInHierarchy()) continue;
        auto* r = o.GetComponent<RectTransform>();
        if (r == nullptr) continue;
        if (LayoutElement* e = ElementOf(o); e && e->ignoreLayout) continue;
        out.push_back(r);
    }
    return out;
}

LayoutGroup::Sizes LayoutGroup::ChildSizes(RectTransform& child, int axis) {
    LayoutElement* e = ElementOf(child.GetSceneObject());
    // Without a layout element the child prefers its present size but may be shrunk to nothing.
    if (e == nullptr) {
        float present = Axis(child.Size(), axis);
        return {0.0f, present, 0.0f};
    }
    float min = axis == 0 ? e->minWidth : e->minHeight;
    float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
    float flexible = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    Sizes s;
    // Unset values of -1 become 0, and the preferred size is never below the minimum: minimum 50
    // with preferred unset gives 50 for both. There is no fallback to the child's present size
    // here.
    s.min = std::max(min, 0.0f);
    s.preferred = std::max(s.min, preferred);
    s.flexible = std::max(flexible, 0.0f);
    return s;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Reads the alignment as a 3 by 3 grid and gives 0, 0.5 or 1 from the left or top; value 7
    // gives 0.5 across and 1 down.
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Anchored at the group's top left: x grows rightwards, the layout's y downwards.
    child.anchorMin = {0.0f, 1.0f};
    child.anchorMax = {0.0f, 1.0f};
    // Both anchors sit on one point, so sizeDelta is the size itself. A negative size means keep
    // the present one, which is then still needed to place the pivot.
    if (size >= 0.0f) {
        Vector2 d = child.sizeDelta;
        SetAxis(d, axis, size);
        child.SetSizeDelta(d);
    } else {
        size = Axis(child.sizeDelta, axis);
    }
    Vector2 p = child.AnchoredPosition();
    // The given position is that of the child's left or top edge, while the anchored position is
    // that of its pivot. With position 10, size 40 and pivot 0.5, x becomes 30 and y becomes -30.
    if (axis == 0) p.x = pos + size * child.pivot.x;
    else p.y = -pos - size * (1.0f - child.pivot.y);
    child.SetAnchoredPosition(p);
}

LayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes s;
    if (!control) {
        // A child whose size is not controlled has equal minimum and preferred sizes, so its cell
        // does not shrink when space is short.
        s.min = s.preferred = Axis(child.Size(), axis);
    } else {
        s = ChildSizes(child, axis);
    }
    // Forced expansion gives each child at least one flexible share, even one that asked for none.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    auto* own = GetComponent<RectTransform>();
    // SetChildrenAlongAxis uses the group's own RectTransform without a check and relies on this
    // one.
    if (own == nullptr) return;
    std::vector<RectTransform*> children = LayoutChildren();
    // Sizes first (the cross axis of a row does not depend on its main axis), then places.
    SetChildrenAlongAxis(children, 0);
    SetChildrenAlongAxis(children, 1);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(const std::vector<RectTransform*>& children, int axis) {
    auto* own = GetComponent<RectTransform>();
    float size = Axis(own->Size(), axis);
    float combinedPadding = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    float startPadding = static_cast<float>(axis == 0 ? padding.left : padding.top);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float alignment = AlignmentOnAxis(axis);
    // True when this axis runs across the layout: y for a row, x for a column.
    bool alongOtherAxis = IsVertical() != (axis == 1);

    std::vector<Sizes> sizes;
    sizes.reserve(children.size());
    for (RectTransform* c : children) sizes.push_back(GetChildSizes(*c, axis));

    // Adds the padding itself, so it expects a size without it. In 200 with padding 10 on both
    // sides, 100 of content centred has 80 to spare and starts at 50.
    auto startOffset = [&](float requiredWithoutPadding) {
        float surplus = size - (requiredWithoutPadding + combinedPadding);
        return startPadding + surplus * alignment;
    };

    if (alongOtherAxis) {
        float inner = size - combinedPadding;
        for (size_t i = 0; i < children.size(); ++i) {
            const Sizes& s = sizes[i];
            // With 80 inside the padding, a child of minimum 20 and preferred 50 gets 50, or the
            // full 80 if it is flexible. The minimum holds even when it exceeds the space.
            float space = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
            float start = startOffset(space);
            if (control) {
                SetChildAlongAxis(*children[i], axis, start, space);
            } else {
                // The child keeps its size and is aligned within its cell: 50 centred in 80 starts
                // 15 in.
                float offsetInCell = (space - Axis(children[i]->sizeDelta, axis)) * alignment;
                SetChildAlongAxis(*children[i], axis, start + offsetInCell);
            }
        }
        return;
    }

    float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
    for (const Sizes& s : sizes) {
        totalMin += s.min;
        totalPreferred += s.preferred;
        totalFlexible += s.flexible;
    }
    // Three children with spacing 5 have gaps of 10. The test for no children matters because
    // size() - 1 is unsigned and would wrap round to a huge number.
    float gaps = children.empty() ? 0.0f : spacing * static_cast<float>(children.size() - 1);
    totalMin += gaps + combinedPadding;
    totalPreferred += gaps + combinedPadding;

    float pos = startPadding;
    float flexibleShare = 0.0f;
    float surplus = size - totalPreferred;
    if (surplus > 0) {
        // With nothing flexible, the whole block moves by the alignment. Otherwise the surplus is
        // shared by weight: 100 spare over weights 1 and 3 gives 25 and 75.
        if (totalFlexible == 0) pos = startOffset(totalPreferred - combinedPadding);
        else flexibleShare = surplus / totalFlexible;
    }
    float minToPreferred = 0.0f;
    // How far the children grow from minimum to preferred. Totals of 100 and 200 in a size of 150
    // give 0.5, so a child of 40 to 80 gets 60. Below the total minimum the factor is 0 and the
    // children run past the group. Equal totals are skipped to avoid dividing by zero.
    if (totalMin != totalPreferred) minToPreferred = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));

    for (size_t i = 0; i < children.size(); ++i) {
        const Sizes& s = sizes[i];
        float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * flexibleShare;
        if (control) {
            SetChildAlongAxis(*children[i], axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - Axis(children[i]->sizeDelta, axis)) * alignment;
            SetChildAlongAxis(*children[i], axis, pos + offsetInCell);
        }
        // Advances by the cell rather than the child's own size, so children that keep their size
        // still get evenly divided cells.
        pos += childSize + spacing;
    }
}

}  // namespace Platform
