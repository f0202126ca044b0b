#pragma once
// Pointer-down and pointer-up on 2D colliders as the collider's own components hear them,
// whatever UI is drawn above (the kingdom's building spots carry an image of their own over
// their collider): the press goes to the top collider under the pointer, the release to the
// collider that was pressed, wherever the pointer is by then. Separate from the event
// system's routing, where UI drawn above a collider does block it.
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/PhysicsPointerRaycaster.h"

namespace Platform {

class IColliderPointerHandler {
public:
    virtual ~IColliderPointerHandler() = default;
    virtual void OnColliderPointerDown() {}
    virtual void OnColliderPointerUp() {}
};

class ColliderPointerEvents final : public EngineModule {
public:
    ModuleRank Rank() const override { return ModuleRank::ColliderPointer; }
    void OnInput() override;
    // The object whose collider is pressed now, or null.
    SceneObject* Pressed() const { return pressed_.Get(); }

private:
    PhysicsPointerRaycaster raycaster_;
    Ref<SceneObject> pressed_;
};

}  // namespace Platform
