#pragma once
// A popup initialised on every show wires its buttons by removing and then adding the same
// handler, so a press never runs it twice.
#include "kits/uniui/UniButton.h"
#include "platform/core/Delegate.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace Quellbrook::Meta {

template <class P>
void Wire(const Platform::Ref<Kestrelvane::UniUI::UniButton>& button, P* popup, void (P::*handler)()) {
    Kestrelvane::UniUI::UniButton* b = button.Get();
    if (b == nullptr) return;
    const auto action = Platform::Action<>::Bind(popup, handler);
    b->OnClick().Remove(action);
    b->OnClick().Add(action);
}

// Shows or hides a button's object; nothing when it is absent.
inline void Show(const Platform::Ref<Kestrelvane::UniUI::UniButton>& button, bool shown) {
    if (Kestrelvane::UniUI::UniButton* b = button.Get()) b->GetSceneObject().SetActive(shown);
}

// Grows a button in from nothing to `rest`, its resting scale, after `delay` seconds; a
// grow-in still running ends first. The button takes its press size when it starts, which
// can be while it is still at nothing, so the grown button is told its size again.
inline void GrowIn(const Platform::Ref<Kestrelvane::UniUI::UniButton>& button, Platform::Vector3 rest, float delay,
                   float seconds) {
    Kestrelvane::UniUI::UniButton* b = button.Get();
    if (b == nullptr) return;
    Platform::Transform& t = b->GetTransform();
    Platform::Tweens::Kill(&t, true);
    t.SetLocalScale({0, 0, 0});
    Platform::Ref<Kestrelvane::UniUI::UniButton> grown = b;
    Platform::Tweens::ScaleLocal(t, rest, seconds).SetDelay(delay).OnComplete([grown, rest] {
        if (Kestrelvane::UniUI::UniButton* g = grown.Get()) g->SetDefaultScale(rest);
    });
}

}  // namespace Quellbrook::Meta
