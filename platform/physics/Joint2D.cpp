/*
 * Keeps a Box2D joint in step with its component's settings and with the bodies it ties. OnEnable
 * registers with the world and tries to create the joint; when a body is not there yet, the world
 * calls TryCreate again once it is. TryCreate turns the transforms into body-local anchors and a
 * reference angle, and the subclass's Make builds the matching Box2D definition. Setters on the
 * base destroy and rebuild the joint, while the hinge's limit setters change the live one in
 * place.
 */
#include "platform/physics/Joint2D.h"

#include <box2d/box2d.h>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Platform {

void Joint2D::Describe(TypeBuilder<Joint2D>& t) {
    t.Field("connectedBody", &Joint2D::connectedBody_)
        .Field("anchor", &Joint2D::anchor_)
        .Field("connectedAnchor", &Joint2D::connectedAnchor_)
        .Field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor_)
        .Field("enableCollision", &Joint2D::enableCollision_)
        .Field("referenceAngle", &Joint2D::referenceAngle_);
}

void Joint2D::CheckAuthored() const {
    if (Owner() == nullptr || Owner()->GetComponent<Rigidbody2D>() == nullptr)
        throw ArgumentError("a joint needs a body (Platform.Rigidbody2D) on its own object");
    // The unchecked pointer is enough for an identity test; a null connection means the world and
    // passes.
    if (connectedBody_.Unchecked() != nullptr && connectedBody_.Unchecked() == Owner()->GetComponent<Rigidbody2D>())
        throw ArgumentError("a joint cannot connect a body to itself");
    if (!std::isfinite(anchor_.x) || !std::isfinite(anchor_.y) || !std::isfinite(connectedAnchor_.x) ||
        !std::isfinite(connectedAnchor_.y))
        throw ArgumentError("a joint's anchors must be finite points");
    if (referenceAngle_.isSet && !std::isfinite(referenceAngle_.degrees))
        throw ArgumentError("a joint's reference angle must be a finite number");
}

Rigidbody2D* Joint2D::ConnectedBody() const { return connectedBody_.Get(); }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_.Reset(body);
    Remake();
}
void Joint2D::SetAnchor(Vector2 anchor) {
    anchor_ = anchor;
    Remake();
}
void Joint2D::SetConnectedAnchor(Vector2 anchor) {
    connectedAnchor_ = anchor;
    // Must be cleared before Remake, or TryCreate would overwrite the given point with a computed
    // one.
    autoConfigureConnectedAnchor_ = false;
    Remake();
}
void Joint2D::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
    autoConfigureConnectedAnchor_ = autoConfigure;
    Remake();
}
void Joint2D::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    Remake();
}

Vector2 Joint2D::WorldAnchor() const { return Vector2(GetTransform().TransformPoint(anchor_)); }

// Before registration only the stored values change, and the later TryCreate reads them. The old
// joint has to go first, since TryCreate returns at once while joint_ is set.
void Joint2D::Remake() {
    if (!registered_) return;
    DestroyJoint();
    TryCreate();
}

void Joint2D::OnEnable() {
    world_ = &PhysicsWorld2D::Require();
    world_->Register(*this);
    // TryCreate refuses unregistered joints, so the flag is set before the call.
    registered_ = true;
    TryCreate();
}

void Joint2D::OnDisable() {
    // The joint goes while the component is still registered. The flag is cleared last, which
    // keeps later setters from making it again.
    DestroyJoint();
    if (registered_ && world_) world_->Unregister(*this);
    registered_ = false;
}

// Stops TryCreate from reviving the joint, and the world's BodyDestroyed from destroying the
// component a second time.
void Joint2D::OnDestroy() { dying_ = true; }

// Compares the raw pointer, so the match does not depend on Get still handing out the body. The
// own body is recognised by the shared owner object.
bool Joint2D::Involves(const Rigidbody2D& body) const {
    if (connectedBody_.Unchecked() == &body) return true;
    return Owner() != nullptr && Owner() == body.Owner();
}

