#pragma once
// Stand-in for the skin gifts: the popup's title on a panel and a close button, so that the
// factory can create, initialise and show it already. The close button closes the top popup.
// The real popup replaces this class and its layout; `Initialize` keeps its signature.
#include "game/meta/SkinData.h"
#include "game/screens/PopupPlaceholder.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::UI {

class PopupGift : public PopupPlaceholder {
public:
    // Run-time: the arguments of the last initialise.
    SkinData skinGift;

    void Initialize(const SkinData& skinGift);

    static void Describe(Platform::TypeBuilder<PopupGift>& t);
};

}  // namespace Quellbrook::UI
