// Ropes: a whole headless frame of the heaviest rope level (the dam of level 22, with its
// bridges and water) against bare Box2D stepping a copy of the same bodies and joints side by
// side; and one split of a 40-segment rope with bridges, with the frame that trims it.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/game/level/BareWorld.h"
#include "game/level/Rope.h"
#include "game/level/RopeMaker.h"
#include "game/level/RopeNode.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"

namespace {

using LevelBench::Session;

void BM_RopeLevel22_FrameAgainstBox2D(benchmark::State& state) {
    // The bridges exist from the rope's first frame.
    LevelBench::FrameAgainstBox2D(state, 22, 3);
}
BENCHMARK(BM_RopeLevel22_FrameAgainstBox2D)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

// One cut of a rope of 40 segments pinned at both ends, with bridges: the split itself and
// the frame that trims both pieces.
void BM_Rope40_SplitWithBridges(benchmark::State& state) {
    Session s(1);
    auto* tmpl = Platform::Resources::Load<Platform::SceneObject>("Prefabs/Rope/Rope");
    for (auto _ : state) {
        state.PauseTiming();
        Platform::SceneObject* o = Platform::Instantiate(*tmpl);
        auto* maker = o->GetComponent<RopeMaker>();
        maker->end1 = {-9.75f, 0, 0};
        maker->end2 = {9.75f, 0, 0};
        maker->CreateRope();
        auto* rope = o->GetComponent<Rope>();
        rope->generateStrechBridgeColliders = true;
        s.driver->Step();
        RopeNode* middle = rope->GetNodes()[20];
        state.ResumeTiming();
        middle->CutAt(middle->GetTransform().Position(), false);
        s.driver->Step();
        state.PauseTiming();
        for (Rope* r : s.engine->FindObjectsOfType<Rope>(false)) Platform::DestroyImmediate(&r->GetSceneObject());
        s.driver->Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Rope40_SplitWithBridges)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
