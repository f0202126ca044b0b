#pragma once
// Stand-in for the piggy bank: the popup's title on a panel and a close button, so that the
// factory can create, initialise and show it already. The close button closes the top popup.
// The real popup replaces this class and its layout; `Initialize` keeps its signature.
#include "game/screens/PopupPlaceholder.h"
#include "platform/core/TypeRegistry.h"

class PopupBank : public Quellbrook::UI::PopupPlaceholder {
public:
    // Run-time: the arguments of the last initialise.
    float coinInBank = 0;
    float coinOff = 0;
    float totalTime = 0;

    void Initialize(float coinInBank, float coinOff, float totalTime);

    static void Describe(Platform::TypeBuilder<PopupBank>& t);
};
