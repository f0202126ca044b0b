// The country list drawn whole: all 230 entries of the catalogue, each with its own flag,
// against the same list where every entry shows one shared sprite, frame by frame side by
// side in one process on the off-screen software target. The "ratio" counter is the flags'
// frame time over the shared sprite's: what 230 distinct pictures cost the renderer beyond
// drawing the same number of images.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "game/services/CountryItem.h"
#include "game/services/CountryResources.h"
#include "game/services/CountryView.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderModule.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {

using Clock = std::chrono::steady_clock;

Platform::RectTransform* Part(const char* name, Platform::SceneObject* parent, Platform::Vector2 size, Platform::Vector2 at) {
    Platform::SceneObject* o = parent ? Platform::SceneObject::Create(name, &parent->GetTransform()) : Platform::SceneObject::Create(name);
    auto* r = o->AddComponent<Platform::RectTransform>();
    r->sizeDelta = size;
    r->SetAnchoredPosition(at);
    return r;
}

// One list under its own canvas: a grid of 10 × 23 cells over the screen that shows every
// entry at once.
CountryView* MakeList(Platform::SceneObject* canvas, CountryItem& entry, Platform::Vector2 cell) {
    Platform::RectTransform* content = Part("Content", canvas, {0, 0}, {0, 0});
    content->anchorMin = {0, 0};
    content->anchorMax = {1, 1};
    auto* grid = content->GetSceneObject().AddComponent<Platform::GridLayoutGroup>();
    grid->cellSize = cell;
    Platform::RectTransform* viewObject = Part("View", canvas, {0, 0}, {0, 0});
    auto* view = viewObject->GetSceneObject().AddComponent<CountryView>();
    view->countryItem = &entry;
    view->content = &content->GetTransform();
    view->InstanceItemContry();
    return view;
}

void BM_CountryListFlagsAgainstOneSprite(benchmark::State& state) {
    Platform::Prefs::Use(std::make_shared<Platform::MemoryStore>());
    Platform::RenderOptions render;
    render.target = Platform::RenderTarget::OffScreen;
    Platform::Engine engine;
    auto& renderer = engine.AddModule<Platform::RenderModule>(render);
    engine.AddModule<Platform::EventSystem>();
    Platform::FixedStepDriver driver(engine, 1.0 / 60.0);

    // The entry template: a flag and a name, as the enter-name popup's list has.
    // An inactive object of the scene, copied once per country.
    const Platform::Vector2 screen = renderer.ScreenSize();
    const Platform::Vector2 cell{screen.x / 10.0f, screen.y / 23.0f};
    Platform::SceneObject* entryObject = &Part("CountryItem", nullptr, cell, {0, 0})->GetSceneObject();
    entryObject->SetActive(false);
    auto* entry = entryObject->AddComponent<CountryItem>();
    entry->imgFlag = Part("Flag", entryObject, {cell.x * 0.6f, cell.x * 0.4f}, {0, cell.y * 0.15f})
                         ->GetSceneObject().AddComponent<Platform::Image>();
    Platform::RectTransform* name = Part("Name", entryObject, {cell.x, cell.y * 0.35f}, {0, -cell.y * 0.32f});
    auto* label = name->GetSceneObject().AddComponent<Platform::Label>();
    label->fontSize = 8;
    label->wrap = false;
    entry->txtCountry = label;

    auto makeCanvas = [](const char* n) {
        Platform::SceneObject* c = Platform::SceneObject::Create(n);
        c->AddComponent<Platform::RectTransform>();
        c->AddComponent<Platform::Canvas>();
        return c;
    };
    Platform::SceneObject* flagsCanvas = makeCanvas("Flags");
    Platform::SceneObject* sharedCanvas = makeCanvas("Shared");
    CountryView* flags = MakeList(flagsCanvas, *entry, cell);
    CountryView* shared = MakeList(sharedCanvas, *entry, cell);
    const std::vector<Country>& countries = CountryResources::Instance()->GetCountries();
    Platform::Sprite* one = countries.empty() ? nullptr : countries.front().flag.Get();
    for (CountryItem* item : shared->content->GetSceneObject().GetComponentsInChildren<CountryItem>()) item->imgFlag->SetSprite(one);
    (void)flags;
    (void)renderer;

    // Both lists drawn once, so every picture is made before timing starts.
    flagsCanvas->SetActive(true);
    sharedCanvas->SetActive(false);
    driver.Step(2);
    flagsCanvas->SetActive(false);
    sharedCanvas->SetActive(true);
    driver.Step(2);

    double flagsSeconds = 0, sharedSeconds = 0;
    for (auto _ : state) {
        flagsCanvas->SetActive(true);
        sharedCanvas->SetActive(false);
        auto t0 = Clock::now();
        driver.Step();
        auto t1 = Clock::now();
        flagsCanvas->SetActive(false);
        sharedCanvas->SetActive(true);
        auto t2 = Clock::now();
        driver.Step();
        auto t3 = Clock::now();
        flagsSeconds += std::chrono::duration<double>(t1 - t0).count();
        sharedSeconds += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["entries"] = static_cast<double>(countries.size());
    state.counters["flags_ms"] = benchmark::Counter(flagsSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["shared_ms"] = benchmark::Counter(sharedSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = sharedSeconds > 0 ? flagsSeconds / sharedSeconds : 0.0;
    Platform::Prefs::Use(nullptr);
}
BENCHMARK(BM_CountryListFlagsAgainstOneSprite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
