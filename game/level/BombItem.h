#pragma once
// A bomb: a contact bomb blasts when it lands on something, a timed one every frame its
// switch is on. The blast burns the units within its radius and breaks the bombs there.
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

class BombItem : public Platform::Component, public ITeleport, public Platform::ICollisionHandler2D {
public:
    void SetHasTeleport(bool value) override { hasTeleport_ = value; }
    bool HasTeleport() const override { return hasTeleport_; }
    virtual void CheckCollision(Platform::Collider2D* other);
    virtual void DoExplode();
    // Every call shows the effect and plays the sound again: a bomb keeps no exploded flag.
    void DestroyBomb();

    bool IsStartExplode() const { return isStartExplode_; }
    void SetIsStartExplode(bool on) { isStartExplode_ = on; }
    bool IsTime() const { return isTime; }
    bool IsRope() const { return isRope; }
    float Radius() const { return radius; }
    Platform::Vector2 ExplosionCenter() const;

    void OnStart() override;
    void OnUpdate() override;
    void OnCollisionEnter2D(const Platform::Collision2D& collision) override;

    static void Describe(Platform::TypeBuilder<BombItem>& t);

private:
    // Authored.
    /// Reach of the blast around the explosion centre, units; larger than its collider.
    float radius = 0.5f;
    Platform::Ref<Platform::CircleCollider2D> coll2d;
    Platform::LayerMask explodeMaskLayer;
    /// The parent a hanging bomb takes at its first landing.
    Platform::Ref<Platform::SceneObject> ropeBomb;
    /// The blast effect (inactive until then).
    Platform::Ref<Platform::SceneObject> effect;
    /// It hangs on a rope: no body of its own until it lands.
    bool isRope = false;
    /// Set off by its switch rather than by contact.
    bool isTime = false;

    // Run-time state.
    std::array<Platform::Ref<Platform::Collider2D>, 16> _cache;
    bool isStartExplode_ = false;
    bool hasTeleport_ = false;
};
