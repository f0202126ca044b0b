// A headless frame of the enter-name popup with its country list open (230 entries, each with
// its own flag) against the same frame with every entry showing one shared flag, as a ratio:
// what the distinct flag pictures cost over a single texture.
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/services/PopupEnterName.h"
#include "platform/core/Assets.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputModule.h"
#include "platform/render/RenderModule.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace {

static void BM_CountryListFlagsAgainstOneSharedSprite(benchmark::State& state) {
    Platform::Prefs::Use(std::make_shared<Platform::MemoryStore>());
    Quellbrook::Data::Data::Reset();
    Quellbrook::Data::DataHander::Reset();
    Platform::Engine engine;
    engine.AddModule<Platform::RenderModule>();
    engine.AddModule<Platform::InputModule>();
    engine.AddModule<Platform::EventSystem>();
    Platform::FixedStepDriver driver(engine, 1.0 / 60.0);
    Platform::SceneObject* canvas = Platform::SceneObject::Create("Canvas");
    canvas->AddComponent<Platform::RectTransform>();
    canvas->AddComponent<Platform::Canvas>();
    Platform::SceneObject* popup =
        Platform::Instantiate(*Platform::Resources::Load<Platform::SceneObject>("Popups/EnterName"), &canvas->GetTransform());
    auto* enter = popup->GetComponent<PopupEnterName>();
    enter->Initialize({});
    popup->SetActive(true);
    driver.Step(2);
    enter->contrySelect->DownButtonPressed();
    driver.Step(2);

    std::vector<Platform::Image*> flags;
    std::vector<Platform::Ref<Platform::Sprite>> own;
    Platform::Transform& content = *enter->contrySelect->viewContry->content;
    for (int i = 0; i < content.ChildCount(); ++i) {
        auto* item = content.GetChild(i)->GetSceneObject().GetComponent<CountryItem>();
        flags.push_back(item->imgFlag.Get());
        own.emplace_back(item->imgFlag->GetSprite());
    }
    Platform::Sprite* shared = own.empty() ? nullptr : own.front().Get();
    auto use = [&](bool distinct) {
        for (size_t i = 0; i < flags.size(); ++i) flags[i]->SetSprite(distinct ? own[i].Get() : shared);
    };

    double flagSeconds = 0, sharedSeconds = 0;
    for (auto _ : state) {
        use(true);
        auto t0 = std::chrono::steady_clock::now();
        driver.Step();
        auto t1 = std::chrono::steady_clock::now();
        use(false);
        auto t2 = std::chrono::steady_clock::now();
        driver.Step();
        auto t3 = std::chrono::steady_clock::now();
        flagSeconds += std::chrono::duration<double>(t1 - t0).count();
        sharedSeconds += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["entries"] = static_cast<double>(flags.size());
    state.counters["flags_ms"] = benchmark::Counter(flagSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["shared_ms"] = benchmark::Counter(sharedSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = sharedSeconds > 0 ? flagSeconds / sharedSeconds : 0.0;
    Platform::Prefs::Use(nullptr);
}
BENCHMARK(BM_CountryListFlagsAgainstOneSharedSprite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
