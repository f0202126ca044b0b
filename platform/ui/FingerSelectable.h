#pragma once
// Something a FingerSelect can select. It is told when it is selected and, while enabled,
// whenever a finger lifts (selected or not): a lift deselects it when it was selected, then
// OnFingerReleased runs. Lifts are seen in the input phase, so a tap that selects on release
// selects after the release of the same lift.
#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Finger.h"

namespace Platform {

class FingerSelectable : public Component {
public:
    static void Describe(TypeBuilder<FingerSelectable>& t);

    bool IsSelected() const { return selected_; }
    // The finger that selected it (meaningful while selected).
    const Finger& SelectingFinger() const { return finger_; }

    // Selects it (again) with the finger; raises OnSelected.
    void Select(const Finger& finger);
    // Deselects it without a lift; nothing happens when it is not selected.
    void Deselect();

    Event<const Finger&>& OnSelected() { return selectedEvent_; }
    Event<const Finger&>& OnReleased() { return releasedEvent_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Hooks for derived components, after the state has changed and before the events.
    virtual void OnSelect(const Finger& finger) {}
    virtual void OnDeselect() {}
    // Any finger lifted while enabled.
    virtual void OnFingerReleased(const Finger& finger) {}

private:
    void FingerLifted(Vector2 screen);

    bool selected_ = false;
    bool listening_ = false;
    Finger finger_;
    Event<const Finger&> selectedEvent_, releasedEvent_;
};

}  // namespace Platform
