// A headless frame of the kingdom screen with five built spots and 35 coins lying (each
// frame: the badge and bank checks, two probes, the spots' production and touch handling)
// against the same scene with the screen hidden, as a ratio.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/meta/FishCoin.h"
#include "game/meta/PopupKingDom.h"
#include "platform/core/Assets.h"
#include "platform/core/Clock.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineRandom.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/RenderModule.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace {

// Sets up one kingdom popup under a canvas, then in each iteration steps two single frames, the
// first with the popup active and the second with it inactive, and sums their times separately.
// The in-memory store and fixed clock go in before the data holders are reset and the engine is
// built, and both are put back at the end. Engine, popup and coins carry over from one iteration
// to the next.
static void BM_KingdomFrameAgainstHidden(benchmark::State& state) {
    using namespace Quellbrook;
    Platform::Prefs::Use(std::make_shared<Platform::MemoryStore>());
    Platform::Clock::Set(std::make_shared<Platform::FakeClock>(Platform::DateTime(2026, 12, 18, 7, 53, 16)));
    // Ids 101 to 105 each get the value 5, which gives the five spots their five stages.
    for (int id = 101; id <= 105; ++id) Platform::Prefs::SetInt("pelko.quellbrookBUILDING" + std::to_string(id), 5);
    Data::Data::Reset();
    Data::DataHander::Reset();
    Data::Data::currentLevel = 1;
    Data::DataHander::timeFull = 1.0e6f;
    Platform::Engine engine;
    engine.AddModule<Platform::RenderModule>();
    engine.AddModule<Platform::InputModule>();
    engine.AddModule<Platform::EventSystem>();
    Platform::PhysicsWorld2D::Require();
    // A fixed seed makes draws from this random source repeat from run to run.
    Platform::EngineRandom::InitState(3);
    Platform::FixedStepDriver driver(engine, 1.0 / 60.0);
    Platform::SceneObject* canvas = Platform::SceneObject::Create("Canvas");
    canvas->AddComponent<Platform::RectTransform>();
    canvas->AddComponent<Platform::Canvas>();
    Platform::SceneObject* popup =
        Platform::Instantiate(*Platform::Resources::Load<Platform::SceneObject>("Popups/KingDom"), &canvas->GetTransform());
    popup->SetActive(true);
    auto* kingdom = popup->GetComponent<UI::PopupKingDom>();
    driver.Step(60);  // five stages on each of five spots: 25 coins
    // Ten more under the popup bring the 25 coins to 35.
    for (int i = 0; i < 10; ++i) Platform::Instantiate(*kingdom->fishCoin, &popup->GetTransform());
    // One more game second, so the new coins' first frames fall outside the measurement.
    driver.Step(60);

    double shownSeconds = 0, hiddenSeconds = 0;
    for (auto _ : state) {
        popup->SetActive(true);
        auto t0 = std::chrono::steady_clock::now();
        driver.Step();
        auto t1 = std::chrono::steady_clock::now();
        popup->SetActive(false);
        // Read after the switch to inactive, so the cost of hiding, between t1 and t2, counts for
        // neither side.
        auto t2 = std::chrono::steady_clock::now();
        driver.Step();
        auto t3 = std::chrono::steady_clock::now();
        shownSeconds += std::chrono::duration<double>(t1 - t0).count();
        hiddenSeconds += std::chrono::duration<double>(t3 - t2).count();
        // Only the shown frame becomes the benchmark's reported time; the hidden one appears just
        // in the counters.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["shown_ms"] = benchmark::Counter(shownSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["hidden_ms"] = benchmark::Counter(hiddenSeconds * 1e3, benchmark::Counter::kAvgIterations);
    // A quotient of totals, not a mean of per-frame ratios: 0.15 s over 0.05 s gives 3.
    state.counters["ratio"] = hiddenSeconds > 0 ? shownSeconds / hiddenSeconds : 0.0;
    Platform::Clock::Reset();
    Platform::Prefs::Use(nullptr);
}
// 300 iterations of two steps advance the game by 600/60 = 10 s.
BENCHMARK(BM_KingdomFrameAgainstHidden)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
