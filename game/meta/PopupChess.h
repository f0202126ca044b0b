#pragma once
// Stand-in for the chest room: the popup's title on a panel and a close button, so that the
// factory can create, initialise and show it already. The close button closes the top popup.
// The real popup replaces this class and its layout; `Initialize` keeps its signature.
#include "game/screens/PopupPlaceholder.h"
#include "platform/core/TypeRegistry.h"

class PopupChess : public Quellbrook::UI::PopupPlaceholder {
public:
    void Initialize();

    static void Describe(Platform::TypeBuilder<PopupChess>& t);
};
