#pragma once
// The 2D physics world: one Box2D world per engine, stepped once per fixed step with fixed
// iteration counts. It owns the layer collision matrix and the per-pair ignore set, answers
// overlap and ray queries, and hands out contact and trigger events after each step (the
// order is documented in Collision2D.h).
//
// Queries see the world as of the last step or SyncTransforms(): a transform written since
// then is taken over at the start of the next step. Queries include trigger colliders unless
// SetQueriesHitTriggers(false).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/CollisionMatrix.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Joint;
struct b2JointDef;

namespace Platform {

class Collider2D;
class Rigidbody2D;
class Joint2D;
class Transform;

inline constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;
    explicit operator bool() const { return collider.IsAlive(); }
};

// A rigid pose in the plane (the part of a transform a body can follow).
struct Pose2D {
    Vector2 position;
    float angle = 0.0f;  // radians
    // A pose overflowed through its parents (a huge scale up the chain) is not finite; Box2D
    // asserts on one, so nothing is made or moved in the world with it.
    bool IsFinite() const;
};

class PhysicsWorld2D final : public EngineModule {
public:
    ModuleRank Rank() const override { return ModuleRank::Physics; }
    static constexpr int VelocityIterations = 8;
    static constexpr int PositionIterations = 3;

    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

    // The running engine's world, made on first use.
    static PhysicsWorld2D& Require();

    Vector2 Gravity() const;
    void SetGravity(Vector2 g);
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // Layers (0..31). Changes refilter every collider at once.
    bool GetLayerCollision(int layerA, int layerB) const { return matrix_.ShouldCollide(layerA, layerB); }
    void SetLayerCollision(int layerA, int layerB, bool collide);
    const CollisionMatrix& Matrix() const { return matrix_; }
    // Stops (or restarts) contacts between two colliders, whatever their layers.
    void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    bool IsCollisionIgnored(const Collider2D& a, const Collider2D& b) const;

    // Queries. The capped forms fill `results` from the start and return how many they
    // wrote; colliders that do not fit are dropped; entries past the count are left as
    // they were. Results come in the order the colliders were created.
    Collider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask = AllLayers);
    int OverlapPoint(Vector2 point, std::span<Ref<Collider2D>> results, std::uint32_t layerMask = AllLayers);
    int OverlapCircle(Vector2 centre, float radius, std::span<Ref<Collider2D>> results, std::uint32_t layerMask = AllLayers);
    // `angle` in degrees turns the box counter-clockwise about its centre.
    int OverlapBox(Vector2 centre, Vector2 size, float angle, std::span<Ref<Collider2D>> results,
                   std::uint32_t layerMask = AllLayers);
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, std::uint32_t layerMask = AllLayers);
    std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius, std::uint32_t layerMask = AllLayers);
    std::vector<Collider2D*> OverlapBoxAll(Vector2 centre, Vector2 size, float angle, std::uint32_t layerMask = AllLayers);
    // The closest hit along the ray. A ray that starts inside a collider hits it at its start
    // (fraction 0); a ray of zero length or direction hits nothing.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask = AllLayers);

    // Takes over transforms written since the last step. Every step does it first, with its
    // length, and drives moved kinematic bodies there; called without one it places them.
    void SyncTransforms(float dt = 0.0f);
    void OnPhysicsStep(float fixedDelta) override;

    // The Box2D world, read-only: for measuring the platform side by side with bare Box2D.
    const b2World& NativeWorld() const { return *world_; }

