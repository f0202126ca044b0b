// Loading and tearing down a scene of many objects, at 25,000 and at 200,000 objects in the
// same process. "growth" is the time of the large scene over the small one: 8 is linear in
// the objects; a removal that searched the scene's list once per object made it about 40.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;

fs::path MakeAssets() {
    std::string pattern = (fs::temp_directory_path() / "quellbrook-teardown-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    fs::path root = pattern;
    fs::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "Empty.json") << R"({"objects": []})";
    for (int n : {25000, 200000}) {
        std::ofstream out(root / "scenes" / ("Objects" + std::to_string(n) + ".json"));
        out << R"({"objects": [)";
        for (int i = 0; i < n; ++i) out << (i ? "," : "") << R"({"name": "o", "position": [1, 2]})";
        out << "]}";
    }
    return root;
}

double LoadAndTearDown(Platform::Engine& engine, int n) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!engine.LoadSceneNow("Objects" + std::to_string(n)) || !engine.LoadSceneNow("Empty")) std::abort();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void LoadAndTearDownObjects(benchmark::State& state) {
    static const fs::path root = MakeAssets();
    Platform::LogRecorder quiet;
    Platform::Engine engine(Platform::EngineOptions{.assetsRoot = root});
    double small = 0, large = 0;
    for (auto _ : state) {
        const double s = LoadAndTearDown(engine, 25000);
        const double l = LoadAndTearDown(engine, 200000);
        small += s;
        large += l;
        state.SetIterationTime(s + l);
    }
    state.counters["growth"] = small > 0 ? large / small : 0.0;
}
BENCHMARK(LoadAndTearDownObjects)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
