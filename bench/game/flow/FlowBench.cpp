// The game's main road as the program runs it, headless:
// - start-up to an interactive menu (the program's set-up, the start-up scene, the warm-up,
//   the menu and the new player's popups), with the loading bar's 1.5 s stepped over in one
//   frame, against reading and instantiating the same two scenes' templates alone, as a ratio;
// - the next level to Play on the largest level, against instantiating its template alone;
// - the resident memory over 200 skipped levels (videos that watch themselves, shortened),
//   which should stay flat.
// Each side of a ratio runs in the same iteration, one after the other.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/Program.h"
#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/flow/Gamemanager.h"
#include "game/flow/Launcher.h"
#include "game/flow/StartupLoad.h"
#include "game/level/LevelRoot.h"
#include "game/screens/MenuController.h"
#include "game/services/RewardedVideo.h"
#include "kits/common/Random.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Assets.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineRandom.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateReader.h"
#include "platform/input/InputModule.h"
#include "platform/render/RenderModule.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichLabel.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Quellbrook::Controller::Gamemanager;

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// A data folder of its own for the run (the leaderboard's stand-in keeps a file there).
struct DataFolder {
    fs::path path = fs::temp_directory_path() / ("quellbrook-flow-bench-" + std::to_string(getpid()));
    DataFolder() {
        fs::create_directories(path);
        Platform::DataDirectory::Set(path);
    }
    ~DataFolder() {
        Platform::DataDirectory::Set({});
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A new player's process: the holders afresh, an empty store, seeded random sources.
Quellbrook::App::ProgramOptions NewProcess(const std::string& assets = {}, int level = 0) {
    Quellbrook::Data::Data::Reset();
    Quellbrook::Data::DataHander::Reset();
    Quellbrook::Data::StartupLoad::Reset();
    Velmo::Common::Rand::ThreadSafe().Reinitialise(1227);
    Platform::EngineRandom::InitState(1227);
    Quellbrook::App::ProgramOptions o;
    o.headless = true;
    o.soundDevice = false;
    o.systemLinks = false;
    o.assets = assets;
    o.level = level;
    o.adViewer = Platform::UnattendedViewer::Watch;
    o.store = std::make_shared<Platform::MemoryStore>();
    return o;
}

bool Playing(Platform::Engine& engine) {
    auto* gm = Gamemanager::FindInstance();
    return engine.ActiveScene().Name() == "GamePlay" && gm != nullptr && gm->State() == Quellbrook::EGameState::Play;
}

void BM_StartupToMenuAgainstItsTemplates(benchmark::State& state) {
    DataFolder data;
    double gameSeconds = 0, templateSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        {
            Quellbrook::App::Program program(NewProcess());
            Platform::Engine& engine = program.GetEngine();
            Platform::FixedStepDriver driver(engine);
            if (!program.Start()) {
                state.SkipWithError("the start-up scene did not load");
                return;
            }
            // The warm-up done, the bar starts filling; one frame of the rest of its 1.5 s in
            // the game's time fills it (a frame's own delta is capped, its time scale is not).
            auto* launcher = engine.FindFirstObjectOfType<Ombrevale::Startup::Launcher>();
            auto* fill = launcher->loading->GetComponent<Platform::Image>();
            driver.StepUntil([&] { return fill->FillAmount() > 0.0f; }, 600);
            engine.SetTimeScale(1.5f * 60.0f);
            driver.Step();
            engine.SetTimeScale(1.0f);
            driver.StepUntil([&] {
                return engine.ActiveScene().Name() == "GameMenu" && Quellbrook::Controller::MenuController::FindInstance() != nullptr;
            }, 60);
            driver.Step();  // the menu's start handlers: it takes taps from here
            if (engine.ActiveScene().Name() != "GameMenu") {
                state.SkipWithError("the menu did not open");
                return;
            }
            const double s = Since(t0);
            gameSeconds += s;
            state.SetIterationTime(s);
        }
        auto t1 = Clock::now();
        {
            Platform::Engine engine;
            engine.AddModule<Platform::AudioModule>(Platform::AudioOptions{.device = false});
            engine.AddModule<Platform::RenderModule>(Platform::RenderOptions{});
            engine.AddModule<Platform::InputModule>();
            engine.AddModule<Platform::EventSystem>();
            for (const char* scene : {"Startup", "GameMenu"}) {
                auto roots = Platform::TemplateReader::ReadScene(engine.GetAssets().SceneFile(scene), engine.GetAssets());
                benchmark::DoNotOptimize(roots.data());
            }
            templateSeconds += Since(t1);
        }
    }
    state.counters["startup_ms"] = benchmark::Counter(gameSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["templates_ms"] = benchmark::Counter(templateSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = templateSeconds > 0 ? gameSeconds / templateSeconds : 0.0;
}
BENCHMARK(BM_StartupToMenuAgainstItsTemplates)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The level whose file is largest.
int LargestLevel() {
    const fs::path levels = fs::path(QUELLBROOK_ASSETS_DIR) / "addressables";
    int best = 1;
    std::uintmax_t size = 0;
    for (int n = 1; fs::exists(levels / ("level_" + std::to_string(n) + ".json")); ++n)
        if (auto s = fs::file_size(levels / ("level_" + std::to_string(n) + ".json")); s > size) {
            size = s;
            best = n;
        }
    return best;
}

void BM_NextLevelToPlayAgainstItsTemplate(benchmark::State& state) {
    DataFolder data;
    const int level = LargestLevel();
    Quellbrook::App::Program program(NewProcess({}, level));
    Platform::Engine& engine = program.GetEngine();
    Platform::FixedStepDriver driver(engine);
    if (!program.Start() || !driver.StepUntil([&] { return Playing(engine); }, 120)) {
        state.SkipWithError("the largest level did not start");
        return;
    }
    auto task = engine.GetAssets().LoadTemplateAsync("level_" + std::to_string(level));
    engine.GetAssets().AwaitReads();
    engine.GetMainThreadQueue().Drain();
    task.Wait();
    Platform::Ref<Platform::SceneObject> original = task.Result();
    Gamemanager& gm = Gamemanager::Instance();
    double gameSeconds = 0, templateSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        gm.NextLevel();
        driver.StepUntil([&] { return Playing(engine); }, 120);
        const double s = Since(t0);
        gameSeconds += s;
        state.SetIterationTime(s);

        auto t1 = Clock::now();
        Platform::SceneObject* copy = Platform::Instantiate(*original);
        Platform::DestroyImmediate(copy);
        templateSeconds += Since(t1);

        state.PauseTiming();
        driver.Step(45);  // the popup's close and the wave, outside the measure
        state.ResumeTiming();
    }
    state.counters["level"] = level;
    state.counters["next_ms"] = benchmark::Counter(gameSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["template_ms"] = benchmark::Counter(templateSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = templateSeconds > 0 ? gameSeconds / templateSeconds : 0.0;
}
BENCHMARK(BM_NextLevelToPlayAgainstItsTemplate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The process's resident memory now, in MB.
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The game's assets with the stand-in ads shortened: videos of 0.1 s that load in 0.1 s.
struct QuickAdsAssets {
    fs::path path = fs::temp_directory_path() / ("quellbrook-flow-bench-assets-" + std::to_string(getpid()));
    QuickAdsAssets() {
        const fs::path game = QUELLBROOK_ASSETS_DIR;
        fs::create_directories(path / "settings");
        for (const auto& e : fs::directory_iterator(game))
            if (e.path().filename() != "settings") fs::create_directory_symlink(e.path(), path / e.path().filename());
        for (const auto& e : fs::directory_iterator(game / "settings"))
            if (e.path().filename() != "AdsStandIn.json") fs::create_symlink(e.path(), path / "settings" / e.path().filename());
        std::ofstream(path / "settings/AdsStandIn.json") << R"({"initSeconds": 0.1,
  "banner": {"loadSeconds": 0.1, "fails": false}, "interstitial": {"loadSeconds": 0.1, "fails": false},
  "rewarded": {"loadSeconds": 0.1, "fails": false}, "rewardedInterstitial": {"loadSeconds": 0.1, "fails": false},
  "units": ["quellbrook-standin/banner", "quellbrook-standin/interstitial", "quellbrook-standin/rewarded",
            "quellbrook-standin/banner-test", "quellbrook-standin/interstitial-test", "quellbrook-standin/rewarded-test",
            "quellbrook-standin/rewarded-interstitial"],
  "videoSeconds": 0.1, "paid": {"valueMicros": 1234, "currency": "USD", "precision": 1},
  "mediation": {"loadSeconds": 0.1, "bannerLoadSeconds": 0.1, "bannerFails": false, "interstitialLoadSeconds": 0.1}})";
    }
    ~QuickAdsAssets() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void BM_TwoHundredSkipsMemory(benchmark::State& state) {
    DataFolder data;
    QuickAdsAssets assets;
    constexpr int kSkips = 200;
    for (auto _ : state) {
        Quellbrook::App::Program program(NewProcess(assets.path.string()));
        Platform::Engine& engine = program.GetEngine();
        Platform::FixedStepDriver driver(engine);
        if (!program.Start()) {
            state.SkipWithError("the start-up scene did not load");
            return;
        }
        driver.StepUntil([&] { return engine.ActiveScene().Name() == "GameMenu"; }, 600);
        engine.LoadScene("GamePlay");
        driver.StepUntil([&] { return Playing(engine); }, 120);
        double after20 = 0, after100 = 0;
        int done = 0;
        for (; done < kSkips; ++done) {
            if (!driver.StepUntil([] { return Quellbrook::Controller::RewardedVideo::IsReady(); }, 60 * 20)) break;
            const int level = Quellbrook::Data::Data::currentLevel;
            Gamemanager::Instance().SkipLevel();
            if (!driver.StepUntil([&] { return Quellbrook::Data::Data::currentLevel == level + 1 && Playing(engine); }, 60 * 20)) break;
            if (done + 1 == 20) after20 = ResidentMb();
            if (done + 1 == 100) after100 = ResidentMb();
        }
        if (done < kSkips) {
            state.SkipWithError(("a skip did not take effect after " + std::to_string(done)).c_str());
            return;
        }
        const double after200 = ResidentMb();
        state.counters["skips"] = done;
        state.counters["rss_mb_20"] = after20;
        state.counters["rss_mb_100"] = after100;
        state.counters["rss_mb_200"] = after200;
        // Every level's template is cached once it has been played: the growth stops there.
        state.counters["growth_mb_20_to_200"] = after200 - after20;
        state.counters["growth_mb_100_to_200"] = after200 - after100;
    }
}
BENCHMARK(BM_TwoHundredSkipsMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
