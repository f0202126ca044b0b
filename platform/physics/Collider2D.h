#pragma once
// Base of the 2D colliders. A collider joins the body of its own object or of the nearest
// ancestor that has an enabled one; without any it stands as static geometry of its own.
// Its shapes are rebuilt when its pose relative to that body or its scale changes (a
// negative scale mirrors them; a scale near zero leaves it without shapes until it grows),
// and its object's layer filters what it touches.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Geometry2D.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace Platform {

class Rigidbody2D;
class PhysicsWorld2D;

// Axis-aligned bounds in world space.
struct Bounds2D {
    Vector2 min, max;
    Vector2 Center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    Vector2 Size() const { return {max.x - min.x, max.y - min.y}; }
    // The same box as flat 3D bounds in the plane at depth z.
    Bounds ToBounds(float z = 0.0f) const { return Bounds::FromMinMax({min.x, min.y, z}, {max.x, max.y, z}); }
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    float Density() const { return density_; }
    void SetDensity(float density);
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body this collider is part of; null while it stands alone as static geometry or
    // has not joined the world.
    Rigidbody2D* AttachedRigidbody() const;
    // Whether it currently has shapes in the world.
    bool HasShapes() const { return !fixtures_.empty(); }
    // How many shapes it has in the world (a concave polygon is split into convex pieces).
    size_t ShapeCount() const { return fixtures_.size(); }
    // World bounds of its shapes (their centre is what blast code reads); a collider
    // without shapes has empty bounds at its object's position.
    Bounds2D GetBounds() const;
    // Whether the world point lies inside one of its shapes.
    bool OverlapPoint(Vector2 worldPoint) const;

    static void Describe(TypeBuilder<Collider2D>& t);

    // Lifecycle.
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnLayerChanged() override;
    void CheckAuthored() const override;

    // Why the authored values cannot make a collider, or empty when they can.
    virtual std::string Problem() const;

    // The shapes a collider hands its body.
    struct ShapeList {
        std::vector<std::unique_ptr<b2Shape>> shapes;
    };

protected:
    // Shapes in the body's space; `toBody` maps this collider's local space into it.
    virtual void BuildShapes(const Geometry2D::Affine& toBody, ShapeList& out) const = 0;
    // Rebuilds the shapes after a geometric field changed.
    void GeometryChanged();

private:
    // The world, the body and the joints drive a collider's shapes and read its fixtures.
    friend class PhysicsWorld2D;
    friend class Rigidbody2D;
    friend class Joint2D;
    std::uint32_t Serial() const { return serial_; }
    const std::vector<b2Fixture*>& Fixtures() const { return fixtures_; }
    b2Body* B2Body() const;
    // Rebuilds when its place relative to the body has changed since the last build.
    void SyncPose(PhysicsWorld2D& world);
    void Reattach();
    void DetachShapes();
    void Attach();
    void CreateShapes(const Geometry2D::Affine& frame);
    Geometry2D::Affine FrameToBody() const;
    std::uint64_t ChainVersionOffBody() const;
    void ComponentsChanged() override { handlers.MarkStale(); }

    // Authored.
    bool isTrigger_ = false;  // true: reports overlaps as trigger events and pushes nothing
    Vector2 offset_{};        // the shape's centre in the object's local space, metres
    float density_ = 1.0f;    // kilograms per square metre, for a body with auto mass
    float friction_ = 0.4f;   // 0 (ice) and up, usually up to 1
    float bounciness_ = 0.0f; // restitution: 0 (no bounce) to 1 (keeps all its speed)

    // Run-time.
    // Handlers on the collider's own object.
    HandlerSet2D handlers;
    // The chain version less what its body's write-backs added to it, when the collider was
    // last matched to its transforms: a body moving its own subtree rigidly leaves it as it is.
    std::uint64_t syncedChainVersion = 0;
    PhysicsWorld2D* world_ = nullptr;
    Rigidbody2D* body_ = nullptr;   // the body it has joined, while it is attached
    b2Body* ownBody_ = nullptr;     // static body of its own, when it has joined none
    std::vector<b2Fixture*> fixtures_;
    Geometry2D::Affine frame_;
    std::uint32_t serial_ = 0;
    std::uint64_t joined_ = 0;  // when it last joined the world's list
    bool registered_ = false;
    bool reportedProblem_ = false;
    bool reportedPose_ = false;  // kept through geometry changes: one error while the pose stays unusable
};

}  // namespace Platform
