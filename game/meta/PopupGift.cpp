#include "game/meta/PopupGift.h"

#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::PopupGift, "Quellbrook.UI.PopupGift")

namespace Quellbrook::UI {

void PopupGift::Describe(Platform::TypeBuilder<PopupGift>& t) { t.Include<PopupPlaceholder>(); }

void PopupGift::Initialize(const SkinData& skinGift) {
    this->skinGift = skinGift;
    WireClose(Platform::Action<>{});
}

}  // namespace Quellbrook::UI
