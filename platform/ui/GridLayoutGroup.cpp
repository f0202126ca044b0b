/*
 * Works out how many columns fit the width, sets the group's own height if asked, then places the
 * children by index, filling each row before the next.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(GridLayoutGroup, "Platform.UI.GridLayoutGroup")

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
    t.Include<LayoutGroup>().Field("cellSize", &GridLayoutGroup::cellSize).Field("spacing", &GridLayoutGroup::spacing).Field(
        "fitHeight", &GridLayoutGroup::fitHeight);
}

int GridLayoutGroup::ColumnCount() const {
    const auto* self = GetComponent<RectTransform>();
    if (self == nullptr) return 1;
    const float inner = self->GetRect().width - static_cast<float>(padding.Horizontal());
    const float step = cellSize.x + spacing.x;
    // A step of zero or less, or NaN, cannot be divided by sensibly, so it counts as one column.
    if (!(step > 0.0f)) return 1;
    // n cells have only n - 1 gaps, so one spacing is added to the width before dividing. Inner
    // width 320, cells 100, spacing 10: 330 / 110 gives 3 columns.
    const float fit = std::floor((inner + spacing.x) / step);
    return fit >= 1.0f ? static_cast<int>(std::min(fit, 100000.0f)) : 1;
}

void GridLayoutGroup::SetLayout() {
    auto* self = GetComponent<RectTransform>();
    if (self == nullptr) return;
    const std::vector<RectTransform*> children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    // Capped at the number of children so that a lone short row is aligned by its real width, and
    // kept at 1 or more for the divisions below.
    const int columns = std::max(1, std::min(ColumnCount(), std::max(n, 1)));
    // Rounds up: 7 children in 3 columns make (7 + 2) / 3 = 3 rows, and no children make 0.
    const int rows = (n + columns - 1) / columns;
    if (fitHeight) {
        const float height = static_cast<float>(padding.Vertical()) + static_cast<float>(rows) * cellSize.y +
                             static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
        self->SetSizeWithCurrentAnchors(RectAxis::Vertical, height);
    }
    const float width = self->GetRect().width;
    const float block = static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    // The alignment factor shares out the spare width: with no padding, width 400, block 320 and
    // factor 0.5, left is 40.
    const float left = static_cast<float>(padding.left) +
                       (width - static_cast<float>(padding.Horizontal()) - block) * AlignmentOnAxis(0);
    for (int i = 0; i < n; ++i) {
        const int column = i % columns, row = i / columns;
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 0, left + static_cast<float>(column) * (cellSize.x + spacing.x),
                          cellSize.x);
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 1,
                          static_cast<float>(padding.top) + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.y);
    }
}

}  // namespace Platform
