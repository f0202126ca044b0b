/*
 * Turns the primary pointer's press and release, read each update, into the authored calls and
 * then the code events. Whether a press counts is decided once, as it goes down, and kept in
 * tracking_ until the lift, so the lift of a passed-over press stays silent wherever it ends.
 */
#include "platform/ui/FingerEvents.h"

#include "platform/input/InputModule.h"
#include "platform/ui/EventSystem.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(FingerEvents, "Platform.UI.FingerEvents")

void FingerEvents::Describe(TypeBuilder<FingerEvents>& t) {
    t.Field("ignoreStartedOverUI", &FingerEvents::ignoreStartedOverUI)
        .Field("onFingerDown", &FingerEvents::onFingerDown)
        .Field("onFingerUp", &FingerEvents::onFingerUp);
}

void FingerEvents::OnUpdate() {
    InputModule* in = InputModule::Current();
    if (in == nullptr) return;
    const PointerState& p = in->Pointer();
    const Finger finger = in->PrimaryFinger();
    if (p.wentDown) {
        EventSystem* es = EventSystem::Current();
        tracking_ = !(ignoreStartedOverUI && es && es->IsPointerOverUI(finger.startScreenPosition));
        if (tracking_) {
            // The finger may already have moved or lifted by this update, so listeners get a copy
            // set back to its start.
            Finger atDown = finger;
            atDown.screenPosition = finger.startScreenPosition;
            atDown.down = true;
            onFingerDown.Invoke();
            downEvent_.Invoke(atDown);
        }
    }
    if (p.released && tracking_) {
        tracking_ = false;
        onFingerUp.Invoke();
        upEvent_.Invoke(finger);
    }
}

}  // namespace Platform
