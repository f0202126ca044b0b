// Enemies and items: a whole headless frame of the finale (level 38: three enemies, spikes,
// lava and two pools) a second into play, against bare Box2D stepping a copy of its bodies,
// shapes and joints as they stand then.
#include <benchmark/benchmark.h>

#include "bench/game/level/BareWorld.h"

namespace {

void BM_Finale38_FrameAgainstBox2D(benchmark::State& state) { LevelBench::FrameAgainstBox2D(state, 38, 60); }
BENCHMARK(BM_Finale38_FrameAgainstBox2D)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
