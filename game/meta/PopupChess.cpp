/*
 * Registers a placeholder popup whose set-up does nothing but wire close with an empty action.
 */
#include "game/meta/PopupChess.h"

#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(PopupChess, "PopupChess")

void PopupChess::Describe(Platform::TypeBuilder<PopupChess>& t) { t.Include<Quellbrook::UI::PopupPlaceholder>(); }

void PopupChess::Initialize() { WireClose(Platform::Action<>{}); }
