#pragma once
// The rate prompt: Ok opens the store page and closes; close just closes. Nothing is stored.
#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/TypeRegistry.h"

class PopupRate : public Kestrelvane::UniUI::UniPopupBase {
public:
    // Authored.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnOk;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnClose;

    void Initialize();
    void OpenRate();
    void Back();

    static void Describe(Platform::TypeBuilder<PopupRate>& t);
};
