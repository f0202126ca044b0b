/*
 * Registers a placeholder popup and sets it up: the caller's action is kept in a field, and close
 * is wired with an empty one.
 */
#include "game/meta/PopupBuild.h"

#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::PopupBuild, "Quellbrook.UI.PopupBuild")

namespace Quellbrook::UI {

void PopupBuild::Describe(Platform::TypeBuilder<PopupBuild>& t) { t.Include<PopupPlaceholder>(); }

void PopupBuild::Initialize(Platform::Action<> actionUpdate) {
    this->actionUpdate = actionUpdate;
    WireClose(Platform::Action<>{});
}

}  // namespace Quellbrook::UI
