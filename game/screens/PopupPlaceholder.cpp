#include "game/screens/PopupPlaceholder.h"

#include "game/screens/GamePopup.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::PopupPlaceholder, "Quellbrook.UI.PopupPlaceholder")

namespace Quellbrook::UI {

using Platform::Action;

void PopupPlaceholder::Describe(Platform::TypeBuilder<PopupPlaceholder>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>().Field("btnClose", &PopupPlaceholder::btnClose);
}

void PopupPlaceholder::WireClose(Action<> closeAction) {
    ++initializeCount;
    activeOnInitialize = GetSceneObject().IsActiveSelf();
    _closeAction = std::move(closeAction);
    if (auto* b = btnClose.Get()) {
        // Remove comes first so that a popup initialised several times keeps one binding; with Add
        // alone, a single press would run OnClose once per initialise.
        b->OnClick().Remove(Action<>::Bind(this, &PopupPlaceholder::OnClose));
        b->OnClick().Add(Action<>::Bind(this, &PopupPlaceholder::OnClose));
    }
}

void PopupPlaceholder::OnClose() {
    if (_closeAction)
        _closeAction();
    else
        GamePopup::Instance().Hide();
}

}  // namespace Quellbrook::UI
