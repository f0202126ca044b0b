#pragma once
// Points of a hexagonal grid inside a polygon, for templates that lay out many copies of one
// object (liquid particles). Rows run bottom up, each row left to right; odd rows are shifted by
// half a spacing; rows are spacing * sqrt(3) / 2 apart. The grid starts half a spacing in from the
// polygon's lower-left bounding corner and keeps only points at least half a spacing clear of
// every edge, so copies of diameter `spacing` never cross the outline.
#include <vector>

#include "platform/core/Vector.h"

namespace Platform {

class HexFill {
public:
    // A region so large for its spacing that the grid would exceed this is refused.
    static constexpr long MaxGridPoints = 1000000;
    // `polygon` in order (either winding, at least 3 points); `spacing` > 0. Computed in double
    // and rounded to float, so the same input gives the same points everywhere. Raises
    // ArgumentOutOfRangeError("spacing") past MaxGridPoints.
    static std::vector<Vector2> Points(const std::vector<Vector2>& polygon, float spacing);
};

}  // namespace Platform
