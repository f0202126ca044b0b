#pragma once
// Counts the calls of the global operator new (every form) in a program that links
// NewCounter.cpp, which replaces them: for the benchmarks and tests that show a steady loop
// allocates nothing.
#include <cstdint>

namespace NewCounter {

std::uint64_t Calls();

}  // namespace NewCounter
