// Ropes: a whole headless frame of the heaviest rope level (the dam of level 22, with its
// bridges and water) against bare Box2D stepping a copy of the same bodies and joints side by
// side; and one split of a 40-segment rope with bridges, with the frame that trims it.
#include <chrono>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/flow/Gamemanager.h"
#include "game/level/Rope.h"
#include "game/level/RopeMaker.h"
#include "game/level/RopeNode.h"
#include "kits/common/Random.h"
#include "platform/core/Assets.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputModule.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/RenderModule.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"

namespace {

using Clock = std::chrono::steady_clock;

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
std::unique_ptr<b2World> CopyWorld(Platform::PhysicsWorld2D& world, LayerFilter& filter) {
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

void BM_RopeLevel22_FrameAgainstBox2D(benchmark::State& state) {
    Session level(22);
    level.engine->LoadSceneNow("GamePlay");
    level.driver->StepUntil([] {
        auto* gm = Quellbrook::Controller::Gamemanager::FindInstance();
        return gm != nullptr && gm->State() == Quellbrook::EGameState::Play;
    }, 30);
    level.driver->Step(3);  // the bridges exist from the rope's first frame
    auto& world = *level.engine->FindModule<Platform::PhysicsWorld2D>();
    LayerFilter filter(world);
    auto bare = CopyWorld(world, filter);
    const float dt = 1.0f / 60.0f;
    double frameSeconds = 0, box2dSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        level.driver->Step();
        auto t1 = Clock::now();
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
}
BENCHMARK(BM_RopeLevel22_FrameAgainstBox2D)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

// One cut of a rope of 40 segments pinned at both ends, with bridges: the split itself and
// the frame that trims both pieces.
void BM_Rope40_SplitWithBridges(benchmark::State& state) {
    Session s(1);
    auto* tmpl = Platform::Resources::Load<Platform::SceneObject>("Prefabs/Rope/Rope");
    for (auto _ : state) {
        state.PauseTiming();
        Platform::SceneObject* o = Platform::Instantiate(*tmpl);
        auto* maker = o->GetComponent<RopeMaker>();
        maker->end1 = {-9.75f, 0, 0};
        maker->end2 = {9.75f, 0, 0};
        maker->CreateRope();
        auto* rope = o->GetComponent<Rope>();
        rope->generateStrechBridgeColliders = true;
        s.driver->Step();
        RopeNode* middle = rope->GetNodes()[20];
        state.ResumeTiming();
        middle->CutAt(middle->GetTransform().Position(), false);
        s.driver->Step();
        state.PauseTiming();
        for (Rope* r : s.engine->FindObjectsOfType<Rope>(false)) Platform::DestroyImmediate(&r->GetSceneObject());
        s.driver->Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Rope40_SplitWithBridges)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
