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
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Platform {
namespace {

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// The layer and serial stamped in a fixture's filter data (see StampFilter).
int LayerOf(const b2Fixture* f) { return f->GetFilterData().categoryBits; }
std::uint32_t SerialOf(const b2Fixture* f) {
    const b2Filter& d = f->GetFilterData();
    return static_cast<std::uint32_t>(d.maskBits) | static_cast<std::uint32_t>(static_cast<std::uint16_t>(d.groupIndex)) << 16;
}

// Alive without taking a strong reference: cheap enough for every event of every step.
template <class T>
bool Alive(const Ref<T>& r) {
    return r.Unchecked() != nullptr && !r.WeakObject().expired() && !Detail::AsObject(r.Unchecked())->IsDestroyed();
}

// IsActiveAndEnabled, read in place: it is asked for every handler of every event.
bool Listening(const Component& c) {
    const SceneObject* o = c.Owner();
    return c.IsEnabled() && !c.IsDestroyed() && o != nullptr && o->IsLive();
}

bool Live(const Ref<Collider2D>& c) { return Alive(c) && Listening(*c.Unchecked()); }

void RefreshIfChanged(HandlerSet2D& set, const SceneObject& owner) {
    if (set.stale) set.Refresh(owner);
}

// Listening, for a component on an object known to be live.
bool ListeningOnLive(const Component& c) { return c.IsEnabled() && !c.IsDestroyed() && c.Owner() != nullptr; }

enum EventKind { kCollisionEnter, kCollisionStay, kCollisionExit, kTriggerEnter, kTriggerStay, kTriggerExit };

}  // namespace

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
        if (!w_.matrix_.ShouldCollide(LayerOf(a), LayerOf(b))) return false;
        return w_.ignored_.empty() || !w_.ignored_.count(PairKey(SerialOf(a), SerialOf(b)));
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

void PhysicsWorld2D::StampFilter(b2Filter& filter, int layer, std::uint32_t serial) {
    filter.categoryBits = static_cast<std::uint16_t>(layer);
    filter.maskBits = static_cast<std::uint16_t>(serial & 0xFFFFu);
    filter.groupIndex = static_cast<std::int16_t>(static_cast<std::uint16_t>(serial >> 16));
}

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

// Contacts -------------------------------------------------------------------------------------

size_t PhysicsWorld2D::PairIndex::SlotOf(std::uint64_t key) const {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
}

std::uint32_t PhysicsWorld2D::PairIndex::Find(std::uint64_t key) const {
    if (slots_.empty()) return None;
    for (size_t i = SlotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
        if (slots_[i].key == key) return slots_[i].index;
        if (slots_[i].key == 0) return None;
    }
}

void PhysicsWorld2D::PairIndex::Insert(std::uint64_t key, std::uint32_t index) {
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    size_t i = SlotOf(key);
    while (slots_[i].key != 0 && slots_[i].key != key) i = (i + 1) & (slots_.size() - 1);
    if (slots_[i].key == 0) ++size_;
    slots_[i] = {key, index};
}

void PhysicsWorld2D::PairIndex::Erase(std::uint64_t key) {
    if (slots_.empty()) return;
    const size_t mask = slots_.size() - 1;
    size_t i = SlotOf(key);
    while (slots_[i].key != key) {
        if (slots_[i].key == 0) return;
        i = (i + 1) & mask;
    }
    // Close the gap: a later entry of the run moves up when its home slot does not lie
    // (cyclically) between the gap and itself, so every key stays reachable from its home.
    for (size_t j = (i + 1) & mask; slots_[j].key != 0; j = (j + 1) & mask) {
        const size_t home = SlotOf(slots_[j].key);
        const bool homeBetween = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (homeBetween) continue;
        slots_[i] = slots_[j];
        i = j;
    }
    slots_[i] = Slot{};
    --size_;
}

void PhysicsWorld2D::PairIndex::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
    size_ = 0;
    for (const Slot& s : old)
        if (s.key != 0) Insert(s.key, s.index);
}

void PhysicsWorld2D::PairIndex::Rebuild(const std::vector<Pair>& pairs) {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    size_ = 0;
    for (size_t k = 0; k < pairs.size(); ++k)
        if (pairs[k].key != 0) Insert(pairs[k].key, static_cast<std::uint32_t>(k));
}

