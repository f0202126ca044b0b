// One frame with 1,000 sprites (a tenth of them turned) and 50 labels drawn by SDL's software
// renderer into an off-screen target, against the same frame with nothing drawn (the
// baseline: the frame loop, sorting and layout), and each half on its own. And 500 sprites
// beside 2,000 objects that draw nothing (half inactive, half without a renderer), as a
// "ratio" counter against the same 500 sprites alone: renderers are kept in a list, so the
// other objects should cost next to nothing. And the 1,000 sprites beside bare SDL drawing
// the same quads into the same kind of target, as a "ratio" counter platform / bare.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <SDL.h>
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

constexpr int kScreenWidth = 540, kScreenHeight = 960;
constexpr Color kTileColor(0.9f, 0.6f, 0.2f, 1);

// Where sprite i of the 1,000-sprite scene stands, how far it is turned and its order.
Vector3 SpriteAt(int i) { return {-2.5f + static_cast<float>(i % 40) * 0.125f, -4.5f + static_cast<float>(i / 40) * 0.36f, 0}; }
float SpriteTurn(int i) { return i % 10 == 0 ? static_cast<float>(i % 90) : 0.0f; }  // degrees: a tenth turned
int SpriteOrder(int i) { return i % 7; }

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
        sprite = Sprite::Create("tile", Bitmap::Create(64, 64, kTileColor));
        for (int i = 0; i < sprites; ++i) {
            SceneObject* s = SceneObject::Create("Sprite");
            s->GetTransform().SetPosition(SpriteAt(i));
            if (SpriteTurn(i) != 0.0f) s->GetTransform().SetLocalEulerAngles({0, 0, SpriteTurn(i)});
            auto* r = s->AddComponent<SpriteRenderer>();
            r->sprite.Reset(sprite.get());
            r->sortingOrder = SpriteOrder(i);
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

// The same 1,000 quads drawn by SDL alone, with the same software renderer into the same
// kind of surface: sorted once, and each frame handed over in the fastest form SDL's software
// renderer offers for them. For upright quads that is a copy (without blending, the picture
// being opaque): a geometry batch of them takes several times as long, since SDL fills its
// triangles pixel by pixel. Turned quads go as geometry, one batch per run of them.
struct BareSdlFrame {
    struct Quad {
        bool upright;
        SDL_FRect rect;  // upright quads
        int first;       // turned quads: their first index in `indices`
    };
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* picture = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<Quad> quads;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    BareSdlFrame() {
        target = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(target);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        picture = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        auto byte = [](float v) { return static_cast<Uint8>(v * 255.0f + 0.5f); };
        SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, byte(kTileColor.r), byte(kTileColor.g), byte(kTileColor.b), 255));
        texture = SDL_CreateTextureFromSurface(renderer, picture);
        // The camera of the scene: orthographic size 5 at the origin, so 96 pixels a unit;
        // the tile is 0.64 units wide (64 pixels at 100 a unit), centred on its position.
        const float ppu = kScreenHeight / 10.0f, half = 0.32f;
        std::vector<int> order(1000);
        for (int i = 0; i < 1000; ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [](int a, int b) { return SpriteOrder(a) < SpriteOrder(b); });
        for (int i : order) {
            const Vector3 at = SpriteAt(i);
            const float turn = SpriteTurn(i) * 3.14159265f / 180.0f, c = std::cos(turn), s = std::sin(turn);
            const float corner[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
            const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            SDL_FPoint screen[4];
            for (int k = 0; k < 4; ++k) {
                const float x = at.x + c * corner[k][0] - s * corner[k][1], y = at.y + s * corner[k][0] + c * corner[k][1];
                screen[k] = {x * ppu + kScreenWidth * 0.5f, kScreenHeight - (y * ppu + kScreenHeight * 0.5f)};
            }
            if (turn == 0.0f) {
                quads.push_back({true, {screen[3].x, screen[3].y, screen[1].x - screen[3].x, screen[1].y - screen[3].y}, 0});
                continue;
            }
            quads.push_back({false, {}, static_cast<int>(indices.size())});
            const int base = static_cast<int>(vertices.size());
            for (int k = 0; k < 4; ++k) vertices.push_back({screen[k], {255, 255, 255, 255}, {uv[k][0], uv[k][1]}});
            for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
        }
    }
    ~BareSdlFrame() {
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(picture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    void Draw() {
        SDL_SetRenderDrawColor(renderer, 48, 77, 120, 255);  // the camera's background
        SDL_RenderClear(renderer);
        for (size_t q = 0; q < quads.size();) {
            if (quads[q].upright) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
                for (; q < quads.size() && quads[q].upright; ++q) SDL_RenderCopyF(renderer, texture, nullptr, &quads[q].rect);
                continue;
            }
            const int first = quads[q].first;
            int count = 0;
            for (; q < quads.size() && !quads[q].upright; ++q) count += 6;
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data() + first, count);
        }
        SDL_RenderPresent(renderer);
    }
    // Every quad in one geometry batch instead: what "one call" costs on this renderer.
    void DrawAsOneBatch() {
        SDL_SetRenderDrawColor(renderer, 48, 77, 120, 255);
        SDL_RenderClear(renderer);
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        for (const Quad& q : quads) {
            if (!q.upright) continue;
            const int base = static_cast<int>(v.size());
            const SDL_FRect& r = q.rect;
            v.push_back({{r.x, r.y + r.h}, {255, 255, 255, 255}, {0, 1}});
            v.push_back({{r.x + r.w, r.y + r.h}, {255, 255, 255, 255}, {1, 1}});
            v.push_back({{r.x + r.w, r.y}, {255, 255, 255, 255}, {1, 0}});
            v.push_back({{r.x, r.y}, {255, 255, 255, 255}, {0, 0}});
            for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, texture, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderPresent(renderer);
    }
};

void BM_Frame_1000SpritesAgainstBareSdl_Software(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kFrames = 5;
    Scene scene(RenderTarget::OffScreen, 1000, 0);
    BareSdlFrame bare;
    bare.Draw();
    double bareSeconds = 0, platformSeconds = 0;
    for (auto _ : state) {
        // Bare, platform, platform, bare: a machine that speeds up or slows down steadily
        // over the iteration weighs on both sides alike.
        double spent = 0;
        auto timeBare = [&] {
            const auto t0 = Clock::now();
            for (int f = 0; f < kFrames; ++f) bare.Draw();
            bareSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        };
        auto timePlatform = [&] {
            const auto t0 = Clock::now();
            scene.driver->Step(kFrames);
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            platformSeconds += s;
            spent += s;
        };
        timeBare();
        timePlatform();
        timePlatform();
        timeBare();
        state.SetIterationTime(spent / (2 * kFrames));
    }
    state.counters["bare_ms"] = benchmark::Counter(bareSeconds * 1e3 / (2 * kFrames), benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = bareSeconds > 0 ? platformSeconds / bareSeconds : 0.0;
    state.counters["draw_calls"] = scene.engine->FindModule<RenderModule>()->GetRenderer().DrawCalls();
    // Once, for the record: all of it as a single geometry batch.
    auto b0 = Clock::now();
    bare.DrawAsOneBatch();
    state.counters["one_batch_ms"] = std::chrono::duration<double>(Clock::now() - b0).count() * 1e3;
}
BENCHMARK(BM_Frame_1000SpritesAgainstBareSdl_Software)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
