// Steps a tank of liquid-sized circles stirred by kinematic bars, once on bare Box2D and once
// built through the platform (engine frames, transforms written back, contact events handed
// to a handler on every particle), and prints the ratio platform / bare for each size: from
// the separate runs, and (the "ratio" counter) from the two tanks stepped in alternation.
// The interleaved case also counts the platform's operator new calls per steady step.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/NewCounter.h"
#include "bench/physics/LiquidTank.h"
#include "platform/core/Mathf.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace {

using LiquidTank::kBarSpin;
using LiquidTank::kRadius;
using LiquidTank::kWidth;
using LiquidTank::PlatformTank;
constexpr int kWarmUp = 60;
constexpr int kMeasured = 240;

b2Vec2 ParticleAt(int i) {
    Platform::Vector2 p = LiquidTank::ParticleAt(i);
    return {p.x, p.y};
}

// Bare Box2D ---------------------------------------------------------------------------------

struct CountingListener final : b2ContactListener {
    long begins = 0, ends = 0;
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
};

struct BareTank {
    std::unique_ptr<b2World> world;
    CountingListener listener;
    explicit BareTank(int n) {
        world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
        world->SetContactListener(&listener);
        // The same bodies in the same order as the platform makes them, so both simulate alike:
        // the world's anchor for joints, then one static body per wall.
        b2BodyDef groundDef;
        world->CreateBody(&groundDef);
        auto wall = [&](b2Vec2 at, b2Vec2 size) {
            b2BodyDef def;
            def.position = at;
            b2PolygonShape box;
            box.SetAsBox(size.x * 0.5f, size.y * 0.5f, {0, 0}, 0);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.friction = 0.4f;  // the platform's default
            world->CreateBody(&def)->CreateFixture(&fd);
        };
        wall({0, -0.25f}, {kWidth, 0.5f});
        wall({-kWidth * 0.5f - 0.25f, 6}, {0.5f, 12});
        wall({kWidth * 0.5f + 0.25f, 6}, {0.5f, 12});
        for (int k = 0; k < 3; ++k) {
            b2BodyDef def;
            def.type = b2_kinematicBody;
            def.position = {-kWidth * 0.25f + k * kWidth * 0.25f, 1.0f};
            def.angularVelocity = kBarSpin * Platform::Mathf::Deg2Rad;
            b2Body* bar = world->CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(0.6f, 0.05f, {0, 0}, 0);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.friction = 0.4f;
            bar->CreateFixture(&fd);
        }
        b2CircleShape circle;
        circle.m_radius = kRadius;
        for (int i = 0; i < n; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = ParticleAt(i);
            def.angularDamping = 0.05f;  // the platform's default
            b2Body* b = world->CreateBody(&def);
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1.0f;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
        }
    }
    ~BareTank() { world->SetContactListener(nullptr); }
    void Step(int steps) {
        for (int s = 0; s < steps; ++s) world->Step(1.0f / 60.0f, 8, 3);
    }
    // Sum of the particles' heights: equal in both tanks when they simulate alike.
    double Height() const {
        double h = 0;
        for (const b2Body* b = world->GetBodyList(); b; b = b->GetNext())
            if (b->GetType() == b2_dynamicBody) h += b->GetPosition().y;
        return h;
    }
};

