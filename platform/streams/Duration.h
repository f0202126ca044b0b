#pragma once
#include <chrono>

namespace Platform::Rx {

// Durations of the timed operators, in scaled game seconds; std::chrono durations convert.
using Duration = std::chrono::duration<double>;

}  // namespace Platform::Rx
