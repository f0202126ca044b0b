#pragma once
// The kind of press motion a control runs; stored as an integer in scene data. The values 2,
// 3, 5, 7 and 8 name no motion.
#include <cstdint>

namespace Kestrelvane::UniUI {

enum class EUIMotionType : std::int32_t {
    Immediate = 0,
    NormalEase = 1,
    NormalCurve = 4,
    UniformEase = 6,
    UniformCurve = 9,
    LateEase = 10,
    LateCurve = 11,
};

}  // namespace Kestrelvane::UniUI
