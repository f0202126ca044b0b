// The physics world: its Box2D world, the layer filter, registration of bodies, colliders
// and joints, and the step (taking over moved transforms, Box2D, writing poses back). Contacts
// and the events they give are in PhysicsWorld2DEvents.cpp, queries in PhysicsWorld2DQueries.cpp.
#include "platform/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <exception>

#include "platform/core/Assets.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixtureStamp.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Platform {

class PhysicsWorld2D::Listener final : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld2D& w) : w_(w) {}
    void BeginContact(b2Contact* c) override { w_.ContactBegan(c->GetFixtureA(), c->GetFixtureB()); }
    void EndContact(b2Contact* c) override { w_.ContactEnded(c->GetFixtureA(), c->GetFixtureB()); }

private:
    PhysicsWorld2D& w_;
};

class PhysicsWorld2D::Filter final : public b2ContactFilter {
public:
    explicit Filter(PhysicsWorld2D& w) : w_(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Triggers are found by the world's own overlap pass, which also sees non-dynamic pairs.
        if (a->IsSensor() || b->IsSensor()) return false;
        // Box2D pairs fixtures of different bodies only, so never a collider with itself.
        if (!w_.matrix_.ShouldCollide(StampedLayer(a), StampedLayer(b))) return false;
        return w_.ignored_.empty() || !w_.ignored_.count(PairKey(StampedSerial(a), StampedSerial(b)));
    }

private:
    PhysicsWorld2D& w_;
};

PhysicsWorld2D::PhysicsWorld2D() {
    world_ = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    listener_ = std::make_unique<Listener>(*this);
    filter_ = std::make_unique<Filter>(*this);
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
    if (Engine* e = Engine::Current()) {
        std::filesystem::path file = e->GetAssets().Root() / "settings" / "Layers.json";
        try {
            matrix_.LoadFrom(file, e->GetLayers());
        } catch (const std::exception& ex) {
            Log::Error(std::string(ex.what()) + "; every layer collides with every layer.");
            matrix_ = CollisionMatrix();
        }
    }
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Fixtures and bodies go with the world; nothing may report into this object any more.
    world_->SetContactListener(nullptr);
}

PhysicsWorld2D& PhysicsWorld2D::Require() { return Engine::Require().GetOrAddModule<PhysicsWorld2D>(); }

Vector2 PhysicsWorld2D::Gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}
void PhysicsWorld2D::SetGravity(Vector2 g) { world_->SetGravity({g.x, g.y}); }

// Poses ---------------------------------------------------------------------------------------

bool Pose2D::IsFinite() const { return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(angle); }

Pose2D PhysicsWorld2D::WorldPose(const Transform& t) {
    Vector3 p = t.Position();
    Vector3 x = t.Rotation() * Vector3::Right();
    return {{p.x, p.y}, std::atan2(x.y, x.x)};
}

Vector2 PhysicsWorld2D::ToLocal(const Pose2D& pose, Vector2 world) {
    const float c = std::cos(pose.angle), s = std::sin(pose.angle);
    const float dx = world.x - pose.position.x, dy = world.y - pose.position.y;
    return {c * dx + s * dy, -s * dx + c * dy};
}

std::uint64_t PhysicsWorld2D::ChainVersion(const Transform& t) {
    std::uint64_t v = 0;
    for (const SceneObject* o = &t.GetSceneObject(); o != nullptr; o = o->Parent()) v += o->GetTransform().Version();
    return v;
}

// Registration ---------------------------------------------------------------------------------

b2Body* PhysicsWorld2D::CreateStaticBody(const Pose2D& pose) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = {pose.position.x, pose.position.y};
    def.angle = pose.angle;
    return world_->CreateBody(&def);
}

void PhysicsWorld2D::DestroyBody(b2Body* body) {
    if (body) world_->DestroyBody(body);
}

b2Joint* PhysicsWorld2D::CreateJoint(const b2JointDef& def) { return world_->CreateJoint(&def); }

void PhysicsWorld2D::DestroyJoint(b2Joint* joint) {
    if (joint) world_->DestroyJoint(joint);
}

void PhysicsWorld2D::Register(Collider2D& c) {
    if (c.serial_ == 0) c.serial_ = ++nextSerial_;
    c.joined_ = ++joinings_;
    colliders_.push_back(&c);
}
void PhysicsWorld2D::Unregister(Collider2D& c) { std::erase(colliders_, &c); }
void PhysicsWorld2D::Register(Rigidbody2D& b) {
    b.joined_ = ++joinings_;
    ++bodyJoinings_;
    bodies_.push_back(&b);
}
void PhysicsWorld2D::Unregister(Rigidbody2D& b) { std::erase(bodies_, &b); }
void PhysicsWorld2D::Register(Joint2D& j) { joints_.push_back(&j); }
void PhysicsWorld2D::Unregister(Joint2D& j) { std::erase(joints_, &j); }

void PhysicsWorld2D::BodyCreated(Rigidbody2D& b) {
    auto joints = joints_;
    for (Joint2D* j : joints)
        if (j->Involves(b)) j->TryCreate();
}

void PhysicsWorld2D::BodyRemoving(Rigidbody2D& b) {
    for (Joint2D* j : joints_)
        if (j->Involves(b)) j->DestroyJoint();
}