private:
    // Bodies, colliders and joints register and use the Box2D world through these.
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class Joint2D;
    friend class HingeJoint2D;
    friend class FixedJoint2D;
    b2World& B2() { return *world_; }
    b2Body* Ground() const { return ground_; }
    b2Body* CreateStaticBody(const Pose2D& pose);
    void DestroyBody(b2Body* body);
    b2Joint* CreateJoint(const b2JointDef& def);
    void DestroyJoint(b2Joint* joint);
    void Register(Collider2D& c);
    void Unregister(Collider2D& c);
    void Register(Rigidbody2D& b);
    void Unregister(Rigidbody2D& b);
    void Register(Joint2D& j);
    void Unregister(Joint2D& j);
    // Joint upkeep when a body comes or goes.
    void BodyCreated(Rigidbody2D& b);
    void BodyRemoving(Rigidbody2D& b);
    void BodyDestroyed(Rigidbody2D& b);
    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;
    void ContactBegan(b2Fixture* a, b2Fixture* b);
    void ContactEnded(b2Fixture* a, b2Fixture* b);

    static Pose2D WorldPose(const Transform& t);
    static Vector2 ToLocal(const Pose2D& pose, Vector2 world);
    // Changes whenever the local pose of the transform or of any ancestor is written.
    static std::uint64_t ChainVersion(const Transform& t);

    class Listener;
    class Filter;
    // A pair of colliders in contact, as every step and dispatch reads it: small, so that
    // walking and compacting the list stays cheap. What is remembered of its two sides lies
    // apart in sides_ and stays in place while pairs come and go.
    struct Pair {
        std::uint64_t key;
        std::uint32_t sides;  // index into sides_
        Collider2D* a;        // the collider created first, then the other
        Collider2D* b;
        Rigidbody2D* bodyA;  // their bodies as described in the sides
        Rigidbody2D* bodyB;
        int touching = 0;
        bool wasTouching = false;
        bool begunSinceDispatch = false;
        bool describe = false;     // began touching in this step: sides to describe
        bool refreshTags = false;  // stopped touching in this step: tags to take again
        bool describeAgain = false;  // ended outside a step: the next begin describes afresh
        std::uint8_t takes = 0;  // the events its sides' handler sets may take, as of
        std::uint64_t takesAt = 0;  // this generation of the sets (0: not read yet)
    };
    struct Sides {
        ContactSide2D a, b;
    };
    struct TriggerPair {
        std::uint64_t key;
        ContactSide2D a, b;
    };
    // Pair keys to places in pairs_, by open addressing: once it has grown to the world's
    // usual number of contacts, finding, adding and reindexing allocate nothing.
    class PairIndex {
    public:
        static constexpr std::uint32_t None = ~std::uint32_t{0};
        std::uint32_t Find(std::uint64_t key) const;
        void Insert(std::uint64_t key, std::uint32_t index);
        void Erase(std::uint64_t key);
        // Indexes the pairs afresh, skipping empty places (key 0).
        void Rebuild(const std::vector<Pair>& pairs);

    private:
        struct Slot {
            std::uint64_t key = 0;  // 0: empty (serials start at 1)
            std::uint32_t index = 0;
        };
        size_t SlotOf(std::uint64_t key) const;
        void Grow();
        std::vector<Slot> slots_;
        size_t size_ = 0;
    };
    struct FoundTrigger {
        std::uint64_t key;
        Collider2D* a;
        Collider2D* b;
    };
    static std::uint64_t PairKey(const Collider2D& a, const Collider2D& b);
    static std::uint64_t PairKey(std::uint32_t serialA, std::uint32_t serialB);
    static ContactSide2D SideOf(Collider2D& c);
    // Describes both sides of a pair as they stand now (after the step it began touching in).
    void Describe(Pair& p);
    // Takes the tags of the sides still alive again.
    void RefreshTags(Pair& p);
    template <class Visit>
    void QueryFixtures(float minX, float minY, float maxX, float maxY, Visit&& visit);
    bool Accepts(const Collider2D& c, std::uint32_t mask) const;
    // What the queries found, into `found` (cleared first), in creation order without repeats.
    void FindPoint(Vector2 point, std::uint32_t mask, std::vector<Collider2D*>& found);
    void FindCircle(Vector2 centre, float radius, std::uint32_t mask, std::vector<Collider2D*>& found);
    void FindBox(Vector2 centre, Vector2 size, float angle, std::uint32_t mask, std::vector<Collider2D*>& found);
    static void SortFound(std::vector<Collider2D*>& found);
    int Fill(const std::vector<Collider2D*>& found, std::span<Ref<Collider2D>> results) const;
    void WriteBack();
    void UpdateTriggers();
    void DispatchEvents();
    // One event to one side's handlers; `collider` and `body` are self's, as the caller
    // already holds them. `touching` is the pair's count, null for triggers.
    template <int Kind>
    void Deliver(const ContactSide2D& self, const ContactSide2D& other, const int* touching, Collider2D* collider,
                 Rigidbody2D* body);
    // Runs the set's handlers of the event; false once the receiving collider has gone.
    template <int Kind>
    static bool RunHandlers(HandlerSet2D& set, const SceneObject& owner, const Collision2D& info, const ContactSide2D& self,
                            const int* touching);
    // One collision event of pairs_[index] to both sides, in order.
    template <int Kind>
    void DeliverPair(std::uint32_t index);
    // One trigger event to both sides, in order; `needBoth`: only while both are live.
    template <int Kind>
    void DeliverTrigger(const ContactSide2D& a, const ContactSide2D& b, bool needBoth);
    std::uint32_t TakeSides();
    void RefilterAll();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    b2Body* ground_ = nullptr;
    CollisionMatrix matrix_;
    std::unordered_set<std::uint64_t> ignored_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::vector<Pair> pairs_;  // in the order they first touched; key 0: an empty place
    size_t gonePairs_ = 0;     // empty places in pairs_
    std::vector<Sides> sides_;
    std::vector<std::uint32_t> freeSides_;  // places in sides_ that no pair uses
    PairIndex pairIndex_;
    std::vector<TriggerPair> triggerPairs_;  // sorted by key
    std::vector<size_t> pendingTriggerEnters_, pendingTriggerStays_;  // indices into triggerPairs_
    std::vector<TriggerPair> pendingTriggerExits_;
    // Working lists of a step, kept so that their room is reused.
    std::vector<std::uint32_t> begins_, stays_, ends_;  // indices into pairs_
    std::vector<FoundTrigger> foundTriggers_;
    std::vector<TriggerPair> nextTriggerPairs_;
    std::vector<b2Fixture*> queryHits_;
    // The queries' own: what Box2D reported, and what the capped forms found. Queries run no
    // game code, so one query never runs inside another.
    std::vector<b2Fixture*> queryFixtures_;
    std::vector<Collider2D*> queryFound_;
    // The bodies and colliders below the transforms moved since the last step.
    std::vector<Rigidbody2D*> syncBodies_;
    std::vector<Collider2D*> syncColliders_;
    std::uint32_t nextSerial_ = 0;
    std::uint64_t joinings_ = 0;  // counts registrations: the order of bodies_ and colliders_
    std::uint64_t bodyJoinings_ = 0;  // counts the bodies' registrations alone
    bool queriesHitTriggers_ = true;
    bool dispatching_ = false;
    bool stepping_ = false;  // inside Box2D's step
};

}  // namespace Platform
