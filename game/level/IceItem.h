#pragma once
// A square ice block: lava particles in its box wear it down and, after `heath` of them, it
// melts and lets out its water. The fish or an enemy touching it dies, melted or not.
#include <array>

#include "game/level/ITeleport.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"
#include "platform/physics/Collision2D.h"

namespace Platform {
class BoxCollider2D;
class Collider2D;
class SceneObject;
}  // namespace Platform

class IceItem : public Platform::Component, public ITeleport, public Platform::ICollisionHandler2D {
public:
    void SetHasTeleport(bool value) override { hasTeleport_ = value; }
    bool HasTeleport() const override { return hasTeleport_; }
    // The box collider's size; zero without one.
    Platform::Vector2 Size() const;
    int Heath() const { return heath; }

    void OnStart() override;
    void OnUpdate() override;
    void OnCollisionEnter2D(const Platform::Collision2D& collision) override;
    void CheckAuthored() const override;

    static void Describe(Platform::TypeBuilder<IceItem>& t);

private:
    void Melt();

    // Authored.
    Platform::Ref<Platform::BoxCollider2D> box;
    /// The water let out when it melts (inactive until then).
    Platform::Ref<Platform::SceneObject> swanWater;
    /// The frozen look and the melted look.
    Platform::Ref<Platform::SceneObject> ice, effect;
    Platform::LayerMask layerFire;
    /// Lava particles it withstands.
    int heath = 12;

    // Run-time state.
    std::array<Platform::Ref<Platform::Collider2D>, 10> _cacheFireCollider;
    bool hasTeleport_ = false;
};
