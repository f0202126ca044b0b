/*
 * Keeps a collider's Box2D fixtures in step with its settings and transform. Attach is the centre:
 * it drops the old fixtures, finds the nearest body up the parents, works out the frame relative
 * to it and has CreateShapes put fixtures on that body, or on a static body of the collider's own.
 * Geometry and parent changes rebuild through Attach, while friction, bounciness and layer are
 * edited on the existing fixtures. SyncPose compares version counts to notice moved transforms.
 * HandlerSet2D separately caches which components of an object take collision or trigger events.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/FixtureStamp.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

// The generation rises on each call, but the entries are rebuilt only when the object's component
// version has changed. Until then, events removed by Skip stay removed.
void HandlerSet2D::Refresh(const SceneObject& owner) {
    stale = false;
    ++generation;
    if (version == owner.ComponentsVersion()) return;
    version = owner.ComponentsVersion();
    entries.clear();
    takes = 0;
    for (const auto& c : owner.Components()) {
        auto* coll = dynamic_cast<ICollisionHandler2D*>(c.get());
        auto* trig = dynamic_cast<ITriggerHandler2D*>(c.get());
        const auto mask = static_cast<std::uint8_t>((coll ? CollisionEvents : 0) | (trig ? TriggerEvents : 0));
        if (mask != 0) entries.push_back({c.get(), coll, trig, mask});
        takes |= mask;
    }
}

// The entry stays in the list even when it takes nothing more, so the others keep their positions.
// The combined mask is gathered anew because another entry may still take the event.
void HandlerSet2D::Skip(Entry& entry, std::uint8_t event) {
    entry.takes &= static_cast<std::uint8_t>(~event);
    ++generation;
    takes = 0;
    for (const Entry& e : entries) takes |= e.takes;
}

const std::string& Collision2D::OtherTag() const {
    if (SceneObject* o = other_.object.Get()) return o->Tag();
    return other_.tag;
}

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

void Collider2D::Describe(TypeBuilder<Collider2D>& t) {
    t.Field("isTrigger", &Collider2D::isTrigger_)
        .Field("offset", &Collider2D::offset_)
        .Field("density", &Collider2D::density_)
        .Field("friction", &Collider2D::friction_)
        .Field("bounciness", &Collider2D::bounciness_);
}

std::string Collider2D::Problem() const {
    if (!std::isfinite(offset_.x) || !std::isfinite(offset_.y)) return "the offset is not a finite point";
    if (!std::isfinite(density_) || density_ < 0.0f) return "the density must be 0 or more";
    if (!std::isfinite(friction_) || friction_ < 0.0f) return "the friction must be 0 or more";
    if (!std::isfinite(bounciness_) || bounciness_ < 0.0f) return "the bounciness must be 0 or more";
    return {};
}

void Collider2D::CheckAuthored() const {
    std::string p = Problem();
    if (!p.empty()) throw ArgumentError(p);
}

void Collider2D::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    GeometryChanged();
}
void Collider2D::SetOffset(Vector2 offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) throw ArgumentError("The offset must be a finite point.", "offset");
    if (offset.x == offset_.x && offset.y == offset_.y) return;  // no rebuild, no end and begin of contacts
    offset_ = offset;
    GeometryChanged();
}
void Collider2D::SetDensity(float density) {
    if (!std::isfinite(density)) throw ArgumentError("The density must be a finite number.", "density");
    density_ = density;
    GeometryChanged();
}
void Collider2D::SetFriction(float friction) {
    if (!std::isfinite(friction)) throw ArgumentError("The friction must be a finite number.", "friction");
    friction_ = friction;
    // Box2D mixes friction when a contact is created, so contacts that already exist keep their
    // old value.
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}
void Collider2D::SetBounciness(float bounciness) {
    if (!std::isfinite(bounciness)) throw ArgumentError("The bounciness must be a finite number.", "bounciness");
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

// Clears the flag so that a new value that is still invalid is reported again. Before OnEnable the
// value is only stored, and the shapes come with enabling.
void Collider2D::GeometryChanged() {
    reportedProblem_ = false;
    if (registered_) Attach();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const { return body_; }

b2Body* Collider2D::B2Body() const {
    if (body_) return body_->B2();
    return ownBody_;
}

void Collider2D::OnEnable() {
    world_ = &PhysicsWorld2D::Require();
    world_->Register(*this);
    registered_ = true;
    Attach();
}

void Collider2D::OnDisable() {
    DetachShapes();
    if (registered_ && world_) world_->Unregister(*this);
    registered_ = false;
}

void Collider2D::OnTransformParentChanged() {
    if (registered_) Attach();
}

void Collider2D::OnLayerChanged() {
    for (b2Fixture* f : fixtures_) {
        b2Filter filter = f->GetFilterData();
        StampFilter(filter, GetSceneObject().Layer(), serial_);
        f->SetFilterData(filter);  // refilters its contacts
    }
}

void Collider2D::Reattach() {
    if (registered_) Attach();
}

namespace {
// Starts at the object itself and passes over a Rigidbody2D that has no body yet, so a parent
// further up can be chosen instead.
Rigidbody2D* NearestBody(const SceneObject& start) {
    for (const SceneObject* o = &start; o != nullptr; o = o->Parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->HasBody()) return rb;
    return nullptr;
}
}  // namespace

// Maps the collider's local space to the body's by undoing the body's position and rotation; scale
// stays in the matrix, as Box2D bodies have none. Example: with the body at (10, 0) turned by 90
// degrees, a collider origin at (10, 2) is offset by (0, 2) and becomes (2, 0). Without a body the
// collider's own pose is undone.
Geometry2D::Affine Collider2D::FrameToBody() const {
    const Transform& self = GetTransform();
    const Transform& ref = body_ ? body_->GetTransform() : self;
    Pose2D pose = PhysicsWorld2D::WorldPose(ref);
    Matrix4x4 m = self.LocalToWorldMatrix();
    Vector3 origin = m.MultiplyPoint(Vector3::Zero());
    Vector3 ex = m.MultiplyVector(Vector3::Right());
    Vector3 ey = m.MultiplyVector(Vector3::Up());
    const float c = std::cos(-pose.angle), s = std::sin(-pose.angle);
    auto rot = [&](float x, float y) { return Vector2(c * x - s * y, s * x + c * y); };
    Vector2 cx = rot(ex.x, ex.y), cy = rot(ey.x, ey.y), t = rot(origin.x - pose.position.x, origin.y - pose.position.y);
    Geometry2D::Affine a;
    a.m00 = cx.x;
    a.m10 = cx.y;
    a.m01 = cy.x;
    a.m11 = cy.y;
    a.tx = t.x;
    a.ty = t.y;
    return a;
}

void Collider2D::Attach() {
    DetachShapes();
    if (!IsActiveAndEnabled() || !world_) return;
    // Must come before the next two lines: the frame and the version are both worked out relative
    // to the chosen body.
    body_ = NearestBody(GetSceneObject());
    frame_ = FrameToBody();
    syncedChainVersion = ChainVersionOffBody();
    CreateShapes(frame_);
}

void Collider2D::CreateShapes(const Geometry2D::Affine& frame) {
    std::string problem = Problem();
    if (!problem.empty()) {
        if (!reportedProblem_)
            Log::Error("The collider of '" + GetSceneObject().Name() + "' has no shape: " + problem + ".");
        reportedProblem_ = true;
        return;
    }
    const bool finiteFrame = std::isfinite(frame.m00) && std::isfinite(frame.m01) && std::isfinite(frame.m10) &&
                             std::isfinite(frame.m11) && std::isfinite(frame.tx) && std::isfinite(frame.ty);
    const Pose2D ownPose = body_ ? Pose2D{} : PhysicsWorld2D::WorldPose(GetTransform());
    if (!finiteFrame || !ownPose.IsFinite()) {
        if (!reportedPose_)
            Log::Error("The collider of '" + GetSceneObject().Name() +
                       "' has no shape: its world pose is not finite (a position, rotation or scale up its parents "
                       "is too large).");
        reportedPose_ = true;
        return;
    }
    // Cleared once the pose is finite, so a later failure is reported anew.
    reportedPose_ = false;
    if (frame.Degenerate()) return;  // scaled to nothing: no shapes until it grows again
    ShapeList list;
    BuildShapes(frame, list);
    // Leaves before the static body is created, so a collider without shapes does not leave an
    // empty body in the world.
    if (list.shapes.empty()) return;
    b2Body* target = nullptr;
    if (body_) {
        target = body_->B2();
    } else {
        ownBody_ = world_->CreateStaticBody(ownPose);
        target = ownBody_;
    }
    for (auto& shape : list.shapes) {
        b2FixtureDef def;
        def.shape = shape.get();
        def.density = body_ ? density_ : 0.0f;
        def.friction = friction_;
        def.restitution = bounciness_;
        def.isSensor = isTrigger_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        StampFilter(def.filter, GetSceneObject().Layer(), serial_);
        // Box2D clones the shape, so the list may be freed when this method returns.
        fixtures_.push_back(target->CreateFixture(&def));
    }
    if (body_) body_->ColliderAttached(*this);
}

void Collider2D::DetachShapes() {
    // Fixtures go before the collider's own body, because destroying a body frees its fixtures and
    // would leave these pointers dangling.
    for (b2Fixture* f : fixtures_) f->GetBody()->DestroyFixture(f);
    // The body is told of a detach only if there were fixtures, which matches CreateShapes telling
    // it of an attach only after making some.
    const bool had = !fixtures_.empty();
    fixtures_.clear();
    if (ownBody_ && world_) world_->DestroyBody(ownBody_);
    ownBody_ = nullptr;
    if (body_ && had) body_->ColliderDetached(*this);
    body_ = nullptr;
}

// Takes the body's writtenBack_ count off the chain's version, so when both rise together the
// result stands still and SyncPose does nothing: 57 - 50 = 7, then 58 - 51 = 7.
std::uint64_t Collider2D::ChainVersionOffBody() const {
    return PhysicsWorld2D::ChainVersion(GetTransform()) - (body_ != nullptr ? body_->writtenBack_ : 0);
}

void Collider2D::SyncPose(PhysicsWorld2D& world) {
    const std::uint64_t version = ChainVersionOffBody();
    if (version == syncedChainVersion) return;
    syncedChainVersion = version;
    Geometry2D::Affine frame = FrameToBody();
    // A changed frame means the shapes themselves differ, by scale or by a move relative to the
    // body, and they are rebuilt. A collider without a body that just moves from (0, 0) to (5, 0)
    // keeps its frame, so only its static body is moved below.
    if (!frame.NearlyEquals(frame_)) {
        Attach();
        return;
    }
    if (ownBody_) {
        Pose2D pose = PhysicsWorld2D::WorldPose(GetTransform());
        if (!pose.IsFinite()) {
            Attach();  // no shape while the pose is not finite, reported once
            return;
        }
        ownBody_->SetTransform({pose.position.x, pose.position.y}, pose.angle);
    }
}

Bounds2D Collider2D::GetBounds() const {
    // Without fixtures the bounds are a box of no size at the object's position.
    if (fixtures_.empty()) {
        Vector2 p(GetTransform().Position());
        return {p, p};
    }
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    bool first = true;
    for (b2Fixture* f : fixtures_) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, xf, i);
            // The first box replaces the zero one; combining with that would stretch the result to
            // the origin, turning (4, 4)-(5, 5) into (0, 0)-(5, 5).
            if (first)
                box = a;
            else
                box.Combine(a);
            first = false;
        }
    }
    return {{box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}};
}

bool Collider2D::OverlapPoint(Vector2 p) const {
    // Edge and chain shapes have no inside in Box2D, so a collider made only of them contains no
    // point.
    return std::any_of(fixtures_.begin(), fixtures_.end(), [&](b2Fixture* f) { return f->TestPoint({p.x, p.y}); });
}

}  // namespace Platform
