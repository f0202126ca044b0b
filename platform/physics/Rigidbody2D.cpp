#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {
namespace {

b2BodyType ToB2(BodyType2D t) {
    switch (t) {
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

float WrapAngle(float a) {
    a = std::fmod(a, 2.0f * b2_pi);
    if (a > b2_pi) a -= 2.0f * b2_pi;
    if (a <= -b2_pi) a += 2.0f * b2_pi;
    return a;
}

// One check per authored field, shared by its setter and by the check of authored data, so a
// bad value gives the same error either way.
void CheckBodyType(BodyType2D type) {
    const int t = static_cast<int>(type);
    if (t < 0 || t > 2)
        throw ArgumentOutOfRangeError("bodyType", "A body's bodyType is 0 (dynamic), 1 (kinematic) or 2 (static).");
}
void CheckGravityScale(float scale) {
    if (!std::isfinite(scale)) throw ArgumentOutOfRangeError("gravityScale", "A body's gravityScale must be a finite number.");
}
void CheckDamping(const char* field, float damping) {
    if (!std::isfinite(damping) || damping < 0.0f)
        throw ArgumentOutOfRangeError(field, std::string("A body's ") + field + " must be 0 or more.");
}
void CheckMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0.0f) throw ArgumentOutOfRangeError("mass", "A body's mass must be above 0.");
}

// The one check of a number a setter hands on to Box2D.
float Finite(float v, const char* param) {
    if (!std::isfinite(v)) throw ArgumentError("The value must be a finite number.", param);
    return v;
}
Vector2 Finite(Vector2 v, const char* param) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) throw ArgumentError("The value must be a finite vector.", param);
    return v;
}

}  // namespace

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& t) {
    t.Field("bodyType", &Rigidbody2D::bodyType_)
        .Field("gravityScale", &Rigidbody2D::gravityScale_)
        .Field("linearDamping", &Rigidbody2D::linearDamping_)
        .Field("angularDamping", &Rigidbody2D::angularDamping_)
        .Field("fixedRotation", &Rigidbody2D::fixedRotation_)
        .Field("continuous", &Rigidbody2D::continuous_)
        .Field("useAutoMass", &Rigidbody2D::useAutoMass_)
        .Field("mass", &Rigidbody2D::mass_);
}

void Rigidbody2D::CheckAuthored() const {
    CheckBodyType(bodyType_);
    CheckMass(mass_);
    CheckGravityScale(gravityScale_);
    CheckDamping("linearDamping", linearDamping_);
    CheckDamping("angularDamping", angularDamping_);
}

void Rigidbody2D::OnEnable() {
    world_ = &PhysicsWorld2D::Require();
    Transform& tr = GetTransform();
    Pose2D pose = PhysicsWorld2D::WorldPose(tr);
    if (RefusePose(pose)) return;
    b2BodyDef def;
    // Authored values were checked at load and set ones by their setters.
    def.type = ToB2(bodyType_);
    def.position = {pose.position.x, pose.position.y};
    def.angle = pose.angle;
    def.gravityScale = gravityScale_;
    def.linearDamping = linearDamping_;
    def.angularDamping = angularDamping_;
    def.fixedRotation = fixedRotation_;
    def.bullet = continuous_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->B2().CreateBody(&def);
    lastAngle_ = pose.angle;
    syncedChainVersion_ = PhysicsWorld2D::ChainVersion(tr);
    driven_ = false;
    world_->Register(*this);
    ApplyMass();
    // Colliders below that had joined a farther body (or none) now belong here.
    for (Collider2D* c : GetSceneObject().GetComponentsInChildren<Collider2D>()) {
        if (c->IsActiveAndEnabled() && c->AttachedRigidbody() != this) c->Reattach();
    }
    world_->BodyCreated(*this);
}

bool Rigidbody2D::RefusePose(const Pose2D& pose) {
    if (pose.IsFinite()) return false;
    if (!reportedPose_)
        Log::Error("The body of '" + GetSceneObject().Name() +
                   "' stays out of the physics world: its world pose is not finite (a position, rotation or "
                   "scale up its parents is too large).");
    reportedPose_ = true;
    return true;
}

void Rigidbody2D::OnDisable() {
    if (!body_) return;
    world_->BodyRemoving(*this);
    auto attached = colliders_;
    for (Collider2D* c : attached) c->DetachShapes();
    colliders_.clear();
    world_->Unregister(*this);
    world_->DestroyBody(body_);
    body_ = nullptr;
    // The colliders that are still in the scene join the next body up, or stand alone.
    for (Collider2D* c : attached)
        if (!c->IsDestroyed() && c->IsActiveAndEnabled()) c->Reattach();
}

void Rigidbody2D::OnDestroy() {
    if (world_) world_->BodyDestroyed(*this);
}

