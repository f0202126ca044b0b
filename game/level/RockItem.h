#pragma once
// A falling rock: at its first landing it crushes the units below it or hit hard within its
// radius, and a bomb within that radius shatters it.
#include <array>

#include "game/level/ITeleport.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"
#include "platform/physics/Collision2D.h"

namespace Platform {
class CircleCollider2D;
class Collider2D;
class SceneObject;
}  // namespace Platform

class RockItem : public Platform::Component, public ITeleport, public Platform::ICollisionHandler2D {
public:
    void SetHasTeleport(bool value) override { hasTeleport_ = value; }
    bool HasTeleport() const override { return hasTeleport_; }
    virtual void CheckCollision(Platform::Collider2D* other);
    virtual void DoExplode();
    void DestroyRock();

    // The centre of its collider's bounds, or its position without one.
    Platform::Vector2 ExplosionCenter() const;
    float Radius() const { return radius; }
    bool IsRope() const { return isRope; }

    void OnStart() override;
    void OnCollisionEnter2D(const Platform::Collision2D& collision) override;

    static void Describe(Platform::TypeBuilder<RockItem>& t);

private:
    // Authored.
    /// Reach of the crush around the explosion centre, units; larger than its collider.
    float radius = 0.5f;
    Platform::Ref<Platform::CircleCollider2D> coll2d;
    /// The shatter effect (inactive until then).
    Platform::Ref<Platform::SceneObject> effect;
    /// The parent a hanging rock takes at its first landing.
    Platform::Ref<Platform::SceneObject> ropeRock;
    Platform::LayerMask explodeMaskLayer;
    /// It hangs on a rope: no body of its own until it lands.
    bool isRope = false;

    // Run-time state.
    std::array<Platform::Ref<Platform::Collider2D>, 16> _cache;
    bool hasTeleport_ = false;
};
