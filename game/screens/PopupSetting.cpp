/*
 * Turns presses on the settings rows into stored flags and applied settings. Initialize paints the
 * rows and the version label from the current state, keeps the back action and wires the four
 * buttons. The three row switches share one path: flip the flag in DataHander, repaint the row,
 * save, then have the settings manager apply it. The flags live in DataHander and not here, so a
 * later show starts from whatever they hold by then.
 */
#include "game/screens/PopupSetting.h"

#include "game/flow/DataHander.h"
#include "game/screens/GamePopup.h"
#include "game/services/AppRatingManager.h"
#include "game/services/Links.h"
#include "game/services/SettingManager.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"
#include "platform/services/ExternalLinks.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::PopupSetting, "Quellbrook.UI.PopupSetting")

namespace Quellbrook::UI {

using Data::DataHander;
using Platform::Action;

void PopupSetting::Describe(Platform::TypeBuilder<PopupSetting>& t) {
    // The three Select methods are registered by name because Initialize does not wire them: the
    // authored calls on the rows reach them this way. A changed name here has to be changed in the
    // authored calls too.
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("btnClose", &PopupSetting::btnClose)
        .Field("btnRateUs", &PopupSetting::btnRateUs)
        .Field("btnFacebook", &PopupSetting::btnFacebook)
        .Field("btnLanguage", &PopupSetting::btnLanguage)
        .Field("audioSetting", &PopupSetting::audioSetting)
        .Field("muzicSetting", &PopupSetting::muzicSetting)
        .Field("vibrateSetting", &PopupSetting::vibrateSetting)
        .Field("txtVersion", &PopupSetting::txtVersion)
        .Method("SelectAudio", &PopupSetting::SelectAudio)
        .Method("SelectMuzic", &PopupSetting::SelectMuzic)
        .Method("SelectVibrate", &PopupSetting::SelectVibrate);
}

namespace {
// Wires `button` to `handler` once, however often the popup is initialised.
template <class B, class H>
void Rewire(B& button, H handler) {
    if (auto* b = button.Get()) {
        // Remove and Add get the same handler, bound to the same object and method, so the old
        // binding is found and replaced. Without the Remove, one press would switch or open things
        // once per earlier initialise.
        b->OnClick().Remove(handler);
        b->OnClick().Add(handler);
    }
}

// Call this after saving: the warning tells the reader that the setting is already stored. Null
// means there is nothing to apply it with now, and the callers then stop there.
Controller::SettingManager* Settings() {
    Controller::SettingManager* s = Controller::SettingManager::FindInstance();
    if (s == nullptr) Platform::Log::Warning("No settings manager is loaded; the setting is saved and applies at the next start");
    return s;
}
}  // namespace

void PopupSetting::Initialize(Action<> actionBack) {
    DataHander::isKingdom = false;
    // Repainted on every show, so the rows follow flags that changed while the popup was closed.
    UpdateStatus();
    UpdateDisplay();
    _actionBack = std::move(actionBack);
    Rewire(btnClose, Action<>::Bind(this, &PopupSetting::Back));
    Rewire(btnRateUs, Action<>::Bind(this, &PopupSetting::RateUs));
    Rewire(btnFacebook, Action<>::Bind(this, &PopupSetting::OpenFacebook));
    Rewire(btnLanguage, Action<>::Bind(this, &PopupSetting::SelectLanguage));
}

void PopupSetting::UpdateStatus() {
    // Each row is optional: one that is not authored is skipped and the others are still painted.
    if (auto* a = audioSetting.Get()) a->UpdateStatus(DataHander::audioStatus);
    if (auto* m = muzicSetting.Get()) m->UpdateStatus(DataHander::muzicStatus);
    if (auto* v = vibrateSetting.Get()) v->UpdateStatus(DataHander::vibrateStatus);
}

void PopupSetting::UpdateDisplay() {
    if (auto* label = txtVersion.Get()) label->SetText(Platform::Application::Version());
}

void PopupSetting::SelectAudio() {
    // The flag is flipped first because the save and SetupAudio take no argument, so the new value
    // has to be in place before them. With sound on, a press sets false, paints the row off,
    // stores that and then applies it.
    DataHander::audioStatus = !DataHander::audioStatus;
    if (auto* a = audioSetting.Get()) a->UpdateStatus(DataHander::audioStatus);
    DataHander::SaveAudioStatus();
    if (auto* s = Settings()) s->SetupAudio();
}

void PopupSetting::SelectMuzic() {
    DataHander::muzicStatus = !DataHander::muzicStatus;
    if (auto* m = muzicSetting.Get()) m->UpdateStatus(DataHander::muzicStatus);
    DataHander::SaveMuzicStatus();
    // Reached only with a manager loaded; by now the row and the stored flag already show the new
    // state.
    if (auto* s = Settings()) s->SetupMuzic();
}

void PopupSetting::SelectVibrate() {
    // Touches the vibration flag alone; the sound and music flags keep their values.
    DataHander::vibrateStatus = !DataHander::vibrateStatus;
    if (auto* v = vibrateSetting.Get()) v->UpdateStatus(DataHander::vibrateStatus);
    DataHander::SaveVibrateStatus();
    if (auto* s = Settings()) s->SetupVibrate();
}

void PopupSetting::RateUs() {
    // Unlike the rate prompt, this leaves the popup open after asking for the store page.
    if (AppRatingManager* rating = AppRatingManager::FindInstance()) rating->Open();
    else Platform::Log::Warning("No store link holder is loaded; the store page cannot open");
}

void PopupSetting::OpenFacebook() { Platform::ExternalLinks::Open(Services::Links::Get().communityPage); }

// This popup is not hidden first, and the language popup's own Back hides just the top popup.
void PopupSetting::SelectLanguage() { GamePopup::Instance().ShowPopupSelectLanguage(); }

void PopupSetting::Back() {
    // Without a back action the popup would stay open with no way out: close the top popup.
    if (_actionBack) _actionBack();
    else GamePopup::Instance().Hide();
}

}  // namespace Quellbrook::UI
