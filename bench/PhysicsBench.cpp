// Steps a tank of liquid-sized circles stirred by kinematic bars, once on bare Box2D and once
// built through the platform (engine frames, transforms written back, contact events handed
// to a handler on every particle), and prints the ratio platform / bare for each size.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr float kRadius = 0.06f;
// Steps run before the clock starts, so that the measured ones begin with circles already falling
// and touching instead of the regular starting grid.
constexpr int kWarmUp = 60;
constexpr int kMeasured = 240;

struct Layout {
    float width;
    int columns;
};

// The tank is equally wide for each size: 40 * 0.06 * 2.6 + 1 = 7.24. More particles therefore
// make more rows and a deeper pile, not a wider one.
Layout LayoutFor(int particles) {
    int columns = 40;
    return {columns * kRadius * 2.6f + 1.0f, columns};
}

// Fills rows from the lower left, with centres 2.6 radii (0.156) apart; circles touch at 2 radii,
// so none overlap at the start. Particle 41 is column 1 of row 1, at x = -3.62 + 0.5 + 0.156 =
// -2.964 and y = 0.656. Both benchmarks place their particles with this, so they start from the
// same picture.
b2Vec2 ParticleAt(int i, const Layout& l) {
    int col = i % l.columns, row = i / l.columns;
    return {-l.width * 0.5f + 0.5f + col * kRadius * 2.6f, 0.5f + row * kRadius * 2.6f};
}

// Bare Box2D ---------------------------------------------------------------------------------

struct CountingListener final : b2ContactListener {
    long begins = 0, ends = 0;
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
};

