// Splitting a concave outline into convex pieces, at 100 and at 1,000 points in the same
// process. "growth" is the time at 1,000 points over the time at 100: 100 is quadratic in the
// points, the bound the splitter keeps to.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/physics/Geometry2D.h"

namespace {

// A star: points alternately on an outer and an inner circle, so about half are reflex.
std::vector<Platform::Vector2> Star(int n) {
    std::vector<Platform::Vector2> pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * 3.14159265358979323846 * i / n;
        const double r = i % 2 == 0 ? 10.0 : 7.0;
        pts.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))});
    }
    return pts;
}

double Split(const std::vector<Platform::Vector2>& pts, int rounds) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) benchmark::DoNotOptimize(Platform::Geometry2D::Decompose(pts, 8));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / rounds;
}

void DecomposeConcave(benchmark::State& state) {
    const auto small = Star(100), large = Star(1000);
    double s = 0, l = 0;
    for (auto _ : state) {
        const double ts = Split(small, 20);
        const double tl = Split(large, 1);
        s += ts;
        l += tl;
        state.SetIterationTime(ts + tl);
    }
    state.counters["growth"] = s > 0 ? l / s : 0.0;
}
BENCHMARK(DecomposeConcave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
