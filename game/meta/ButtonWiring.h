#pragma once
// A popup initialised on every show wires its buttons by removing and then adding the same
// handler, so a press never runs it twice.
#include "kits/uniui/UniButton.h"
#include "platform/core/Delegate.h"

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

}  // namespace Quellbrook::Meta
