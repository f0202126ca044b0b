#include "game/screens/PopupLose.h"

#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::PopupLose, "Quellbrook.UI.PopupLose")

namespace Quellbrook::UI {

void PopupLose::Describe(Platform::TypeBuilder<PopupLose>& t) { t.Include<PopupPlaceholder>(); }

void PopupLose::Initialize(Platform::Action<> actionReplay, Platform::Action<> actionSkip,
                           Platform::Action<> actionClose, Platform::Action<> actionBackHome) {
    this->actionReplay = actionReplay;
    this->actionSkip = actionSkip;
    this->actionClose = actionClose;
    this->actionBackHome = actionBackHome;
    WireClose(actionClose);
}

}  // namespace Quellbrook::UI
