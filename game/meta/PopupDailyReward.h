#pragma once
// Stand-in for the daily reward: the popup's title on a panel and a close button, so that the
// factory can create, initialise and show it already. The close button runs `actionBack`, or
// closes the top popup when that is empty. The real popup replaces this class and its layout;
// `Initialized` keeps its signature.
#include "game/screens/PopupPlaceholder.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::UI {

class PopupDailyReward : public PopupPlaceholder {
public:
    // Run-time: the arguments of the last initialise.
    Platform::Action<> actionBack;

    void Initialized(Platform::Action<> actionBack);

    static void Describe(Platform::TypeBuilder<PopupDailyReward>& t);
};

}  // namespace Quellbrook::UI
