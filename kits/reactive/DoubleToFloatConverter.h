#pragma once
#include "kits/reactive/IConverter.h"

namespace ReactiveExtras::Converters {

// Double and float, usable in both orders: a double becomes the nearest float (an infinity
// beyond the float range), a float the equal double.
class DoubleToFloatConverter final : public IConverter<double, float>, public IConverter<float, double> {
public:
    float From(const double& value) override;
    double From(const float& value) override;
};

}  // namespace ReactiveExtras::Converters
