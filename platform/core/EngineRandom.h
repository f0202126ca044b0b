#pragma once
// The engine's global random value: one process-wide generator, seeded from the wall clock
// at start-up and reseeded with `InitState` in tests so runs repeat.
#include <cstdint>

namespace Platform::EngineRandom {

// A float in 0..1, both ends possible.
float Value();
// Restarts the generator from a seed.
void InitState(std::uint32_t seed);

}  // namespace Platform::EngineRandom