void Joint2D::DestroyJoint() {
    if (joint_ && world_) world_->DestroyJoint(joint_);
    joint_ = nullptr;
}

// Can be called at any time: it returns quietly when the joint exists or cannot exist yet. Faults
// in the setup are logged once per component, as warned_ is not reset here.
void Joint2D::TryCreate() {
    if (joint_ || !registered_ || !IsActiveAndEnabled() || dying_) return;
    Rigidbody2D* own = GetSceneObject().GetComponent<Rigidbody2D>();
    if (own == nullptr) {
        if (!warned_) Log::Error("The joint of '" + GetSceneObject().Name() + "' has no body on its object.");
        warned_ = true;
        return;
    }
    Rigidbody2D* other = connectedBody_.Get();
    // A null body otherwise means the world, so without this test a joint whose partner is gone
    // would be pinned to the world instead.
    if (connectedBody_.IsSet() && other == nullptr) return;  // its body is gone
    if (other == own) {
        if (!warned_) Log::Error("The joint of '" + GetSceneObject().Name() + "' connects its body to itself.");
        warned_ = true;
        return;
    }
    // Not an error: BodyCreated calls TryCreate again for each joint involving the new body.
    if (!own->HasBody() || (other && !other->HasBody())) return;

    // Everything from the transforms, which the bodies will match at the next step.
    Pose2D ownPose = PhysicsWorld2D::WorldPose(own->GetTransform());
    Pose2D otherPose = other ? PhysicsWorld2D::WorldPose(other->GetTransform()) : Pose2D{};
    Vector2 worldAnchor = WorldAnchor();
    // Computed again each time the joint is made, so both anchors meet at one world point. With
    // unrotated, unscaled objects at (2,0) and (5,0) and an anchor of (1,0), the world anchor is
    // (3,0) and the connected one (-2,0).
    if (autoConfigureConnectedAnchor_)
        connectedAnchor_ = other ? Vector2(other->GetTransform().InverseTransformPoint(worldAnchor)) : worldAnchor;
    Vector2 worldOther = other ? Vector2(other->GetTransform().TransformPoint(connectedAnchor_)) : connectedAnchor_;
    // Own angle minus connected angle: 90 and 30 degrees give 60. Later remakes skip this, so the
    // joint angle keeps its zero even if the bodies have turned since.
    if (!referenceAngle_.isSet) referenceAngle_ = {true, (ownPose.angle - otherPose.angle) * Mathf::Rad2Deg};
    // Box2D bodies have no scale, so the anchors go through world space, where the scale is
    // applied, and come back using position and rotation alone.
    Frames f{own, other, PhysicsWorld2D::ToLocal(ownPose, worldAnchor), PhysicsWorld2D::ToLocal(otherPose, worldOther),
             referenceAngle_.degrees * Mathf::Deg2Rad};
    const auto finite = [](Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    if (!finite(f.localAnchorOwn) || !finite(f.localAnchorOther) || !std::isfinite(f.referenceRadians)) {
        if (!warned_)
            Log::Error("The joint of '" + GetSceneObject().Name() +
                       "' is not made: its anchors are not finite (a scale up its parents is too large).");
        warned_ = true;
        return;
    }
    joint_ = Make(*world_, f);
}

namespace {
// A template because the anchor and reference angle members belong to the concrete Box2D
// definitions, not to their common base.
template <class Def>
void Fill(Def& def, PhysicsWorld2D& world, Rigidbody2D* own, Rigidbody2D* other, Vector2 localOwn, Vector2 localOther,
          float reference, bool collide, Joint2D* joint) {
    // Box2D measures the joint angle as B relative to A, so the own body must be B for it to match
    // the sign of the reference angle. Swapping them would also swap the anchors and the sense of
    // the limits.
    def.bodyA = other ? other->B2() : world.Ground();
    def.bodyB = own->B2();
    def.localAnchorA = {localOther.x, localOther.y};
    def.localAnchorB = {localOwn.x, localOwn.y};
    def.referenceAngle = reference;
    def.collideConnected = collide;
    def.userData.pointer = reinterpret_cast<uintptr_t>(joint);
}
}  // namespace

// Hinge -------------------------------------------------------------------------------------

void HingeJoint2D::Describe(TypeBuilder<HingeJoint2D>& t) {
    t.Include<Joint2D>()
        .Field("useLimits", &HingeJoint2D::useLimits_)
        .Field("lowerAngle", &HingeJoint2D::lowerAngle_)
        .Field("upperAngle", &HingeJoint2D::upperAngle_);
}

void HingeJoint2D::CheckAuthored() const {
    Joint2D::CheckAuthored();
    if (!std::isfinite(lowerAngle_) || !std::isfinite(upperAngle_))
        throw ArgumentError("a hinge's limits must be finite numbers");
    // Equal limits are allowed and hold the hinge at one angle.
    if (lowerAngle_ > upperAngle_) throw ArgumentError("a hinge's lowerAngle is above its upperAngle");
}

void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    // The cast holds because Make creates nothing but revolute joints here. With no live joint the
    // stored flag is used at the next make.
    if (auto* j = static_cast<b2RevoluteJoint*>(joint_)) j->EnableLimit(use && lowerAngle_ <= upperAngle_);
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
    // Checked before anything is stored, so a throw leaves the old limits in force.
    if (!std::isfinite(lowerDegrees) || !std::isfinite(upperDegrees) || lowerDegrees > upperDegrees)
        throw ArgumentError("The lower angle must not be above the upper angle.", "lowerDegrees");
    lowerAngle_ = lowerDegrees;
    upperAngle_ = upperDegrees;
    if (auto* j = static_cast<b2RevoluteJoint*>(joint_)) j->SetLimits(lowerDegrees * Mathf::Deg2Rad, upperDegrees * Mathf::Deg2Rad);
}

