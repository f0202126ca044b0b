#pragma once
// Stand-in for the skins and the shop: the popup's title on a panel and a close button, so that
// the factory can create, initialise and show it already. The close button runs `actionBack`,
// or closes the top popup when that is empty. The real popup replaces this class and its
// layout; `Initialize` keeps its signature.
#include "game/screens/PopupPlaceholder.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::UI {

class PopupShop : public PopupPlaceholder {
public:
    // Run-time: the arguments of the last initialise.
    Platform::Action<> actionBack;

    void Initialize(Platform::Action<> actionBack);

    static void Describe(Platform::TypeBuilder<PopupShop>& t);
};

}  // namespace Quellbrook::UI
