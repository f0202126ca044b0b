#pragma once
// Base of the stand-in popups the factory shows until a kind's real popup lands: a panel with
// the kind's title and one close button. The close button runs the action the popup was last
// initialised with, or closes the top popup when that action is empty.
#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::UI {

class PopupPlaceholder : public Kestrelvane::UniUI::UniPopupBase {
public:
    // Authored.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnClose;

    // Run-time: how often it was initialised, and whether its object was active the last time.
    int initializeCount = 0;
    bool activeOnInitialize = false;

    static void Describe(Platform::TypeBuilder<PopupPlaceholder>& t);

protected:
    // Called by every initialise: counts it and rewires the close button to `closeAction`.
    void WireClose(Platform::Action<> closeAction);

private:
    void OnClose();

    Platform::Action<> _closeAction;
};

}  // namespace Quellbrook::UI
