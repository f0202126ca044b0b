#pragma once
// What the level benchmarks share: a headless engine on one level, and a copy of its physics
// world as bare Box2D (bodies, fixtures with their layers' filter, hinges and welds) to step
// beside it.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/flow/Gamemanager.h"
#include "kits/common/Random.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputModule.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/RenderModule.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"

namespace LevelBench {

struct Session {
    std::unique_ptr<Platform::Engine> engine;
    std::optional<Platform::FixedStepDriver> driver;

    explicit Session(int level) {
        Platform::Prefs::Use(std::make_shared<Platform::MemoryStore>());
        Quellbrook::Data::Data::Reset();
        Quellbrook::Data::DataHander::Reset();
        Quellbrook::Data::Data::levelList = std::vector<int>{level};
        Quellbrook::Data::Data::currentLevelIndex = 0;
        Velmo::Common::Rand::ThreadSafe().Reinitialise(22);
        engine = std::make_unique<Platform::Engine>();
        engine->AddModule<Platform::RenderModule>(Platform::RenderOptions{.target = Platform::RenderTarget::Null});
        engine->AddModule<Platform::InputModule>();
        driver.emplace(*engine);
    }
    ~Session() {
        driver.reset();
        engine.reset();
        Platform::Prefs::Use(nullptr);
    }
};

class LayerFilter final : public b2ContactFilter {
public:
    explicit LayerFilter(const Platform::PhysicsWorld2D& w) : w_(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return w_.GetLayerCollision(static_cast<int>(a->GetUserData().pointer), static_cast<int>(b->GetUserData().pointer));
    }

private:
    const Platform::PhysicsWorld2D& w_;
};

// A copy of every body and rope joint (hinges and welds) of the level's world.
inline std::unique_ptr<b2World> CopyWorld(Platform::PhysicsWorld2D& world, LayerFilter& filter) {
    const b2World& from = world.NativeWorld();
    auto to = std::make_unique<b2World>(from.GetGravity());
    to->SetContactFilter(&filter);
    std::unordered_map<const b2Body*, b2Body*> bodies;
    for (const b2Body* b = from.GetBodyList(); b != nullptr; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.gravityScale = b->GetGravityScale();
        def.awake = b->IsAwake();
        def.enabled = b->IsEnabled();
        b2Body* copy = to->CreateBody(&def);
        bodies[b] = copy;
        for (const b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            // Box2D offers the user data only through a non-const accessor; it is only read here.
            auto* c = reinterpret_cast<Platform::Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
            fd.userData.pointer = static_cast<uintptr_t>(c != nullptr ? c->GetSceneObject().Layer() : 0);
            copy->CreateFixture(&fd);
        }
        if (b->GetType() == b2_dynamicBody) {
            b2MassData m;
            b->GetMassData(&m);
            copy->SetMassData(&m);
        }
    }
    for (const b2Joint* j = from.GetJointList(); j != nullptr; j = j->GetNext()) {
        // Box2D offers a joint's bodies only through non-const accessors; they are only read here.
        auto* joint = const_cast<b2Joint*>(j);
        b2Body* a = bodies[joint->GetBodyA()];
        b2Body* b = bodies[joint->GetBodyB()];
        if (j->GetType() == e_revoluteJoint) {
            const auto* r = static_cast<const b2RevoluteJoint*>(j);
            b2RevoluteJointDef d;
            d.bodyA = a;
            d.bodyB = b;
            d.localAnchorA = r->GetLocalAnchorA();
            d.localAnchorB = r->GetLocalAnchorB();
            d.referenceAngle = r->GetReferenceAngle();
            d.enableLimit = r->IsLimitEnabled();
            d.lowerAngle = r->GetLowerLimit();
            d.upperAngle = r->GetUpperLimit();
            d.collideConnected = j->GetCollideConnected();
            to->CreateJoint(&d);
        } else if (j->GetType() == e_weldJoint) {
            const auto* w = static_cast<const b2WeldJoint*>(j);
            b2WeldJointDef d;
            d.bodyA = a;
            d.bodyB = b;
            d.localAnchorA = w->GetLocalAnchorA();
            d.localAnchorB = w->GetLocalAnchorB();
            d.referenceAngle = w->GetReferenceAngle();
            d.collideConnected = j->GetCollideConnected();
            to->CreateJoint(&d);
        }
    }
    return to;
}

// Two modules around the physics world in the frame's physics phase (modules run by rank,
// later-added ones after those of the same rank): one notes the time just before the world
// steps, the other adds up the time since just after it. What lies between is the frame's
// physics part: taking over transforms, Box2D, writing back, contact events and the game's
// handlers of them.
struct PhysicsWatch {
    double seconds = 0;
    std::chrono::steady_clock::time_point started;
};
class PhysicsWatchStart final : public Platform::EngineModule {
public:
    explicit PhysicsWatchStart(PhysicsWatch& w) : w_(w) {}
    Platform::ModuleRank Rank() const override { return Platform::ModuleRank::EventSystem; }
    void OnPhysicsStep(float) override { w_.started = std::chrono::steady_clock::now(); }

private:
    PhysicsWatch& w_;
};
class PhysicsWatchStop final : public Platform::EngineModule {
public:
    explicit PhysicsWatchStop(PhysicsWatch& w) : w_(w) {}
    Platform::ModuleRank Rank() const override { return Platform::ModuleRank::Tweens; }
    void OnPhysicsStep(float) override {
        w_.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - w_.started).count();
    }

private:
    PhysicsWatch& w_;
};

