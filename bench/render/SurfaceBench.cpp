// The merged surface of a level's largest pool: about 400 particles on a hexagonal grid.
// Building the surface alone, and a whole off-screen frame that draws it (fill and rim)
// against the same frame with the surface renderer switched off (the baseline).
#include <memory>
#include <optional>

#include <benchmark/benchmark.h>

#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/HexFill.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MergedSurface.h"
#include "platform/render/MergedSurfaceRenderer.h"
#include "platform/render/RenderModule.h"

namespace {

using namespace Platform;

// The rectangle is 5 by 3.5, or 17.5 square units. At a spacing of 0.22 each point of a hexagonal
// grid takes about 0.042 of them, which gives roughly 417 points.
std::vector<Vector2> Pool() { return HexFill::Points({{-2.5f, -3}, {2.5f, -3}, {2.5f, 0.5f}, {-2.5f, 0.5f}}, 0.22f); }

// The driver is built from the engine, so it sits in an optional until the constructor body has
// made one. Members are destroyed in reverse order, so the driver goes before its engine.
struct Scene {
    std::unique_ptr<Engine> engine;
    std::optional<FixedStepDriver> driver;
    MergedSurfaceRenderer* surface = nullptr;

    explicit Scene(bool drawSurface) {
        engine = std::make_unique<Engine>();
        RenderOptions o;
        o.target = RenderTarget::OffScreen;
        engine->AddModule<RenderModule>(o);
        driver.emplace(*engine);
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        SceneObject* pool = SceneObject::Create("Water");
        surface = pool->AddComponent<MergedSurfaceRenderer>();
        surface->color = Color(0.2f, 0.5f, 1.0f, 1);
        for (Vector2 p : Pool()) SceneObject::Create("Drop", &pool->GetTransform())->GetTransform().SetPosition({p.x, p.y, 0});
        // Both variants create the same objects and differ only in this flag, so the gap between
        // their frame times is the cost of the surface.
        surface->SetEnabled(drawSurface);
        // Two steps run here, ahead of the timed loop, to keep first-frame work out of the
        // measurement.
        driver->Step(2);
    }
};

void BM_Surface_Build400(benchmark::State& state) {
    auto centres = Pool();
    MergedSurface s;
    for (auto _ : state) {
        s.Build(centres, 0.25f, 0.5f, 0.04f);
        // Without this use of the result the compiler could drop work whose output nobody reads.
        benchmark::DoNotOptimize(s.FillPieces().data());
    }
    state.counters["particles"] = static_cast<double>(centres.size());
    state.counters["cells"] = s.Cells();
    state.counters["pieces"] = static_cast<double>(s.FillPieces().size());
}
BENCHMARK(BM_Surface_Build400)->Unit(benchmark::kMicrosecond);

void BM_Surface_FrameWithout_Software(benchmark::State& state) {
    Scene scene(false);
    for (auto _ : state) scene.driver->Step();
}
BENCHMARK(BM_Surface_FrameWithout_Software)->Unit(benchmark::kMillisecond);

void BM_Surface_FrameWith400_Software(benchmark::State& state) {
    Scene scene(true);
    for (auto _ : state) scene.driver->Step();
}
BENCHMARK(BM_Surface_FrameWith400_Software)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
