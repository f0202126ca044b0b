#include "game/services/PopupRank.h"

#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(PopupRank, "PopupRank")

void PopupRank::Describe(Platform::TypeBuilder<PopupRank>& t) { t.Include<Quellbrook::UI::PopupPlaceholder>(); }

void PopupRank::Initialize(Platform::Action<> actionBack) {
    this->actionBack = actionBack;
    WireClose(actionBack);
}
