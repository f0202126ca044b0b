/*
 * Holds the selected state with the finger that set it, and listens to the input module for lifts
 * while enabled. State changes come first, then the virtual hook, then the event, so both see the
 * new state.
 */
#include "platform/ui/FingerSelectable.h"

#include "platform/input/InputModule.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(FingerSelectable, "Platform.UI.FingerSelectable")

void FingerSelectable::Describe(TypeBuilder<FingerSelectable>&) {}

void FingerSelectable::Select(const Finger& finger) {
    selected_ = true;
    finger_ = finger;
    OnSelect(finger);
    selectedEvent_.Invoke(finger);
}

void FingerSelectable::Deselect() {
    if (!selected_) return;
    selected_ = false;
    OnDeselect();
}

void FingerSelectable::OnEnable() {
    if (InputModule* in = InputModule::Current()) {
        in->OnFingerUp() += Action<Vector2>::Bind(this, &FingerSelectable::FingerLifted);
        // Remembers that the listener was really added, since there may be no input module at
        // enable time; OnDisable removes it only then.
        listening_ = true;
    }
}

void FingerSelectable::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    if (InputModule* in = InputModule::Current()) in->OnFingerUp() -= Action<Vector2>::Bind(this, &FingerSelectable::FingerLifted);
}

void FingerSelectable::FingerLifted(Vector2 screen) {
    if (!IsEnabled() || !GetSceneObject().IsActiveInHierarchy()) return;
    Finger lifted;
    if (InputModule* in = InputModule::Current()) lifted = in->PrimaryFinger();
    lifted.screenPosition = screen;
    lifted.down = false;
    // Matched by index, so the lift of another finger leaves the selection alone.
    if (selected_ && finger_.index == lifted.index) Deselect();
    OnFingerReleased(lifted);
    releasedEvent_.Invoke(lifted);
}

}  // namespace Platform
