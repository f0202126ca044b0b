/*
 * Keeps an on/off value in step with its group and its check graphic. A toggle joins its group
 * when enabled and leaves it when disabled, so the group's rules apply among enabled members. Set
 * stores a new value, lets the group turn the others off, then tells this toggle's own listeners.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace Platform {

PLATFORM_REGISTER_TYPE(Toggle, "Platform.UI.Toggle")
PLATFORM_REGISTER_TYPE(ToggleGroup, "Platform.UI.ToggleGroup")

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group.Get()) old->UnregisterToggle(this);
    group.Reset(g);
    if (g && IsActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (isOn) g->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group.Get()) {
        g->RegisterToggle(this);
        if (isOn) g->NotifyToggleOn(this);
    }
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group.Get()) g->UnregisterToggle(this);
}

void Toggle::OnLateUpdate() {
    Selectable::OnLateUpdate();
    if (Graphic* check = graphic.Get()) {
        // Only the alpha is replaced, so the colour already in the tint stays.
        Color tint = check->TransitionTint();
        tint.a = isOn ? 1.0f : 0.0f;
        check->SetTransitionTint(tint);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (isOn == value) return;
    ToggleGroup* g = group.Get();
    // The last member that is on stays on unless the group allows none.
    if (!value && g && IsActiveAndEnabled() && !g->allowSwitchOff && g->ActiveToggles().size() <= 1) return;
    // Stored before the group is told, so listeners of the toggles now being turned off already
    // see this one on.
    isOn = value;
    if (value && g && IsActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    if (notify) NotifyChanged();
    // Updates the check graphic at once instead of at the next late update.
    OnLateUpdate();
}

void Toggle::NotifyChanged() {
    // Read once, so both events carry the same value even if an authored call flips the toggle in
    // between.
    const bool value = isOn;
    onValueChanged.Invoke(value);
    onValueChanged_.Invoke(value);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : toggles_)
        if (r.Get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Entries whose toggle no longer exists are dropped along the way.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return r.Get() == nullptr || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool sendCallback) {
    // Loops over a copy, because a callback may register or unregister toggles and so change
    // toggles_.
    for (auto& r : std::vector<Ref<Toggle>>(toggles_)) {
        Toggle* o = r.Get();
        if (o == nullptr || o == t || !o->IsOn()) continue;
        o->isOn = false;
        if (sendCallback) o->NotifyChanged();
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->IsOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    for (auto& r : std::vector<Ref<Toggle>>(toggles_))
        if (Toggle* t = r.Get(); t && t->IsOn()) {
            // Written directly because Set would refuse to turn off the last member while
            // allowSwitchOff is false.
            t->isOn = false;
            if (sendCallback) t->NotifyChanged();
        }
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || AnyTogglesOn() || toggles_.empty()) return;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get()) {
            t->SetIsOn(true);
            return;
        }
}

}  // namespace Platform
