#pragma once
// Ice that holds a hinged platform still: a rock or a bomb breaks it, lava thaws it, and
// either way the platform is free to turn.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision2D.h"

namespace Platform {
class Rigidbody2D;
class SceneObject;
}  // namespace Platform

class IcePlatform : public Platform::Component, public Platform::ICollisionHandler2D {
public:
    void Break();
    void Thaw();
    Platform::Rigidbody2D* RotationBody() const { return rbRotationPlat.Get(); }
    Platform::SceneObject* EffectBreak() const { return effectBreak.Get(); }

    void OnStart() override;
    void OnCollisionEnter2D(const Platform::Collision2D& collision) override;

    static void Describe(Platform::TypeBuilder<IcePlatform>& t);

private:
    // Authored.
    /// The platform it holds.
    Platform::Ref<Platform::SceneObject> rotationPlatform;
    /// Shown when it thaws and when it breaks; the break effect lies outside the ice.
    Platform::Ref<Platform::SceneObject> effectFire, effectBreak;

    // Run-time state.
    Platform::Ref<Platform::Rigidbody2D> rbRotationPlat;
};