ContactSide2D PhysicsWorld2D::SideOf(Collider2D& c) {
    ContactSide2D s;
    s.collider.Reset(&c);
    if (Rigidbody2D* b = c.AttachedRigidbody()) s.body.Reset(b);
    s.object.Reset(&c.GetSceneObject());
    s.tag = c.GetSceneObject().Tag();
    return s;
}

std::uint32_t PhysicsWorld2D::TakeSides() {
    if (!freeSides_.empty()) {
        const std::uint32_t i = freeSides_.back();
        freeSides_.pop_back();
        return i;
    }
    sides_.emplace_back();
    return static_cast<std::uint32_t>(sides_.size() - 1);
}

void PhysicsWorld2D::ContactBegan(b2Fixture* fa, b2Fixture* fb) {
    // Read from the fixtures alone: Box2D has them at hand, and the colliders are not.
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    std::uint32_t serialA = SerialOf(fa), serialB = SerialOf(fb);
    if (serialA > serialB) {
        std::swap(a, b);
        std::swap(serialA, serialB);
    }
    const std::uint64_t key = PairKey(serialA, serialB);
    std::uint32_t at = pairIndex_.Find(key);
    if (at == PairIndex::None) {
        at = static_cast<std::uint32_t>(pairs_.size());
        pairIndex_.Insert(key, at);
        pairs_.push_back({key, TakeSides(), a, b, nullptr, nullptr});
    }
    Pair& p = pairs_[at];
    // The sides are described afresh when the pair starts touching (again), once the step is
    // over: nothing they hold can change within it, and Box2D runs faster without the visit
    // to both objects here.
    // A pair whose contact ended outside a step (a collider or body going) may touch again
    // through other shapes at once: its old description names what went.
    if ((p.touching == 0 && !p.wasTouching) || p.describeAgain) {
        p.describe = true;
        p.describeAgain = false;
    }
    ++p.touching;
    p.begunSinceDispatch = true;
}

void PhysicsWorld2D::Describe(Pair& p) {
    Sides& s = sides_[p.sides];
    s.a = SideOf(*p.a);
    s.b = SideOf(*p.b);
    p.bodyA = p.a->AttachedRigidbody();
    p.bodyB = p.b->AttachedRigidbody();
    p.takesAt = 0;
    p.describe = false;
    p.refreshTags = false;
}

void PhysicsWorld2D::RefreshTags(Pair& p) {
    // The last that was known of the sides, for a side that is about to go.
    Sides& s = sides_[p.sides];
    for (ContactSide2D* side : {&s.a, &s.b})
        if (Collider2D* c = side->collider.Unchecked(); (c == p.a || c == p.b) && !side->collider.WeakObject().expired())
            side->tag = c->GetSceneObject().Tag();
    p.refreshTags = false;
}