inline void Watch(Platform::Engine& engine, PhysicsWatch& watch) {
    engine.AddModule<PhysicsWatchStart>(watch);
    engine.AddModule<PhysicsWatchStop>(watch);
}

// The physics part against Box2D's own step of that same world, as Box2D times it: unlike the
// whole frame against the copy, this does not drift as the level plays on.
inline void ReportPhysicsPart(benchmark::State& state, const PhysicsWatch& watch, double innerSeconds) {
    state.counters["physics_ms"] = benchmark::Counter(watch.seconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["box2d_in_level_ms"] = benchmark::Counter(innerSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["physics_ratio"] = innerSeconds > 0 ? watch.seconds / innerSeconds : 0.0;
}

// Times each whole frame of a level already playing (all but drawing) against bare Box2D
// stepping a copy of its world as it stands now; the counters give both and their ratio, and
// the physics part against Box2D's step inside it. `extra` may add counters from the copy and
// the level's world at the end, while the copy still lives.
inline void TimeFrameAgainstBox2D(
    benchmark::State& state, Platform::Engine& engine, Platform::FixedStepDriver& driver,
    const std::function<void(const b2World& copy, const Platform::PhysicsWorld2D& world)>& extra = {}) {
    using Clock = std::chrono::steady_clock;
    auto& world = *engine.FindModule<Platform::PhysicsWorld2D>();
    LayerFilter filter(world);
    auto bare = CopyWorld(world, filter);
    PhysicsWatch watch;
    Watch(engine, watch);
    const float dt = 1.0f / 60.0f;
    double frameSeconds = 0, box2dSeconds = 0, innerSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        driver.Step();
        auto t1 = Clock::now();
        innerSeconds += world.NativeWorld().GetProfile().step * 1e-3;  // one step a frame
        bare->Step(dt, Platform::PhysicsWorld2D::VelocityIterations, Platform::PhysicsWorld2D::PositionIterations);
        auto t2 = Clock::now();
        frameSeconds += std::chrono::duration<double>(t1 - t0).count();
        box2dSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["bodies"] = bare->GetBodyCount();
    state.counters["joints"] = bare->GetJointCount();
    state.counters["box2d_ms"] = benchmark::Counter(box2dSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["frame_ms"] = benchmark::Counter(frameSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = box2dSeconds > 0 ? frameSeconds / box2dSeconds : 0.0;
    ReportPhysicsPart(state, watch, innerSeconds);
    if (extra) extra(*bare, world);
}

// Plays `number` headless for `warmup` frames, then times its frames against bare Box2D.
inline void FrameAgainstBox2D(benchmark::State& state, int number, int warmup) {
    Session level(number);
    level.engine->LoadSceneNow("GamePlay");
    level.driver->StepUntil([] {
        auto* gm = Quellbrook::Controller::Gamemanager::FindInstance();
        return gm != nullptr && gm->State() == Quellbrook::EGameState::Play;
    }, 30);
    level.driver->Step(warmup);
    TimeFrameAgainstBox2D(state, *level.engine, *level.driver);
}

}  // namespace LevelBench
