#pragma once
// The developer popup: set the coins and the level by hand. Both fields take whole numbers
// only; an entry that is not a 32-bit number, or a level outside 1 to the level count minus
// one, is ignored. What is set is saved at once.
#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/InputField.h"

class PopupDebug : public Kestrelvane::UniUI::UniPopupBase {
public:
    // Authored.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnBack;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnSave;
    Platform::Ref<Platform::InputField> ifEnterScore;
    Platform::Ref<Platform::InputField> ifEnterLevel;

    // Run-time: the last entries read.
    int score = 0;
    int level = 1;

    void Initialize();
    void SaveData();
    void Back();
    void OnStart() override;

    static void Describe(Platform::TypeBuilder<PopupDebug>& t);
};
