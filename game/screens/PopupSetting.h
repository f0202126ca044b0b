#pragma once
// The settings popup: sound, music and vibration rows (bound to SelectAudio, SelectMuzic and
// SelectVibrate by authored calls), the version label, and buttons to rate the game, open
// the community page and choose the language. Each row switch is saved at once and applied.
#include "game/screens/SettingItem.h"
#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Label.h"

namespace Quellbrook::UI {

class PopupSetting : public Kestrelvane::UniUI::UniPopupBase {
public:
    // Authored.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnClose;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnRateUs;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnFacebook;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnLanguage;
    Platform::Ref<Controller::SettingItem> audioSetting;
    Platform::Ref<Controller::SettingItem> muzicSetting;
    Platform::Ref<Controller::SettingItem> vibrateSetting;
    /// Shows the application's version.
    Platform::Ref<Platform::Label> txtVersion;

    // `actionBack` runs on Back; without one, Back closes the top popup.
    void Initialize(Platform::Action<> actionBack);
    void SelectAudio();
    void SelectMuzic();
    void SelectVibrate();
    void RateUs();
    void OpenFacebook();
    void SelectLanguage();
    void Back();
    void UpdateStatus();
    void UpdateDisplay();

    static void Describe(Platform::TypeBuilder<PopupSetting>& t);

private:
    Platform::Action<> _actionBack;
};

}  // namespace Quellbrook::UI
