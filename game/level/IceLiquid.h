#pragma once
// A frozen-liquid particle: water melts it into water, lava makes it vanish.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision2D.h"

namespace Platform {
class SceneObject;
}

class IceLiquid : public Platform::Component, public Platform::ICollisionHandler2D {
public:
    void OnStart() override;
    void OnCollisionEnter2D(const Platform::Collision2D& collision) override;

    static void Describe(Platform::TypeBuilder<IceLiquid>& t);

private:
    // Authored: the burst effect, the frozen look and the melted look.
    Platform::Ref<Platform::SceneObject> effect;
    Platform::Ref<Platform::SceneObject> ice;
    Platform::Ref<Platform::SceneObject> water;
};
