// One frame with 1,000 sprites (a tenth of them turned) and 50 labels drawn by SDL's software
// renderer into an off-screen target, against the same frame with nothing drawn (the
// baseline: the frame loop, sorting and layout), and each half on its own. And 500 sprites
// beside 2,000 objects that draw nothing (half inactive, half without a renderer), as a
// "ratio" counter against the same 500 sprites alone: renderers are kept in a list, so the
// other objects should cost next to nothing.
#include <chrono>
#include <memory>
#include <optional>

#include <benchmark/benchmark.h>

#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace Platform;

struct Scene {
    std::unique_ptr<Engine> engine;
    std::optional<FixedStepDriver> driver;
    std::shared_ptr<Sprite> sprite;

    Scene(RenderTarget target, int sprites, int labels) {
        engine = std::make_unique<Engine>();
        RenderOptions o;
        o.target = target;
        engine->AddModule<RenderModule>(o);
        engine->AddModule<EventSystem>();
        driver.emplace(*engine);
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        sprite = Sprite::Create("tile", Bitmap::Create(64, 64, Color(0.9f, 0.6f, 0.2f, 1)));
        for (int i = 0; i < sprites; ++i) {
            SceneObject* s = SceneObject::Create("Sprite");
            s->GetTransform().SetPosition({-2.5f + static_cast<float>(i % 40) * 0.125f, -4.5f + static_cast<float>(i / 40) * 0.36f, 0});
            if (i % 10 == 0) s->GetTransform().SetLocalEulerAngles({0, 0, static_cast<float>(i % 90)});  // a few turned
            auto* r = s->AddComponent<SpriteRenderer>();
            r->sprite.Reset(sprite.get());
            r->sortingOrder = i % 7;
        }
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        for (int i = 0; i < labels; ++i) {
            SceneObject* l = SceneObject::Create("Label", &canvas->GetTransform());
            auto* r = l->AddComponent<RectTransform>();
            r->sizeDelta = {500, 60};
            r->anchoredPosition = {static_cast<float>(i % 2) * 500 - 250, static_cast<float>(i / 2) * 70 - 875};
            auto* label = l->AddComponent<Label>();
            label->text = "Level " + std::to_string(i + 1) + " <color=#FFD700>★</color>";
            label->fontSize = 40;
        }
        driver->Step(2);  // fonts opened and text laid out once, as in a running game
    }
};

void BM_Frame_NothingDrawn(benchmark::State& state) {
    Scene scene(RenderTarget::Null, 1000, 50);
    for (auto _ : state) scene.driver->Step();
}
BENCHMARK(BM_Frame_NothingDrawn)->Unit(benchmark::kMillisecond);

void BM_Frame_1000Sprites50Labels_Software(benchmark::State& state) {
    Scene scene(RenderTarget::OffScreen, 1000, 50);
    for (auto _ : state) scene.driver->Step();
}
BENCHMARK(BM_Frame_1000Sprites50Labels_Software)->Unit(benchmark::kMillisecond);

void BM_Frame_SpritesOnly_Software(benchmark::State& state) {
    Scene scene(RenderTarget::OffScreen, 1000, 0);
    for (auto _ : state) scene.driver->Step();
}
BENCHMARK(BM_Frame_SpritesOnly_Software)->Unit(benchmark::kMillisecond);

void BM_Frame_LabelsOnly_Software(benchmark::State& state) {
    Scene scene(RenderTarget::OffScreen, 0, 50);
    for (auto _ : state) scene.driver->Step();
}
BENCHMARK(BM_Frame_LabelsOnly_Software)->Unit(benchmark::kMillisecond);

// Small sprites, so that the ratio shows what finding them costs rather than filling pixels.
struct SpritesAmongOthers {
    std::unique_ptr<Engine> engine;
    std::optional<FixedStepDriver> driver;
    std::shared_ptr<Sprite> sprite;

    SpritesAmongOthers(int sprites, int others) {
        engine = std::make_unique<Engine>();
        RenderOptions o;
        o.target = RenderTarget::OffScreen;
        engine->AddModule<RenderModule>(o);
        driver.emplace(*engine);
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        sprite = Sprite::Create("dot", Bitmap::Create(4, 4, Color(0.2f, 0.6f, 0.9f, 1)));
        for (int i = 0; i < sprites; ++i) {
            SceneObject* s = SceneObject::Create("Sprite");
            s->GetTransform().SetPosition({-2.5f + static_cast<float>(i % 25) * 0.2f, -4.5f + static_cast<float>(i / 25) * 0.45f, 0});
            auto* r = s->AddComponent<SpriteRenderer>();
            r->sprite.Reset(sprite.get());
            r->sortingOrder = i % 7;
        }
        for (int i = 0; i < others; ++i) {
            SceneObject* s = SceneObject::Create("Other");
            if (i % 2 == 0) {
                s->AddComponent<SpriteRenderer>()->sprite.Reset(sprite.get());
                s->SetActive(false);
            }
        }
        driver->Step(2);
    }
};

double SecondsFor(int sprites, int others, int frames) {
    SpritesAmongOthers scene(sprites, others);
    auto t0 = std::chrono::steady_clock::now();
    scene.driver->Step(frames);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Frame_500SpritesAmong2000Others_Software(benchmark::State& state) {
    constexpr int kFrames = 20;
    double alone = 0, among = 0;
    for (auto _ : state) {
        const double a = SecondsFor(500, 0, kFrames);
        const double b = SecondsFor(500, 2000, kFrames);
        alone += a;
        among += b;
        state.SetIterationTime(b / kFrames);  // one frame among the others
    }
    state.counters["ratio"] = alone > 0 ? among / alone : 0.0;
}
BENCHMARK(BM_Frame_500SpritesAmong2000Others_Software)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
