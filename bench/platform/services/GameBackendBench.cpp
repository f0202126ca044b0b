// The local game backend's leaderboard window: the top 100 of a title with 100,000 players
// against the same request on a title of exactly 100, side by side in one process. The
// "ratio" counter is the large title's time over the small one's; the ranking index keeps it
// near 1 (a full sort of the statistic would make it grow with the players).
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/services/LocalGameBackend.h"

namespace {

using Platform::LocalGameBackend;
using Clock = std::chrono::steady_clock;

std::vector<Platform::BackendSeedPlayer> Players(int count) {
    std::vector<Platform::BackendSeedPlayer> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back({"P" + std::to_string(i), i % 2 ? "US" : "DE", 1 + static_cast<std::int32_t>((i * 7919L) % 150)});
    return out;
}

// Asks for the top 100 and runs frames until the answer is in.
void Window(LocalGameBackend& backend, Platform::FixedStepDriver& driver, const std::string& title) {
    backend.SetTitleId(title);
    bool done = false;
    backend.GetLeaderboard("HighScore", 0, 100, [&](const auto& list) { done = list.size() == 100; },
                           [&](const auto&) { done = true; });
    while (!done) driver.Step();
}

void TopHundred(benchmark::State& state) {
    Platform::Engine engine;
    Platform::FixedStepDriver driver(engine);
    auto backend = LocalGameBackend::Open(std::nullopt, 1);
    backend->SetLatency(0.0);
    backend->SetTitleId("AAAAA");
    backend->Seed(Players(static_cast<int>(state.range(0))));
    backend->SetTitleId("BBBBB");
    backend->Seed(Players(100));
    // A session to ask with.
    bool in = false;
    backend->LoginWithCustomId("bench", true, [&](const auto&) { in = true; }, [&](const auto&) { in = true; });
    while (!in) driver.Step();

    double largeSeconds = 0, smallSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Window(*backend, driver, "AAAAA");
        auto t1 = Clock::now();
        Window(*backend, driver, "BBBBB");
        auto t2 = Clock::now();
        largeSeconds += std::chrono::duration<double>(t1 - t0).count();
        smallSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = smallSeconds > 0 ? largeSeconds / smallSeconds : 0.0;
}

}  // namespace

BENCHMARK(TopHundred)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
