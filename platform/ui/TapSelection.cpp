/*
 * Turns the pointer state read on each update into selections. OnUpdate remembers where a press
 * began and, on the press or on the release, hands the point to Pick, which works out the world
 * point and the object under it. Listeners are called whether or not Pick finds an object.
 */
#include "platform/ui/TapSelection.h"

#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PhysicsPointerRaycaster.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(TapSelection, "Platform.UI.TapSelection")

SceneObject* TapSelection::Pick(Vector2 screen, Vector3& world) const {
    world = {};
    Camera* cam = Camera::Main();
    if (cam == nullptr) return nullptr;
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    world = {w.x, w.y, 0};
    // The world point is filled in before this test, so listeners get it even when UI covers the
    // spot and the object is null.
    if (EventSystem* es = EventSystem::Current(); es && es->IsPointerOverUI(screen)) return nullptr;
    PhysicsPointerRaycaster physics(layerMask);
    auto hits = physics.Raycast(screen);
    return hits.empty() ? nullptr : hits.front().object.Get();
}

void TapSelection::OnUpdate() {
    InputModule* in = InputModule::Current();
    if (in == nullptr) return;
    const PointerState& p = in->Pointer();
    auto select = [&](Vector2 at) {
        Vector3 world;
        SceneObject* hit = Pick(at, world);
        onSelect_.Invoke(at, hit, world);
    };
    if (p.wentDown) {
        pressed_ = true;
        pressedAt_ = p.position;
        if (selectOnDown) select(p.position);
    }
    if (p.released && pressed_) {
        // Cleared even when the pointer has moved too far, so a drag ends here without selecting.
        // With the default limit of 20, a release 20 away still selects and one 21 away does not.
        pressed_ = false;
        if (!selectOnDown && Vector2::Distance(p.position, pressedAt_) <= maxTapDistance) select(p.position);
    }
}

void TapSelection::Describe(TypeBuilder<TapSelection>& t) {
    t.Field("maxTapDistance", &TapSelection::maxTapDistance)
        .Field("layerMask", &TapSelection::layerMask)
        .Field("selectOnDown", &TapSelection::selectOnDown);
}

}  // namespace Platform
