/*
 * Copies the given skin into the popup before wiring the close with an empty action, so each
 * Initialize replaces the former skin.
 */
#include "game/meta/PopupNewSkin.h"

#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::PopupNewSkin, "Quellbrook.UI.PopupNewSkin")

namespace Quellbrook::UI {

void PopupNewSkin::Describe(Platform::TypeBuilder<PopupNewSkin>& t) { t.Include<PopupPlaceholder>(); }

void PopupNewSkin::Initialize(const SkinData& skin) {
    this->skin = skin;
    WireClose(Platform::Action<>{});
}

}  // namespace Quellbrook::UI