void Rigidbody2D::OnTransformParentChanged() { forceSync_ = true; }

void Rigidbody2D::ColliderAttached(Collider2D& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
    ApplyMass();
}

void Rigidbody2D::ColliderDetached(Collider2D& c) {
    std::erase(colliders_, &c);
    ApplyMass();
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    if (useAutoMass_) {
        body_->ResetMassData();
        return;
    }
    // Box2D recomputes mass from densities whenever a fixture comes or goes; keep the
    // chosen mass and scale the computed inertia to it.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    const float target = (std::isfinite(mass_) && mass_ > 0.0f) ? mass_ : 1.0f;
    const float centreTerm = md.mass * b2Dot(md.center, md.center);
    float inertiaAtCentre = md.I - centreTerm;
    if (md.mass > 0.0f) {
        inertiaAtCentre *= target / md.mass;
    } else {
        inertiaAtCentre = 0.0f;
    }
    md.mass = target;
    md.I = inertiaAtCentre + target * b2Dot(md.center, md.center);
    body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
    CheckBodyType(type);
    bodyType_ = type;
    if (body_) {
        body_->SetType(ToB2(type));
        ApplyMass();
    }
}
void Rigidbody2D::SetGravityScale(float scale) {
    CheckGravityScale(scale);
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}
void Rigidbody2D::SetLinearDamping(float damping) {
    CheckDamping("linearDamping", damping);
    linearDamping_ = damping;
    if (body_) body_->SetLinearDamping(damping);
}
void Rigidbody2D::SetAngularDamping(float damping) {
    CheckDamping("angularDamping", damping);
    angularDamping_ = damping;
    if (body_) body_->SetAngularDamping(damping);
}
void Rigidbody2D::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (body_) {
        body_->SetFixedRotation(fixed);
        ApplyMass();
    }
}
void Rigidbody2D::SetContinuous(bool continuous) {
    continuous_ = continuous;
    if (body_) body_->SetBullet(continuous);
}
void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    useAutoMass_ = autoMass;
    ApplyMass();
}
float Rigidbody2D::Mass() const {
    if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
    return useAutoMass_ ? 0.0f : mass_;
}
void Rigidbody2D::SetMass(float mass) {
    CheckMass(mass);
    mass_ = mass;
    useAutoMass_ = false;
    ApplyMass();
}
float Rigidbody2D::Inertia() const { return body_ ? body_->GetInertia() : 0.0f; }

Vector2 Rigidbody2D::Velocity() const {
    if (!body_) return {};
    b2Vec2 v = driven_ ? b2Vec2(savedVelocity_.x, savedVelocity_.y) : body_->GetLinearVelocity();
    return {v.x, v.y};
}
void Rigidbody2D::SetVelocity(Vector2 v) {
    Finite(v, "v");
    if (!body_) return;
    if (driven_) savedVelocity_ = v;
    body_->SetLinearVelocity({v.x, v.y});
}
float Rigidbody2D::AngularVelocity() const {
    if (!body_) return 0.0f;
    return (driven_ ? savedAngularVelocity_ : body_->GetAngularVelocity()) * Mathf::Rad2Deg;
}
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    Finite(degreesPerSecond, "degreesPerSecond");
    if (!body_) return;
    if (driven_) savedAngularVelocity_ = degreesPerSecond * Mathf::Deg2Rad;
    body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}
