#pragma once
// Stand-in for the coin popups: the popup's title on a panel and a close button, so that the
// factory can create, initialise and show it already. The close button closes the top popup.
// The real popup replaces this class and its layout; `Initialize` keeps its signature.
#include "game/screens/PopupPlaceholder.h"
#include "platform/core/TypeRegistry.h"

class PopupCompleteKingdom : public Quellbrook::UI::PopupPlaceholder {
public:
    // Run-time: the arguments of the last initialise.
    int coin = 0;

    void Initialize(int coin);

    static void Describe(Platform::TypeBuilder<PopupCompleteKingdom>& t);
};
