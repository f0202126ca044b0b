#pragma once
// An on/off control: a click flips it (in a group, turning one on turns the others off, and
// the last one stays on unless the group allows switching off); its check graphic shows
// while it is on. A change runs the authored calls first (an operation taking a bool without
// an authored argument gets the new value), then the listeners added in code.
#include "platform/core/AuthoredCall.h"
#include "platform/core/Delegate.h"
#include "platform/ui/Selectable.h"

namespace Platform {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // Authored.
    bool isOn = false;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    /// Calls run on every change of the value, before the listeners added in code.
    AuthoredEvent<bool> onValueChanged;

    static void Describe(TypeBuilder<Toggle>& t) {
        t.Include<Selectable>()
            .Field("isOn", &Toggle::isOn)
            .Field("graphic", &Toggle::graphic)
            .Field("group", &Toggle::group)
            .Field("onValueChanged", &Toggle::onValueChanged);
    }

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* Group() const { return group.Get(); }
    void SetGroup(ToggleGroup* g);
    Event<bool>& OnValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void NotifyChanged();
    Event<bool> onValueChanged_;
};

class ToggleGroup : public Component {
public:
    // Authored.
    bool allowSwitchOff = false;

    static void Describe(TypeBuilder<ToggleGroup>& t) { t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other member off (with their change events).
    void NotifyToggleOn(Toggle* t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without switching off, one member that is on must remain.
    void EnsureValidState();

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Platform
