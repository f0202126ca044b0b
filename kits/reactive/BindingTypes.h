#pragma once
#include <cstdint>

namespace ReactiveExtras {

// Which directions a binding runs: only OneWay stops the element-to-model direction, so
// Default, TwoWay and any other value bind both ways.
enum class BindingTypes : std::int32_t { Default = 0, OneWay = 1, TwoWay = 2 };

}  // namespace ReactiveExtras
