#pragma once
// Stand-in for the level result screens: the popup's title on a panel and a close button, so
// that the factory can create, initialise and show it already. The close button runs
// `actionClose`, or closes the top popup when that is empty. The real popup replaces this class
// and its layout; `Initialize` keeps its signature.
#include "game/screens/PopupPlaceholder.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::UI {

class PopupWin : public PopupPlaceholder {
public:
    // Run-time: the arguments of the last initialise.
    Platform::Action<> actionClose;
    Platform::Action<> actionNext;
    Platform::Action<> actionClaimX5;
    Platform::Action<> actionBackHome;
    Platform::Action<> actionReplay;

    void Initialize(Platform::Action<> actionClose, Platform::Action<> actionNext, Platform::Action<> actionClaimX5,
                    Platform::Action<> actionBackHome, Platform::Action<> actionReplay);

    static void Describe(Platform::TypeBuilder<PopupWin>& t);
};

}  // namespace Quellbrook::UI