void PhysicsWorld2D::ContactEnded(b2Fixture* fa, b2Fixture* fb) {
    const std::uint32_t at = pairIndex_.Find(PairKey(SerialOf(fa), SerialOf(fb)));
    if (at == PairIndex::None) return;
    Pair& p = pairs_[at];
    if (p.touching > 0) --p.touching;
    // Within a step the objects stay as they are until the events go out, which look again;
    // outside one, a collider or its body is going, and what is known of it is kept now.
    if (stepping_) {
        p.refreshTags = true;
        return;
    }
    if (p.describe) Describe(p);
    RefreshTags(p);
    if (p.touching == 0) p.describeAgain = true;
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

void PhysicsWorld2D::UpdateTriggers() {
    using Found = FoundTrigger;
    std::vector<Found>& found = foundTriggers_;
    found.clear();
    for (Collider2D* t : colliders_) {
        if (!t->IsTrigger() || !t->HasShapes()) continue;
        // The layers this trigger may meet: one on a layer that meets none (a touch area)
        // overlaps nothing, and the others are weeded by layer as the query finds them.
        const std::uint32_t meets = matrix_.Row(t->Owner()->Layer());
        if (meets == 0) continue;
        const b2Body* tb = t->B2Body();
        for (b2Fixture* tf : t->Fixtures()) {
            const b2Shape* ts = tf->GetShape();
            for (int32 ti = 0; ti < ts->GetChildCount(); ++ti) {
                b2AABB box;
                ts->ComputeAABB(&box, tb->GetTransform(), ti);
                struct Query final : b2QueryCallback {
                    std::vector<b2Fixture*>& hits;
                    std::uint32_t meets;
                    Query(std::vector<b2Fixture*>& h, std::uint32_t m) : hits(h), meets(m) {}
                    bool ReportFixture(b2Fixture* f) override {
                        if ((meets >> (static_cast<unsigned>(LayerOf(f)) & 31u)) & 1u) hits.push_back(f);
                        return true;
                    }
                } q(queryHits_, meets);
                queryHits_.clear();
                world_->QueryAABB(&q, box);
                for (b2Fixture* of : queryHits_) {
                    Collider2D* o = ColliderOf(of);
                    if (o == t || of->GetBody() == tb) continue;
                    // Two triggers meet once, from the one created first.
                    if (o->IsTrigger() && o->Serial() < t->Serial()) continue;
                    if (!ShouldCollide(*t, *o)) continue;
                    bool overlap = false;
                    for (int32 oi = 0; oi < of->GetShape()->GetChildCount() && !overlap; ++oi)
                        overlap = b2TestOverlap(ts, ti, of->GetShape(), oi, tb->GetTransform(), of->GetBody()->GetTransform());
                    if (overlap) found.push_back({PairKey(*t, *o), t, o});
                }
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
    found.erase(std::unique(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.key == y.key; }),
                found.end());

    // Diff against the pairs of the last step: both lists are sorted by key.
    std::vector<TriggerPair>& next = nextTriggerPairs_;
    next.clear();
    std::vector<TriggerPair>& exits = pendingTriggerExits_;
    std::vector<size_t>& enters = pendingTriggerEnters_;
    std::vector<size_t>& stays = pendingTriggerStays_;
    exits.clear();
    enters.clear();
    stays.clear();
    size_t i = 0, j = 0;
    while (i < found.size() || j < triggerPairs_.size()) {
        if (j == triggerPairs_.size() || (i < found.size() && found[i].key < triggerPairs_[j].key)) {
            Collider2D* a = found[i].a->Serial() < found[i].b->Serial() ? found[i].a : found[i].b;
            Collider2D* b = a == found[i].a ? found[i].b : found[i].a;
            enters.push_back(next.size());
            next.push_back({found[i].key, SideOf(*a), SideOf(*b)});
            ++i;
        } else if (i == found.size() || triggerPairs_[j].key < found[i].key) {
            exits.push_back(std::move(triggerPairs_[j]));
            ++j;
        } else {
            stays.push_back(next.size());
            next.push_back(std::move(triggerPairs_[j]));
            TriggerPair& p = next.back();
            if (SceneObject* o = p.a.object.Get()) p.a.tag = o->Tag();
            if (SceneObject* o = p.b.object.Get()) p.b.tag = o->Tag();
            ++i;
            ++j;
        }
    }
    // The old list keeps its room for the next step.
    triggerPairs_.swap(next);
    next.clear();
}

namespace {

template <int Kind>
void Call(const HandlerSet2D::Entry& e, const Collision2D& info) {
    if constexpr (Kind == kCollisionEnter)
        e.collision->OnCollisionEnter2D(info);
    else if constexpr (Kind == kCollisionStay)
        e.collision->OnCollisionStay2D(info);
    else if constexpr (Kind == kCollisionExit)
        e.collision->OnCollisionExit2D(info);
    else if constexpr (Kind == kTriggerEnter)
        e.trigger->OnTriggerEnter2D(info);
    else if constexpr (Kind == kTriggerStay)
        e.trigger->OnTriggerStay2D(info);
    else
        e.trigger->OnTriggerExit2D(info);
}

// Kept out of the handler loop, which runs for every event of every step.
[[gnu::noinline, gnu::cold]] void HandlerFailed(const SceneObject& owner, const std::exception& ex) {
    Log::Error("A contact handler of '" + owner.Name() + "' failed: " + ex.what());
}

// While a pair still touches, both its colliders have shapes, so both are alive and in the
// scene: one counter read instead of a walk through both objects.
[[gnu::always_inline]] inline bool SelfLive(const ContactSide2D& self, const int* touching) { return (touching && *touching > 0) || Live(self.collider); }

}  // namespace

template <int Kind>
[[gnu::always_inline]] inline bool PhysicsWorld2D::RunHandlers(HandlerSet2D& set, const SceneObject& owner, const Collision2D& info,
                                 const ContactSide2D& self, const int* touching) {
    constexpr auto event = static_cast<std::uint8_t>(1u << Kind);
    RefreshIfChanged(set, owner);
    // Handlers that add components are seen from the next event on; removed ones are skipped
    // (their memory lasts the frame). Entries are only replaced by a refresh, which waits for
    // the next event, so the loop may hold on to them.
    for (auto& e : set.entries) {
        if ((e.takes & event) == 0) continue;
        Component* target = e.component;
        // While the pair touches, the collider is in the scene, and so are its object and its
        // body's, which holds it.
        const bool ownerLive = touching && *touching > 0 && target->Owner() == &owner;
        if (!(ownerLive ? ListeningOnLive(*target) : Listening(*target))) continue;
        HandlerSet2D::defaultRan = false;
        try {
            Call<Kind>(e, info);
        } catch (const std::exception& ex) {
            HandlerFailed(owner, ex);
        }
        if (HandlerSet2D::defaultRan) {
            HandlerSet2D::defaultRan = false;
            set.Skip(e, event);
        }
        // A handler may take the receiving collider away.
        if (!SelfLive(self, touching)) return false;
    }
    return true;
}

template <int Kind>
[[gnu::always_inline]] inline void PhysicsWorld2D::Deliver(const ContactSide2D& self, const ContactSide2D& other, const int* touching, Collider2D* c,
                             Rigidbody2D* b) {
    if (!SelfLive(self, touching)) return;
    constexpr auto event = static_cast<std::uint8_t>(1u << Kind);
    // A live collider is on its object.
    RefreshIfChanged(c->handlers, *c->Owner());
    // While the pair touches its body is there; an end may come after it went.
    const bool toBody = b && ((touching && *touching > 0) || Alive(self.body)) &&
                        b->Owner() != c->Owner() && b->Owner();
    if (toBody) RefreshIfChanged(b->handlers, *b->Owner());
    // Most colliders of a liquid take none of the events: nothing to describe or call.
    if ((c->handlers.takes & event) == 0 && !(toBody && (b->handlers.takes & event) != 0)) return;
    const Collision2D info(self, other);
    if (!RunHandlers<Kind>(c->handlers, *c->Owner(), info, self, touching)) return;
    if (b && Alive(self.body) && b->Owner() != c->Owner() && b->Owner())
        RunHandlers<Kind>(b->handlers, *b->Owner(), info, self, touching);
}

template <int Kind>
void PhysicsWorld2D::DeliverPair(std::uint32_t index) {
    // Begin and stay events need both sides in the scene; end events reach a side that is.
    constexpr bool needOther = Kind != kCollisionExit;
    Pair& p = pairs_[index];
    if (p.touching > 0) {
        // While a pair touches, its colliders and bodies are there to ask what their handlers
        // take (a body's own count where it is on another object than its collider); the
        // answer holds until a handler set changes.
        if (p.takesAt != HandlerSet2D::generation) {
            auto setsTake = [](const Collider2D* c, const Rigidbody2D* b) {
                std::uint8_t t = c->handlers.MayTake();
                if (b != nullptr && b->Owner() != c->Owner()) t |= b->handlers.MayTake();
                return t;
            };
            p.takes = static_cast<std::uint8_t>(setsTake(p.a, p.bodyA) | setsTake(p.b, p.bodyB));
            p.takesAt = HandlerSet2D::generation;
        }
        if ((p.takes & (1u << Kind)) == 0) return;
    }
    const Sides& s = sides_[p.sides];
    auto live = [&](const ContactSide2D& side) { return p.touching > 0 || Live(side.collider); };
    if (needOther && !live(s.b)) return;
    Deliver<Kind>(s.a, s.b, &p.touching, p.a, p.bodyA);  // checks a itself
    if (needOther && (!live(s.a) || !live(s.b))) return;
    Deliver<Kind>(s.b, s.a, &p.touching, p.b, p.bodyB);
}

template <int Kind>
void PhysicsWorld2D::DeliverTrigger(const ContactSide2D& a, const ContactSide2D& b, bool needBoth) {
    if (needBoth && (!Live(a.collider) || !Live(b.collider))) return;
    Deliver<Kind>(a, b, nullptr, a.collider.Unchecked(), a.body.Unchecked());
    if (needBoth && (!Live(a.collider) || !Live(b.collider))) return;
    Deliver<Kind>(b, a, nullptr, b.collider.Unchecked(), b.body.Unchecked());
}

void PhysicsWorld2D::DispatchEvents() {
    if (dispatching_) return;
    dispatching_ = true;
    // What each pair does this step is settled before any handler runs; contacts that
    // handlers end show up at the next step.
    begins_.clear();
    stays_.clear();
    ends_.clear();
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (p.key == 0) continue;  // a pair gone since the list was last closed up
        if (p.describe) Describe(p);
        if (p.refreshTags) RefreshTags(p);
        const bool now = p.touching > 0;
        const auto at = static_cast<std::uint32_t>(i);
        if (p.wasTouching) {
            (now ? stays_ : ends_).push_back(at);
        } else if (p.begunSinceDispatch) {
            begins_.push_back(at);
            if (!now) ends_.push_back(at);  // touched and parted within one step
        }
        p.wasTouching = now;
        p.begunSinceDispatch = false;
    }
    // Pairs are only added inside a step, never while handlers run, so references hold.
    for (std::uint32_t i : begins_) DeliverPair<kCollisionEnter>(i);
    // Stays are most of the events: the handler sets of pairs eight ahead, then the handlers
    // of pairs four ahead, are asked for early (see WriteBack).
    for (size_t k = 0; k < stays_.size(); ++k) {
        if (k + 8 < stays_.size()) {
            const Pair& q = pairs_[stays_[k + 8]];
            __builtin_prefetch(&q.a->handlers);
            __builtin_prefetch(&q.b->handlers);
        }
        if (k + 4 < stays_.size()) {
            const Pair& q = pairs_[stays_[k + 4]];
            for (const Collider2D* c : {q.a, q.b})
                if (!c->handlers.entries.empty()) __builtin_prefetch(c->handlers.entries.front().component);
        }
        DeliverPair<kCollisionStay>(stays_[k]);
    }
    for (std::uint32_t i : ends_) DeliverPair<kCollisionExit>(i);

    // Only a step changes these lists, and no step runs while handlers do.
    for (size_t k : pendingTriggerEnters_) DeliverTrigger<kTriggerEnter>(triggerPairs_[k].a, triggerPairs_[k].b, true);
    for (size_t k : pendingTriggerStays_) DeliverTrigger<kTriggerStay>(triggerPairs_[k].a, triggerPairs_[k].b, true);
    for (const TriggerPair& p : pendingTriggerExits_) DeliverTrigger<kTriggerExit>(p.a, p.b, false);
    pendingTriggerEnters_.clear();
    pendingTriggerStays_.clear();
    pendingTriggerExits_.clear();

    // Forget pairs that have parted. Their places stay empty, so that the others keep theirs
    // in the index, until half the list is empty: then it is closed up, keeping the order.
    for (Pair& p : pairs_) {
        if (p.key == 0 || p.touching != 0 || p.wasTouching || p.begunSinceDispatch) continue;
        // Let go of what was remembered of the sides now, as when the pair itself went.
        sides_[p.sides] = Sides{};
        freeSides_.push_back(p.sides);
        pairIndex_.Erase(p.key);
        p.key = 0;
        ++gonePairs_;
    }
    if (gonePairs_ * 2 > pairs_.size()) {
        std::erase_if(pairs_, [](const Pair& p) { return p.key == 0; });
        pairIndex_.Rebuild(pairs_);
        gonePairs_ = 0;
    }
    dispatching_ = false;
}

}  // namespace Platform