void PhysicsWorld2D::BodyDestroyed(Rigidbody2D& b) {
    auto joints = joints_;
    for (Joint2D* j : joints)
        if (j->Involves(b) && !j->IsDying() && !j->IsDestroyed()) Platform::Destroy(j);
}

// Filtering ------------------------------------------------------------------------------------

std::uint64_t PhysicsWorld2D::PairKey(std::uint32_t serialA, std::uint32_t serialB) {
    const std::uint64_t x = serialA, y = serialB;
    return x < y ? (x << 32) | y : (y << 32) | x;
}

std::uint64_t PhysicsWorld2D::PairKey(const Collider2D& a, const Collider2D& b) { return PairKey(a.Serial(), b.Serial()); }

bool PhysicsWorld2D::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
    if (&a == &b) return false;
    // Colliders in the world are on their objects.
    if (!matrix_.ShouldCollide(a.Owner()->Layer(), b.Owner()->Layer())) return false;
    if (!ignored_.empty() && ignored_.count(PairKey(a, b))) return false;
    return true;
}

void PhysicsWorld2D::RefilterAll() {
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->Fixtures()) f->Refilter();
}

void PhysicsWorld2D::SetLayerCollision(int layerA, int layerB, bool collide) {
    matrix_.Set(layerA, layerB, collide);
    RefilterAll();
}

void PhysicsWorld2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    // Serials are given on first registration; a collider not yet in the world gets one now.
    if (a.serial_ == 0) a.serial_ = ++nextSerial_;
    if (b.serial_ == 0) b.serial_ = ++nextSerial_;
    if (ignore)
        ignored_.insert(PairKey(a, b));
    else
        ignored_.erase(PairKey(a, b));
    for (b2Fixture* f : a.Fixtures()) f->Refilter();
    for (b2Fixture* f : b.Fixtures()) f->Refilter();
}

bool PhysicsWorld2D::IsCollisionIgnored(const Collider2D& a, const Collider2D& b) const {
    if (a.Serial() == 0 || b.Serial() == 0) return false;
    return ignored_.count(PairKey(a, b)) != 0;
}


// Stepping -------------------------------------------------------------------------------------

void PhysicsWorld2D::SyncTransforms(float dt) {
    const std::vector<Transform*>& moved = Transform::Moved();
    if (moved.empty()) return;
    // Only what stands at or below a moved transform can have a new world pose. The bodies
    // and colliders found there are taken in the order they joined the world, which is the
    // order of the full lists: the same Box2D calls in the same order as a walk of them all.
    syncBodies_.clear();
    syncColliders_.clear();
    auto movedAbove = [](const Transform& t) {
        for (const Transform* p = t.Parent(); p != nullptr; p = p->Parent())
            if (p->IsMoved()) return true;
        return false;
    };
    for (Transform* t : moved) {
        // A moved transform further up walks this one's subtree too: each subtree once, so
        // nothing is found twice.
        if (movedAbove(*t)) continue;
        t->GetSceneObject().Walk([&](SceneObject& o) {
            for (const auto& c : o.Components()) {
                if (auto* b = dynamic_cast<Rigidbody2D*>(c.get())) {
                    if (b->world_ == this && b->body_ != nullptr) syncBodies_.push_back(b);
                } else if (auto* col = dynamic_cast<Collider2D*>(c.get())) {
                    if (col->world_ == this && col->registered_) syncColliders_.push_back(col);
                }
            }
        });
    }
    Transform::ClearMoved();
    auto byJoining = [](const auto* x, const auto* y) { return x->joined_ < y->joined_; };
    std::sort(syncBodies_.begin(), syncBodies_.end(), byJoining);
    std::sort(syncColliders_.begin(), syncColliders_.end(), byJoining);
    // Neither loop runs game code, so the lists stay as they are while walked.
    for (Rigidbody2D* b : syncBodies_) b->SyncFromTransform(dt);
    for (Collider2D* c : syncColliders_) c->SyncPose(*this);
}

void PhysicsWorld2D::WriteBack() {
    // Each body is asked for in three steps, twelve, eight and four bodies ahead: by the
    // time a step needs what the one before fetched, it has arrived.
    Rigidbody2D::ParentFrame frame;
    const size_t n = bodies_.size();
    for (size_t i = 0; i < n; ++i) {
        // Registered bodies are on their objects.
        if (i + 12 < n) bodies_[i + 12]->PrefetchSelf();
        if (i + 8 < n) {
            __builtin_prefetch(bodies_[i + 8]->body_);
            bodies_[i + 8]->Owner()->PrefetchTransform();
        }
        if (i + 4 < n) bodies_[i + 4]->Owner()->GetTransform().PrefetchPose();
        bodies_[i]->WriteBack(frame);
    }
}

void PhysicsWorld2D::OnPhysicsStep(float fixedDelta) {
    if (!(fixedDelta > 0.0f) || dispatching_) return;
    SyncTransforms(fixedDelta);
    stepping_ = true;
    world_->Step(fixedDelta, VelocityIterations, PositionIterations);
    stepping_ = false;
    WriteBack();
    UpdateTriggers();
    DispatchEvents();
}


}  // namespace Platform
