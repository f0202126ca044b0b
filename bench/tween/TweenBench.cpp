// 10,000 tweens running at once, one engine frame per iteration, against a baseline loop that
// does the same arithmetic and writes with no tween machinery around it.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"

using namespace Platform;

namespace {

// Simulated time per frame in seconds; it stays the same however long a frame really takes.
constexpr double kFrame = 1.0 / 60.0;

// The floor: ease and write 10,000 values through a setter, as a tween does per frame.
void BM_BaselineEaseAndWrite(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(n));
    std::vector<std::function<void(float)>> setters;
    // The setters hold a reference to the vector and an index into it, so it gets its full size
    // before the first one is made.
    for (int i = 0; i < n; ++i) setters.emplace_back([&values, i](float v) { values[static_cast<size_t>(i)] = v; });
    double t = 0;
    for (auto _ : state) {
        t += kFrame;
        // Keeps the fractional part, so the ease restarts each simulated second: t = 2.25 gives p
        // = 0.25.
        const float p = static_cast<float>(t - static_cast<long>(t));
        for (int i = 0; i < n; ++i) setters[static_cast<size_t>(i)](static_cast<float>(i) * Easing::Evaluate(Ease::OutQuad, p));
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    // A rate is items per second; inverted, it is seconds per tween. A frame of 10,000 tweens that
    // takes 1 ms yields 0.0000001, which is 100 ns.
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The fixed cost of a frame without tweens, to subtract from the frame times below.
void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) engine.Frame(kFrame);
}

void BM_FloatTweensPerFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    std::vector<float> values(static_cast<size_t>(n));
    // Endless back-and-forth loops keep all n tweens alive however many iterations run; one pass
    // lasts 1 second, or about 60 frames.
    for (int i = 0; i < n; ++i)
        Tweens::Float(0, static_cast<float>(i), 1.0f, [&values, i](float v) { values[static_cast<size_t>(i)] = v; })
            .SetLoops(-1, LoopType::Yoyo);
    for (auto _ : state) {
        engine.Frame(kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TransformMovesPerFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    for (int i = 0; i < n; ++i) {
        Transform& t = SceneObject::Create("moving")->GetTransform();
        // Each tween drives its own object. The linear ease keeps the curve arithmetic small, so
        // the time goes mostly to tween upkeep and transform writes.
        Tweens::MoveLocalX(t, 10, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) engine.Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Short tweens that end and are replaced every frame: the cost of making and retiring them.
void BM_TweenChurnPerFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    float sink = 0;
    for (auto _ : state) {
        // With a duration of 0 the batch is finished by the frame that follows, so tweens do not
        // pile up from one iteration to the next. Creation is inside the timed loop on purpose, as
        // it is part of the cost measured.
        for (int i = 0; i < n; ++i) Tweens::Float(0, 1, 0.0f, [&sink](float v) { sink += v; });
        engine.Frame(kFrame);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

// The argument arrives as state.range(0), the tween count. BM_EmptyFrame never reads it and so is
// registered without one.
BENCHMARK(BM_BaselineEaseAndWrite)->Arg(10000);
BENCHMARK(BM_EmptyFrame);
BENCHMARK(BM_FloatTweensPerFrame)->Arg(10000);
BENCHMARK(BM_TransformMovesPerFrame)->Arg(10000);
BENCHMARK(BM_TweenChurnPerFrame)->Arg(10000);

BENCHMARK_MAIN();