void BM_BareBox2D(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Layout l = LayoutFor(n);
    // Declared before the world that keeps a pointer to it, so it also outlives that world if the
    // function is left early.
    CountingListener listener;
    std::unique_ptr<b2World> held;
    for (auto _ : state) {
        state.PauseTiming();
        // The previous iteration's world is freed while the clock is paused, so neither tearing
        // down nor building up counts towards the result.
        held.reset();
        held = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
        b2World& world = *held;
        world.SetContactListener(&listener);
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        b2PolygonShape wall;
        // SetAsBox takes half sizes: this floor is 7.24 wide and 0.5 thick with its top at y = 0.
        // The side walls below reach from y = 0 to 12, with their inner faces at x = -3.62 and
        // 3.62.
        wall.SetAsBox(l.width * 0.5f, 0.25f, {0, -0.25f}, 0);
        ground->CreateFixture(&wall, 0);
        wall.SetAsBox(0.25f, 6, {-l.width * 0.5f - 0.25f, 6}, 0);
        ground->CreateFixture(&wall, 0);
        wall.SetAsBox(0.25f, 6, {l.width * 0.5f + 0.25f, 6}, 0);
        ground->CreateFixture(&wall, 0);
        for (int k = 0; k < 3; ++k) {
            b2BodyDef def;
            // Contacts do not slow a kinematic body, so the three bars, at x = -1.81, 0 and 1.81,
            // go on turning and keep the pile from coming to rest.
            def.type = b2_kinematicBody;
            def.position = {-l.width * 0.25f + k * l.width * 0.25f, 1.0f};
            def.angularVelocity = 1.5f;
            b2Body* bar = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(0.6f, 0.05f);
            bar->CreateFixture(&box, 0);
        }
        b2CircleShape circle;
        circle.m_radius = kRadius;
        for (int i = 0; i < n; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = ParticleAt(i, l);
            def.angularDamping = 0.05f;  // the platform's default
            b2Body* b = world.CreateBody(&def);
            b2FixtureDef fd;
            // CreateFixture clones the shape, so one circle can serve for all the particles.
            fd.shape = &circle;
            fd.density = 1.0f;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
        }
        for (int s = 0; s < kWarmUp; ++s) world.Step(1.0f / 60.0f, 8, 3);
        state.ResumeTiming();
        for (int s = 0; s < kMeasured; ++s) world.Step(1.0f / 60.0f, 8, 3);
        benchmark::DoNotOptimize(listener.begins);
    }
    held.reset();
    // An inverted rate is elapsed time divided by the count, here the time for one step. Five
    // iterations of 240 steps make a count of 1200; the warm-up steps are in neither the time nor
    // the count.
    state.counters["step_us"] = benchmark::Counter(static_cast<double>(kMeasured) * state.iterations(),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Through the platform ------------------------------------------------------------------------

class Droplet final : public Platform::Component, public Platform::ICollisionHandler2D {
public:
    long events = 0;
    void OnCollisionEnter2D(const Platform::Collision2D&) override { ++events; }
    void OnCollisionStay2D(const Platform::Collision2D&) override { ++events; }
    void OnCollisionExit2D(const Platform::Collision2D&) override { ++events; }
};

void BM_Platform(benchmark::State& state) {
    using namespace Platform;
    const int n = static_cast<int>(state.range(0));
    const Layout l = LayoutFor(n);
    std::unique_ptr<Engine> engine;
    for (auto _ : state) {
        state.PauseTiming();
        // SceneObject::Create is given no engine, so the old engine is destroyed before the next
        // one is made and the two never exist together.
        engine.reset();
        engine = std::make_unique<Engine>();
        FixedStepDriver driver(*engine);
        auto wall = [](Vector2 at, Vector2 size) {
            SceneObject* o = SceneObject::Create("Wall");
            o->GetTransform().SetPosition(at);
            // SetSize takes the full size where Box2D's SetAsBox takes half, so the figures below
            // are twice those of the bare version and give the same walls.
            o->AddComponent<BoxCollider2D>()->SetSize(size);
        };
        wall({0, -0.25f}, {l.width, 0.5f});
        wall({-l.width * 0.5f - 0.25f, 6}, {0.5f, 12});
        wall({l.width * 0.5f + 0.25f, 6}, {0.5f, 12});
        for (int k = 0; k < 3; ++k) {
            SceneObject* bar = SceneObject::Create("Bar");
            bar->GetTransform().SetPosition({-l.width * 0.25f + k * l.width * 0.25f, 1.0f});
            auto* rb = bar->AddComponent<Rigidbody2D>();
            rb->SetBodyType(BodyType2D::Kinematic);
            // The platform's angular velocity is in degrees per second: 1.5 radians become about
            // 85.9 degrees, the same turn as the bare bars.
            rb->SetAngularVelocity(1.5f * 57.29577951308232f);
            bar->AddComponent<BoxCollider2D>()->SetSize({1.2f, 0.1f});
        }
        for (int i = 0; i < n; ++i) {
            b2Vec2 p = ParticleAt(i, l);
            SceneObject* o = SceneObject::Create("Droplet");
            o->GetTransform().SetPosition({p.x, p.y});
            auto* rb = o->AddComponent<Rigidbody2D>();
            rb->SetUseAutoMass(true);
            o->AddComponent<CircleCollider2D>()->SetRadius(kRadius);
            o->AddComponent<Droplet>();
        }
        driver.Step(kWarmUp);
        state.ResumeTiming();
        driver.Step(kMeasured);
    }
    engine.reset();
    state.counters["step_us"] = benchmark::Counter(static_cast<double>(kMeasured) * state.iterations(),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The iteration count is fixed so that both sides do equal work, and both lines need the same
// sizes because the reporter pairs results by size.
BENCHMARK(BM_BareBox2D)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Platform)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Prints the usual table, then platform / bare for each size.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            std::string name = r.benchmark_name();
            auto slash = name.find('/');
            if (slash == std::string::npos) continue;
            // Cuts the size out of a name such as "BM_BareBox2D/200/iterations:5": the first slash
            // is at 12 and the text up to the next one is "200". Without a second slash the length
            // comes out huge and substr stops at the end of the name. A name that is not the bare
            // benchmark's counts as the platform's.
            std::string size = name.substr(slash + 1, name.find('/', slash + 1) - slash - 1);
            (name.compare(0, slash, "BM_BareBox2D") == 0 ? bare_ : platform_)[size] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // These sizes repeat the registered arguments and have to change with them. A size is
        // skipped when a filter left out one side, or when the bare time is zero and cannot be
        // divided by.
        for (const char* size : {"200", "500", "1000"}) {
            auto a = bare_.find(size), b = platform_.find(size);
            if (a == bare_.end() || b == platform_.end() || a->second <= 0.0) continue;
            std::printf("ratio platform/bare at %s bodies: %.3f\n", size, b->second / a->second);
        }
    }

private:
    std::map<std::string, double> bare_, platform_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