Vector2 Rigidbody2D::Position() const {
    if (!body_) return Vector2(GetTransform().Position());
    return {body_->GetPosition().x, body_->GetPosition().y};
}
float Rigidbody2D::Rotation() const {
    if (!body_) return PhysicsWorld2D::WorldPose(GetTransform()).angle * Mathf::Rad2Deg;
    return body_->GetAngle() * Mathf::Rad2Deg;
}
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    Finite(force, "force");
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        body_->ApplyForceToCenter({force.x, force.y}, true);
}
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    Finite(torque, "torque");
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}
bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::SyncFromTransform(float dt) {
    if (!body_) return;
    Transform& tr = GetTransform();
    const std::uint64_t version = PhysicsWorld2D::ChainVersion(tr);
    if (version == syncedChainVersion_ && !forceSync_) return;
    syncedChainVersion_ = version;
    forceSync_ = false;
    Pose2D pose = PhysicsWorld2D::WorldPose(tr);
    if (RefusePose(pose)) return;  // the body stays where it was
    reportedPose_ = false;
    const b2Vec2 p = body_->GetPosition();
    const float dx = pose.position.x - p.x, dy = pose.position.y - p.y;
    const float turn = WrapAngle(pose.angle - body_->GetAngle());
    // Box2D caps how far a body may travel in one step; a jump beyond half of it is a teleport.
    const bool reachable = dx * dx + dy * dy < 0.25f * b2_maxTranslationSquared && std::fabs(turn) < 0.5f * b2_maxRotation;
    if (body_->GetType() == b2_kinematicBody && dt > 0.0f && reachable) {
        // Driven there during the next step, so that it pushes rather than overlaps.
        if (!driven_) {
            savedVelocity_ = {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
            savedAngularVelocity_ = body_->GetAngularVelocity();
        }
        driven_ = true;
        body_->SetLinearVelocity({dx / dt, dy / dt});
        body_->SetAngularVelocity(turn / dt);
    } else {
        body_->SetTransform({pose.position.x, pose.position.y}, pose.angle);
        if (body_->GetType() == b2_dynamicBody) body_->SetAwake(true);
    }
    lastAngle_ = pose.angle;
}

void Rigidbody2D::ParentFrame::Use(const Transform& p) {
    const std::uint64_t version = PhysicsWorld2D::ChainVersion(p);
    if (&p == parent && version == chain) return;
    parent = &p;
    chain = version;
    toWorld = p.LocalToWorldMatrix();
    toLocal = toWorld.InverseAffine();
    rotation = p.Rotation();
}

void Rigidbody2D::WriteBack(ParentFrame& frame) {
    if (!body_) return;
    if (driven_) {
        driven_ = false;
        body_->SetLinearVelocity({savedVelocity_.x, savedVelocity_.y});
        body_->SetAngularVelocity(savedAngularVelocity_);
        lastAngle_ = body_->GetAngle();
        return;
    }
    // While the transform's pose is refused the two are apart: the body is not written back.
    if (body_->GetType() == b2_staticBody || !body_->IsAwake() || reportedPose_) return;
    SceneObject& owner = *Owner();  // a body in the world is on its object
    Transform& tr = owner.GetTransform();
    const b2Vec2 p = body_->GetPosition();
    const float angle = body_->GetAngle();
    // Transform::Position, SetPosition, Rotation and SetRotation, with the parent's pose
    // read once for all its bodies: the same arithmetic, so the same numbers.
    const SceneObject* parentObject = owner.Parent();
    const Transform* parent = parentObject ? &parentObject->GetTransform() : nullptr;
    if (parent) frame.Use(*parent);
    Vector3 old = parent ? frame.toWorld.MultiplyPoint(tr.LocalPosition()) : tr.LocalPosition();
    if (old.x == p.x && old.y == p.y && angle == lastAngle_) return;
    // Only this transform is written, so the change of its own version is the chain's.
    const std::uint64_t before = tr.Version();
    const bool wasMoved = tr.IsMoved();
    try {
        if (old.x != p.x || old.y != p.y) {
            const Vector3 to{p.x, p.y, old.z};
            tr.SetLocalPosition(parent ? frame.toLocal.MultiplyPoint(to) : to);
        }
        if (angle != lastAngle_) {
            const Quaternion now = parent ? frame.rotation * tr.LocalRotation() : tr.LocalRotation();
            const Quaternion q = Quaternion::AroundForward((angle - lastAngle_) * Mathf::Rad2Deg) * now;
            tr.SetLocalRotation(parent ? Quaternion::Normalize(Quaternion::Inverse(frame.rotation) * q) : q);
            lastAngle_ = angle;
        }
    } catch (const ArgumentError&) {
        // The parents cannot express the body's pose in finite numbers.
        RefusePose(Pose2D{{std::numeric_limits<float>::infinity(), 0.0f}, 0.0f});
        return;
    }
    const std::uint64_t delta = tr.Version() - before;
    if (delta == 0) return;
    // A rigid move of the whole subtree leaves every collider's place on the body as it was.
    syncedChainVersion_ += delta;
    writtenBack_ += delta;
    // The body and all its colliders, on this object or below it, already stand where the
    // transform now says. A body below has moved with it and must be told next step.
    if (!wasMoved && !HasBodyBelow(owner)) tr.ForgetMoved();
}

bool Rigidbody2D::HasBodyBelow(const SceneObject& owner) {
    if (owner.Children().empty()) return false;
    const std::uint64_t hierarchy = SceneObject::HierarchyVersion();
    const std::uint64_t joinings = world_->bodyJoinings_;
    if (hierarchy != belowHierarchy_ || joinings != belowJoinings_) {
        belowHierarchy_ = hierarchy;
        belowJoinings_ = joinings;
        bodyBelow_ = false;
        for (const auto& child : owner.Children())
            child->Walk([this](SceneObject& o) { bodyBelow_ = bodyBelow_ || o.GetComponent<Rigidbody2D>() != nullptr; });
    }
    return bodyBelow_;
}

PLATFORM_REGISTER_TYPE(Rigidbody2D, "Platform.Rigidbody2D")

}  // namespace Platform
