#include "game/screens/PopupWin.h"

#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::PopupWin, "Quellbrook.UI.PopupWin")

namespace Quellbrook::UI {

void PopupWin::Describe(Platform::TypeBuilder<PopupWin>& t) { t.Include<PopupPlaceholder>(); }

void PopupWin::Initialize(Platform::Action<> actionClose, Platform::Action<> actionNext,
                          Platform::Action<> actionClaimX5, Platform::Action<> actionBackHome,
                          Platform::Action<> actionReplay) {
    this->actionClose = actionClose;
    this->actionNext = actionNext;
    this->actionClaimX5 = actionClaimX5;
    this->actionBackHome = actionBackHome;
    this->actionReplay = actionReplay;
    WireClose(actionClose);
}

}  // namespace Quellbrook::UI
