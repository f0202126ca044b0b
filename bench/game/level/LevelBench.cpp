// A whole headless frame of level 14 (about 400 particles, pins moving, the fish probing)
// against bare Box2D stepping a copy of the same bodies side by side, with the same step,
// iterations and layer filter; the frame's physics part alone (the world's step: taking over
// transforms, Box2D, writing back, contact events and the game's handlers of them) against
// Box2D's own step of that same world, as Box2D times it (the copy drifts from the level: it
// does not see the pins pulled, so more of its bodies fall asleep); and the same frame drawn
// off screen, to show what the merged liquid surfaces cost.
#include <memory>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/flow/Gamemanager.h"
#include "kits/common/Random.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"

#include "bench/game/level/BareWorld.h"

namespace {

struct Level14 {
    std::unique_ptr<Platform::Engine> engine;
    std::optional<Platform::FixedStepDriver> driver;

    explicit Level14(Platform::RenderTarget target) {
        Platform::Prefs::Use(std::make_shared<Platform::MemoryStore>());
        Quellbrook::Data::Data::Reset();
        Quellbrook::Data::DataHander::Reset();
        Quellbrook::Data::Data::levelList = std::vector<int>{14};
        Quellbrook::Data::Data::currentLevelIndex = 0;
        Velmo::Common::Rand::ThreadSafe().Reinitialise(14);
        engine = std::make_unique<Platform::Engine>();
        engine->AddModule<Platform::RenderModule>(Platform::RenderOptions{.target = target});
        auto& input = engine->AddModule<Platform::InputModule>();
        driver.emplace(*engine);
        engine->LoadSceneNow("GamePlay");
        driver->StepUntil([] {
            auto* gm = Quellbrook::Controller::Gamemanager::FindInstance();
            return gm != nullptr && gm->State() == Quellbrook::EGameState::Play;
        }, 30);
        // The solution's first pull sets the water falling.
        Platform::Vector3 s = Platform::Camera::Main()->WorldToScreenPoint({0.3f, 1.8f, 0.0f});
        input.Script().TapAt({s.x, s.y});
        driver->Step(3);
    }
    ~Level14() {
        driver.reset();
        engine.reset();
        Platform::Prefs::Use(nullptr);
    }
};

void BM_Level14_FrameAgainstBox2D(benchmark::State& state) {
    Level14 level(Platform::RenderTarget::Null);
    LevelBench::TimeFrameAgainstBox2D(state, *level.engine, *level.driver,
                                      [&](const b2World& copy, const Platform::PhysicsWorld2D& world) {
        // How far the copy has drifted: bodies still awake in each.
        auto awake = [](const b2World& w) {
            int n = 0;
            for (const b2Body* b = w.GetBodyList(); b != nullptr; b = b->GetNext())
                n += b->IsAwake() && b->GetType() != b2_staticBody;
            return n;
        };
        state.counters["awake_copy"] = awake(copy);
        state.counters["awake_level"] = awake(world.NativeWorld());
    });
}
BENCHMARK(BM_Level14_FrameAgainstBox2D)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

// The same frames drawn off screen: the liquids' merged surfaces are most of the difference.
void BM_Level14_FrameDrawn(benchmark::State& state) {
    Level14 level(Platform::RenderTarget::OffScreen);
    for (auto _ : state) level.driver->Step();
}
BENCHMARK(BM_Level14_FrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

BENCHMARK_MAIN();
