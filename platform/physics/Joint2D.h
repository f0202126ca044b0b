#pragma once
// Joints between the body of their own object and a connected body (none: the world).
// A joint is in the world while it is enabled and both bodies are; it comes back when they
// do. Destroying either body destroys the joint, so handles to it die with the bodies.
//
// The reference angle (the bodies' relative rotation at which the joint angle is 0) is taken
// when the joint is first made and kept from then on; a copy of a live joint carries it over
// rather than measuring the copy's pose again. Authored as null (measure) or degrees.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

class b2Joint;

namespace Platform {

class PhysicsWorld2D;
class Rigidbody2D;

struct KeptAngle {
    bool isSet = false;
    float degrees = 0.0f;
};

template <>
struct FieldTraits<KeptAngle> {
    static void Read(KeptAngle& out, const nlohmann::json& v, ReadContext& ctx);
    static void Copy(KeptAngle& d, const KeptAngle& s, CloneContext&) { d = s; }
    static nlohmann::json Write(const KeptAngle& a);
};

class Joint2D : public Component {
public:
    Rigidbody2D* ConnectedBody() const;
    // Null connects to the world; the joint is made again.
    void SetConnectedBody(Rigidbody2D* body);
    // In the own object's local space.
    Vector2 Anchor() const { return anchor_; }
    void SetAnchor(Vector2 anchor);
    // In the connected object's local space, or a world point when connected to the world.
    Vector2 ConnectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector2 anchor);
    bool AutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool autoConfigure);
    bool EnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);
    // Degrees; 0 until the joint has first been made, unless authored.
    float ReferenceAngle() const { return referenceAngle_.degrees; }
    bool HasReferenceAngle() const { return referenceAngle_.isSet; }

    // Whether the joint is in the world now.
    bool IsActive() const { return joint_ != nullptr; }
    // World position of the anchor on the own body.
    Vector2 WorldAnchor() const;

    static void Describe(TypeBuilder<Joint2D>& t);
    void CheckAuthored() const override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    struct Frames {
        Rigidbody2D* own;
        Rigidbody2D* other;
        Vector2 localAnchorOwn;
        Vector2 localAnchorOther;
        float referenceRadians;
    };
    virtual b2Joint* Make(PhysicsWorld2D& world, const Frames& frames) = 0;
    b2Joint* joint_ = nullptr;
    void Remake();

private:
    // The world makes and drops joints as their bodies come and go.
    friend class PhysicsWorld2D;
    void TryCreate();
    void DestroyJoint();
    bool Involves(const Rigidbody2D& body) const;
    bool IsDying() const { return dying_; }

    // Authored.
    Ref<Rigidbody2D> connectedBody_;            // the other body; null: the world
    Vector2 anchor_{};                          // metres in the own object's local space
    Vector2 connectedAnchor_{};                 // metres in the connected object's space (world space without one)
    bool autoConfigureConnectedAnchor_ = true;  // true: the connected anchor follows the anchor when made
    bool enableCollision_ = false;              // true: the two bodies still collide with each other
    KeptAngle referenceAngle_;                  // degrees; unset: taken when the joint is first made

    // Run-time.
    PhysicsWorld2D* world_ = nullptr;
    bool registered_ = false;
    bool dying_ = false;
    bool warned_ = false;
};

// Turns about the anchor, within [lowerAngle, upperAngle] degrees when limits are used.
class HingeJoint2D final : public Joint2D {
public:
    bool UseLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    float LowerAngle() const { return lowerAngle_; }
    float UpperAngle() const { return upperAngle_; }
    // Raises ArgumentError when lower is above upper.
    void SetLimits(float lowerDegrees, float upperDegrees);
    // The own body's rotation relative to the connected one, less the reference angle.
    float JointAngle() const;

    static void Describe(TypeBuilder<HingeJoint2D>& t);
    void CheckAuthored() const override;

protected:
    b2Joint* Make(PhysicsWorld2D& world, const Frames& frames) override;

private:
    // Authored.
    bool useLimits_ = false;   // true: the turn stays within [lowerAngle, upperAngle]
    float lowerAngle_ = 0.0f;  // degrees, at most upperAngle
    float upperAngle_ = 0.0f;  // degrees, at least lowerAngle
};

// Holds the two bodies rigidly together.
class FixedJoint2D final : public Joint2D {
public:
    static void Describe(TypeBuilder<FixedJoint2D>& t);

protected:
    b2Joint* Make(PhysicsWorld2D& world, const Frames& frames) override;
};

}  // namespace Platform