float HingeJoint2D::JointAngle() const {
    // Box2D has already subtracted the reference angle. Without a live joint the result is 0,
    // which looks the same as a hinge at rest, so check IsActive when that matters.
    if (auto* j = static_cast<b2RevoluteJoint*>(joint_)) return j->GetJointAngle() * Mathf::Rad2Deg;
    return 0.0f;
}

b2Joint* HingeJoint2D::Make(PhysicsWorld2D& world, const Frames& f) {
    b2RevoluteJointDef def;
    Fill(def, world, f.own, f.other, f.localAnchorOwn, f.localAnchorOther, f.referenceRadians, EnableCollision(), this);
    bool limits = useLimits_;
    // The negated test also catches NaN. Only the local copy is switched off; useLimits_ keeps its
    // value.
    if (limits && !(lowerAngle_ <= upperAngle_)) {
        Log::Error("The hinge of '" + GetSceneObject().Name() + "' has its lower angle above its upper angle; limits are off.");
        limits = false;
    }
    def.enableLimit = limits;
    def.lowerAngle = limits ? lowerAngle_ * Mathf::Deg2Rad : 0.0f;
    def.upperAngle = limits ? upperAngle_ * Mathf::Deg2Rad : 0.0f;
    return world.CreateJoint(def);
}

// Fixed -------------------------------------------------------------------------------------

void FixedJoint2D::Describe(TypeBuilder<FixedJoint2D>& t) { t.Include<Joint2D>(); }

b2Joint* FixedJoint2D::Make(PhysicsWorld2D& world, const Frames& f) {
    b2WeldJointDef def;
    Fill(def, world, f.own, f.other, f.localAnchorOwn, f.localAnchorOther, f.referenceRadians, EnableCollision(), this);
    def.stiffness = 0.0f;  // rigid
    def.damping = 0.0f;
    return world.CreateJoint(def);
}

PLATFORM_REGISTER_TYPE(HingeJoint2D, "Platform.HingeJoint2D")
PLATFORM_REGISTER_TYPE(FixedJoint2D, "Platform.FixedJoint2D")

}  // namespace Platform
