#pragma once
// Where a control is pinned; stored by the kit button and exposed, acted on by nothing.
#include <cstdint>

namespace Kestrelvane::UniUI {

enum class EPivot : std::int32_t {
    UpperLeft = 1,
    UpperCenter = 2,
    UpperRight = 3,
    MiddleLeft = 4,
    MiddleCenter = 5,
    MiddleRight = 6,
    LowerLeft = 7,
    LowerCenter = 8,
    LowerRight = 9,
};

}  // namespace Kestrelvane::UniUI
