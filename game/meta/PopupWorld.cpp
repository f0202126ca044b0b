/*
 * Stores both callbacks of the latest Initialize but hands only actionBackToGameplay to WireClose,
 * so closing does not go through actionUpdate, which is just kept in its field.
 */
#include "game/meta/PopupWorld.h"

#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::PopupWorld, "Quellbrook.UI.PopupWorld")

namespace Quellbrook::UI {

void PopupWorld::Describe(Platform::TypeBuilder<PopupWorld>& t) { t.Include<PopupPlaceholder>(); }

void PopupWorld::Initialize(Platform::Action<> actionUpdate, Platform::Action<> actionBackToGameplay) {
    this->actionUpdate = actionUpdate;
    this->actionBackToGameplay = actionBackToGameplay;
    WireClose(actionBackToGameplay);
}

}  // namespace Quellbrook::UI
