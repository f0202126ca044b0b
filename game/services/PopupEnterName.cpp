#include "game/services/PopupEnterName.h"

#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(PopupEnterName, "PopupEnterName")

void PopupEnterName::Describe(Platform::TypeBuilder<PopupEnterName>& t) {
    t.Include<Quellbrook::UI::PopupPlaceholder>();
}

void PopupEnterName::Initialize(Platform::Action<> actionBack) {
    this->actionBack = actionBack;
    WireClose(actionBack);
}
