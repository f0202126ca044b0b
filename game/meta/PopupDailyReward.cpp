#include "game/meta/PopupDailyReward.h"

#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::PopupDailyReward, "Quellbrook.UI.PopupDailyReward")

namespace Quellbrook::UI {

void PopupDailyReward::Describe(Platform::TypeBuilder<PopupDailyReward>& t) { t.Include<PopupPlaceholder>(); }

void PopupDailyReward::Initialized(Platform::Action<> actionBack) {
    this->actionBack = actionBack;
    WireClose(actionBack);
}

}  // namespace Quellbrook::UI