void BM_BareBox2D(benchmark::State& state) {
    std::unique_ptr<BareTank> tank;
    for (auto _ : state) {
        state.PauseTiming();
        tank.reset();
        tank = std::make_unique<BareTank>(static_cast<int>(state.range(0)));
        tank->Step(kWarmUp);
        state.ResumeTiming();
        tank->Step(kMeasured);
    }
    state.counters["height"] = tank->Height();
    tank.reset();
    state.counters["step_us"] = benchmark::Counter(static_cast<double>(kMeasured) * state.iterations(),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Platform(benchmark::State& state) {
    std::unique_ptr<PlatformTank> tank;
    for (auto _ : state) {
        state.PauseTiming();
        tank.reset();
        tank = std::make_unique<PlatformTank>(static_cast<int>(state.range(0)));
        tank->Step(kWarmUp);
        state.ResumeTiming();
        tank->Step(kMeasured);
    }
    state.counters["height"] = tank->Height();
    tank.reset();
    state.counters["step_us"] = benchmark::Counter(static_cast<double>(kMeasured) * state.iterations(),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One round of the side-by-side case: a fresh pair of tanks, warmed up, then stepped in
// groups of bare, platform, platform, bare, so that a machine that speeds up or slows down
// steadily weighs on both sides alike.
struct Round {
    double bareSeconds = 0, platformSeconds = 0;
    double bareInner = 0, platformInner = 0;  // Box2D's own step time, ms, as it times itself
    bool alike = true;                        // both tanks simulated the same
    double newsPerStep = 0;
};

Round RunRound(int n) {
    constexpr int kGroups = 24, kBatch = 5;
    using Clock = std::chrono::steady_clock;
    Round r;
    auto bare = std::make_unique<BareTank>(n);
    auto platform = std::make_unique<PlatformTank>(n);
    bare->Step(kWarmUp);
    platform->Step(kWarmUp);
    const b2World& inside = platform->engine->FindModule<Platform::PhysicsWorld2D>()->NativeWorld();
    auto timeBare = [&] {
        const auto t0 = Clock::now();
        for (int k = 0; k < kBatch; ++k) {
            bare->Step(1);
            r.bareInner += bare->world->GetProfile().step;
        }
        r.bareSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
    };
    auto timePlatform = [&] {
        const auto t0 = Clock::now();
        for (int k = 0; k < kBatch; ++k) {
            platform->Step(1);
            r.platformInner += inside.GetProfile().step;
        }
        r.platformSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
    };
    for (int g = 0; g < kGroups; ++g) {
        timeBare();
        timePlatform();
        timePlatform();
        timeBare();
    }
    r.alike = platform->Height() == bare->Height() && inside.GetContactCount() == bare->world->GetContactCount();
    // Calls of operator new per platform step once the tank is steady (0 is the aim).
    const std::uint64_t before = NewCounter::Calls();
    platform->Step(100);
    r.newsPerStep = static_cast<double>(NewCounter::Calls() - before) / 100.0;
    return r;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Both tanks side by side. Each iteration is a round on a fresh pair: how fast the same Box2D
// work runs also depends on where its memory happened to land (two bare tanks read a few
// per cent apart), so the counters take the median over the rounds. "ratio" is platform /
// bare; "box2d_inside" is Box2D's own step inside the platform against the bare one's, and
// "platform_share" the platform's own work on top, both in units of the bare step.
void BM_Interleaved(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<double> ratios, inside, share;
    double news = 0;
    bool alike = true;
    for (auto _ : state) {
        const Round r = RunRound(n);
        state.SetIterationTime(r.bareSeconds + r.platformSeconds);
        if (r.bareSeconds <= 0 || r.bareInner <= 0) continue;
        ratios.push_back(r.platformSeconds / r.bareSeconds);
        inside.push_back(r.platformInner / r.bareInner);
        share.push_back((r.platformSeconds * 1e3 - r.platformInner) / r.bareInner);
        news = std::max(news, r.newsPerStep);
        alike = alike && r.alike;
    }
    state.counters["ratio"] = Median(ratios);
    state.counters["box2d_inside"] = Median(inside);
    state.counters["platform_share"] = Median(share);
    state.counters["news_per_step"] = news;
    if (!alike) state.SkipWithError("the two tanks simulated apart");
}

BENCHMARK(BM_BareBox2D)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Platform)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Interleaved)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Prints the usual table, then platform / bare for each size.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            std::string name = r.benchmark_name();
            auto slash = name.find('/');
            if (slash == std::string::npos) continue;
            std::string size = name.substr(slash + 1, name.find('/', slash + 1) - slash - 1);
            if (name.compare(0, slash, "BM_BareBox2D") == 0)
                bare_[size] = r.GetAdjustedRealTime();
            else if (name.compare(0, slash, "BM_Platform") == 0)
                platform_[size] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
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
