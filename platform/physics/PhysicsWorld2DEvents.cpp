// The world's contacts and the events they give: contact pairs as Box2D reports them, the
// overlap pass that finds triggers, and handing the events to handlers after each step (the
// order is documented in Collision2D.h). The step itself is in PhysicsWorld2D.cpp.
#include "platform/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <exception>

#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixtureStamp.h"
#include "platform/physics/Rigidbody2D.h"

namespace Platform {
namespace {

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
    std::uint32_t serialA = StampedSerial(fa), serialB = StampedSerial(fb);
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
    // to both objects here. So is a pair whose contact ended outside a step (a collider or
    // body going) and that touches again through other shapes: its description names what went.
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
    const std::uint32_t at = pairIndex_.Find(PairKey(StampedSerial(fa), StampedSerial(fb)));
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

// Triggers ------------------------------------------------------------------------------------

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
                        if ((meets >> (static_cast<unsigned>(StampedLayer(f)) & 31u)) & 1u) hits.push_back(f);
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
[[gnu::always_inline]] inline bool SelfLive(const ContactSide2D& self, const int* touching) {
    return (touching && *touching > 0) || Live(self.collider);
}

}  // namespace

template <int Kind>
[[gnu::always_inline]] inline bool PhysicsWorld2D::RunHandlers(HandlerSet2D& set, const SceneObject& owner,
                                                               const Collision2D& info, const ContactSide2D& self,
                                                               const int* touching) {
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
[[gnu::always_inline]] inline void PhysicsWorld2D::Deliver(const ContactSide2D& self, const ContactSide2D& other,
                                                           const int* touching, Collider2D* c, Rigidbody2D* b) {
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
