#pragma once
// The update prompt: the latest version's description and number, a button to the store page
// and a don't-show-again box. Closing with the box ticked stores the flag and the version
// number, so the prompt stays away until a later version.
#include <string>

#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"

class PopupUpdate : public Kestrelvane::UniUI::UniPopupBase {
public:
    // Authored.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnBack;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnUpdate;
    Platform::Ref<Platform::Label> txtDescription;
    Platform::Ref<Platform::Label> txtVersion;
    /// The don't-show-again box.
    Platform::Ref<Platform::Toggle> tgCheck;

    // Run-time: the box's state, followed every frame.
    bool isStatus = false;

    void Initialize();
    void UpdateVersion();
    void Back();
    // Digits of a version text joined ("1.2.0" is 120); 0 when they make no 32-bit number.
    static int ConvertVersion(const std::string& version);
    void OnUpdate() override;

    static void Describe(Platform::TypeBuilder<PopupUpdate>& t);
};
