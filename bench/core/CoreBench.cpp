// Cost of the frame loop per object with an update handler, and of instantiating a
// 200-object template.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/TypeBuilder.h"

namespace {

struct Spinner : Platform::Component {
    float angle = 0.0f;
    float speed = 1.0f;
    // Only speed is described to the type system; angle is running state that OnUpdate builds up.
    static void Describe(Platform::TypeBuilder<Spinner>& t) { t.Field("speed", &Spinner::speed); }
    void OnUpdate() override { angle += speed * Platform::Time::Delta(); }
};

void FrameLoop(benchmark::State& state) {
    Platform::Engine engine;
    const auto n = state.range(0);
    for (int64_t i = 0; i < n; ++i) Platform::SceneObject::Create("o")->AddComponent<Spinner>();
    // One frame runs before timing, so that work done once for new objects stays out of the
    // measured frames.
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * n);
    // Inverted, this is elapsed time divided by frames times objects, the cost of one object in
    // one frame.
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameLoop)->Arg(1)->Arg(100)->Arg(10000);

void Instantiate200(benchmark::State& state) {
    Platform::Engine engine;
    Platform::SceneObject* tpl = Platform::SceneObject::Create("template");
    Platform::SceneObject* row = tpl;
    for (int i = 1; i < 200; ++i) {
        // Objects 1 to 9 hang from the root. Each tenth one also hangs from the root and becomes
        // the parent of the next nine, so 11 to 19 sit under 10. With the root that makes 200
        // objects, three levels deep.
        Platform::SceneObject* o = Platform::SceneObject::Create("o", &(i % 10 == 0 ? tpl : row)->GetTransform());
        o->AddComponent<Spinner>();
        if (i % 10 == 0) row = o;
    }
    for (auto _ : state) {
        Platform::SceneObject* copy = Platform::Instantiate(*tpl);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        // Each copy is removed and a frame of zero length run with the clock paused, so copies do
        // not pile up and only Instantiate is timed.
        Platform::DestroyImmediate(copy);
        engine.Frame(0.0);
        state.ResumeTiming();
    }
}
BENCHMARK(Instantiate200);

}  // namespace

PLATFORM_REGISTER_TYPE(Spinner, "Bench.Spinner")

BENCHMARK_MAIN();
