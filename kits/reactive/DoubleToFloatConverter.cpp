#include "kits/reactive/DoubleToFloatConverter.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace ReactiveExtras::Converters {

float DoubleToFloatConverter::From(const double& value) {
    // Out of the float range a plain cast is undefined: round by hand there. Half a unit in
    // the last place above the largest float is where rounding turns to infinity.
    const double limit = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
    if (std::fabs(value) >= limit) return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    if (std::fabs(value) > static_cast<double>(FLT_MAX)) return value > 0 ? FLT_MAX : -FLT_MAX;
    return static_cast<float>(value);
}

double DoubleToFloatConverter::From(const float& value) { return value; }

}  // namespace ReactiveExtras::Converters
