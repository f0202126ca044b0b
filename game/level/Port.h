#pragma once
// A teleport port: a unit, bomb, rock or ice block entering it is drawn in, shrinks away and
// comes out at the paired port at its own size, once per body.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"
#include "platform/physics/Collision2D.h"

namespace Platform {
class SceneObject;
}

class ITeleport;

class Port : public Platform::Component, public Platform::ITriggerHandler2D {
public:
    Platform::SceneObject* Port2() const { return port2.Get(); }
    // The scale of the body that entered last.
    Platform::Vector3 LocalScaleTaget() const { return localScaleTaget; }
    static ITeleport* TeleportOf(const Platform::SceneObject& o);

    void OnTriggerEnter2D(const Platform::Collision2D& other) override;

    static void Describe(Platform::TypeBuilder<Port>& t);

private:
    // Authored.
    /// The paired port, where bodies come out.
    Platform::Ref<Platform::SceneObject> port2;

    // Run-time state.
    Platform::Vector3 localScaleTaget{1.0f, 1.0f, 1.0f};
};
