#pragma once
// A 2D rigid body on its scene object. It exists in the world while its object is active;
// the colliders of its object and of descendants without a nearer body are its shapes.
//
// Its object's transform and the body stay in step: after each step the world writes a
// moving body's pose back to the transform; before each step a transform that someone else
// wrote is taken over (a dynamic body is teleported there and woken, a kinematic body is
// driven there by velocity during the step so that it pushes what is in its way).
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Quaternion.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"
#include "platform/physics/Collision2D.h"

class b2Body;

namespace Platform {

class Collider2D;
class PhysicsWorld2D;
struct Pose2D;

enum class BodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D final : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    // Each setter raises ArgumentOutOfRangeError naming the field for a value outside the
    // range noted at the field, the same error a template with that value gives at load.
    BodyType2D BodyType() const { return bodyType_; }
    void SetBodyType(BodyType2D type);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float LinearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float AngularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);
    bool FixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);
    // Continuous collision against other moving bodies (for fast, small bodies).
    bool IsContinuous() const { return continuous_; }
    void SetContinuous(bool continuous);

    // The mass: computed from the colliders' densities with auto mass, otherwise the value
    // set here, kept whatever colliders come and go (their shape still places the centre
    // and spreads the inertia).
    bool UseAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool autoMass);
    float Mass() const;
    // Above 0; anything else raises ArgumentOutOfRangeError("mass").
    void SetMass(float mass);
    float Inertia() const;

    Vector2 Velocity() const;
    void SetVelocity(Vector2 v);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 Position() const;
    // Degrees, counter-clockwise.
    float Rotation() const;
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    bool IsAwake() const;
    void WakeUp();
    void Sleep();

    // Whether the body currently exists in the world (its object is active).
    bool HasBody() const { return body_ != nullptr; }
    const std::vector<Collider2D*>& AttachedColliders() const { return colliders_; }

    static void Describe(TypeBuilder<Rigidbody2D>& t);
    void CheckAuthored() const override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

private:
    // The world steps the body; colliders and joints join it.
    friend class PhysicsWorld2D;
    friend class Collider2D;
    friend class Joint2D;
    friend class HingeJoint2D;
    friend class FixedJoint2D;
    b2Body* B2() const { return body_; }
    void SyncFromTransform(float dt);
    // A parent's world pose, read once for the bodies under it in one write-back: liquids
    // keep hundreds of particles under one object.
    struct ParentFrame {
        const Transform* parent = nullptr;
        std::uint64_t chain = 0;
        Matrix4x4 toWorld, toLocal;
        Quaternion rotation;
        void Use(const Transform& p);
    };
    // Writes an awake body's moved pose to its transform, which stays off the moved list
    // unless objects below it moved with it.
    void WriteBack(ParentFrame& frame);
    // A write-back reads this component, its Box2D body, its object and the object's
    // transform, which lie apart in memory; the world asks for them a few bodies ahead, in
    // that order, so that hundreds of particles do not each wait on memory in turn.
    void PrefetchSelf() const { __builtin_prefetch(&body_); }
    void ColliderAttached(Collider2D& c);
    void ColliderDetached(Collider2D& c);
    void ApplyMass();
    // Logs once that the object's world pose is not finite; false when it is.
    bool RefusePose(const Pose2D& pose);
    bool HasBodyBelow(const SceneObject& owner);
    void ComponentsChanged() override { handlers.MarkStale(); }

    // What every write-back reads first, beside the component's owner in memory.
    b2Body* body_ = nullptr;
    float lastAngle_ = 0.0f;  // radians, the body's angle the transform was last matched to
    bool driven_ = false;
    bool reportedPose_ = false;

    // Authored ("bodyType", "gravityScale", ...; checked at load and by the setters alike).
    BodyType2D bodyType_ = BodyType2D::Dynamic;  // 0 dynamic, 1 kinematic, 2 static
    float gravityScale_ = 1.0f;                  // factor on the world's gravity, any finite number
    float linearDamping_ = 0.0f;                 // per second, 0 or more
    float angularDamping_ = 0.05f;               // per second, 0 or more
    bool fixedRotation_ = false;                 // true: the body never turns
    bool continuous_ = false;                    // continuous collision against moving bodies
    bool useAutoMass_ = false;                   // true: mass from the colliders' densities
    float mass_ = 1.0f;                          // kilograms, above 0; used without auto mass

    // Run-time.
    HandlerSet2D handlers;
    PhysicsWorld2D* world_ = nullptr;
    std::vector<Collider2D*> colliders_;
    std::uint64_t syncedChainVersion_ = 0;
    std::uint64_t joined_ = 0;  // when it last joined the world's list
    std::uint64_t writtenBack_ = 0;  // version steps its write-backs gave its transform
    // Whether another body stands below this one's object, as of the hierarchy and the
    // world's body registrations it was last looked up for.
    bool bodyBelow_ = false;
    std::uint64_t belowHierarchy_ = ~std::uint64_t{0};
    std::uint64_t belowJoinings_ = ~std::uint64_t{0};
    bool forceSync_ = false;
    Vector2 savedVelocity_{};
    float savedAngularVelocity_ = 0.0f;
};

}  // namespace Platform
