#pragma once
// The engine's global random value: one process-wide generator, seeded from the wall clock
// at start-up and reseeded with `InitState` in tests so runs repeat.
#include <cstdint>

namespace Platform::EngineRandom {

// A float in 0..1, both ends possible.
float Value();
// An integer in [min, max): min when max <= min.
int Range(int min, int max);
// A float in [a, b], both ends possible (a when the two are equal).
float Range(float a, float b);
// Restarts the generator from a seed.
void InitState(std::uint32_t seed);

}  // namespace Platform::EngineRandom
