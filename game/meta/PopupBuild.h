#pragma once
// Stand-in for the build list: the popup's title on a panel and a close button, so that the
// factory can create, initialise and show it already. The close button closes the top popup.
// The real popup replaces this class and its layout; `Initialize` keeps its signature.
#include "game/screens/PopupPlaceholder.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::UI {

class PopupBuild : public PopupPlaceholder {
public:
    // Run-time: the arguments of the last initialise.
    Platform::Action<> actionUpdate;

    void Initialize(Platform::Action<> actionUpdate);

    static void Describe(Platform::TypeBuilder<PopupBuild>& t);
};

}  // namespace Quellbrook::UI
