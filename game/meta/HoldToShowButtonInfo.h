#pragma once
// Shows an information object for a while when its collider is pressed: a press while it is
// shown is ignored; after `timeShow` seconds (scaled) it hides again. Deactivated meanwhile,
// it hides at once and takes the next press.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/ColliderPointer.h"

class HoldToShowButtonInfo : public Platform::Component, public Platform::IColliderPointerHandler {
public:
    // Authored.
    /// The object shown.
    Platform::Ref<Platform::SceneObject> info;
    /// Seconds it stays shown.
    float timeShow = 2.0f;

    // Run-time state.
    bool isClick = false;

    void OnStart() override;
    void OnDisable() override;
    void OnColliderPointerDown() override;

    static void Describe(Platform::TypeBuilder<HoldToShowButtonInfo>& t);

private:
    Platform::Routine HideLater();
    void Hide();
};
