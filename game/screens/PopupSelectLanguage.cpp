/*
 * Lets the player try languages live and keep or undo the choice. Initialize wires the buttons,
 * notes the current language and collects the toggles; from then on OnUpdate polls them and
 * applies the one that has come on. Two references carry the state: the toggle being previewed and
 * the toggle to return to. Ok moves the second onto the first and then leaves through Back, the
 * same exit that close uses.
 */
#include "game/screens/PopupSelectLanguage.h"

#include "game/screens/GamePopup.h"
#include "platform/core/SceneObject.h"
#include "platform/localization/LanguageSetter.h"
#include "platform/localization/Localization.h"

PLATFORM_REGISTER_TYPE(PopupSelectLanguage, "PopupSelectLanguage")

using Platform::Action;

void PopupSelectLanguage::Describe(Platform::TypeBuilder<PopupSelectLanguage>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("btnOk", &PopupSelectLanguage::btnOk)
        .Field("btnClose", &PopupSelectLanguage::btnClose)
        .Field("languageGroup", &PopupSelectLanguage::languageGroup)
        .Method("SelectLanguage", &PopupSelectLanguage::SelectLanguage)
        .Method("Back", &PopupSelectLanguage::Back);
}

void PopupSelectLanguage::Initialize() {
    if (auto* ok = btnOk.Get()) {
        ok->OnClick().Remove(Action<>::Bind(this, &PopupSelectLanguage::SelectLanguage));
        ok->OnClick().Add(Action<>::Bind(this, &PopupSelectLanguage::SelectLanguage));
    }
    if (auto* close = btnClose.Get()) {
        close->OnClick().Remove(Action<>::Bind(this, &PopupSelectLanguage::Back));
        close->OnClick().Add(Action<>::Bind(this, &PopupSelectLanguage::Back));
    }
    CheckLanguage();
}

void PopupSelectLanguage::CheckLanguage() {
    languageAtOpening_ = Platform::Localization::Get().CurrentLanguage();
    tgLanguage.clear();
    currentLanguage = nullptr;
    Platform::ToggleGroup* group = languageGroup.Get();
    if (group == nullptr) return;
    for (Platform::Toggle* t : group->GetSceneObject().GetComponentsInChildren<Platform::Toggle>(true)) tgLanguage.emplace_back(t);
    if (tgLanguage.empty()) return;
    // The first toggle is only a default. The loop turns on the toggle whose setter reports itself
    // selected; if none does, currentLanguage stays null and Back falls back on the stored
    // language text.
    tgLanguage.front()->SetIsOn(true);
    for (const auto& t : tgLanguage) {
        auto* setter = t->GetComponent<Platform::LanguageSetter>();
        if (setter != nullptr && setter->IsSelected()) {
            currentLanguage = t;
            t->SetIsOn(true);
        }
    }
}

void PopupSelectLanguage::OnUpdate() {
    for (const auto& t : tgLanguage) {
        Platform::Toggle* toggle = t.Get();
        // Skipping the toggle already previewed makes Apply run once per change instead of every
        // frame. This relies on the group keeping one toggle on: with two on, the preview would be
        // applied again in each update.
        if (toggle == nullptr || !toggle->IsOn() || toggle == selectLanguage.Get()) continue;
        selectLanguage = toggle;
        Apply(selectLanguage);
    }
}

void PopupSelectLanguage::Apply(const Platform::Ref<Platform::Toggle>& toggle) {
    if (Platform::Toggle* t = toggle.Get())
        if (auto* setter = t->GetComponent<Platform::LanguageSetter>()) setter->Apply();
}

void PopupSelectLanguage::SelectLanguage() {
    if (selectLanguage.Get() != nullptr) {
        // Say the popup opened in A and B is previewed: Ok makes B current, so Back finds both
        // references equal and applies nothing more. Close leaves A current, and Back applies A
        // again.
        currentLanguage = selectLanguage;
        Apply(currentLanguage);
    }
    Back();
}

void PopupSelectLanguage::Back() {
    if (currentLanguage.Get() != nullptr) {
        if (currentLanguage.Get() != selectLanguage.Get()) Apply(currentLanguage);
    } else if (!languageAtOpening_.empty()) {
        // No toggle offered the language current at opening: the preview is undone all the same.
        Platform::Localization::Get().SetCurrentLanguage(languageAtOpening_);
    }
    Quellbrook::UI::GamePopup::Instance().Hide();
}
