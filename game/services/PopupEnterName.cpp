/*
 * Takes the player's name and country, stores both through DataHander and leads on to the
 * leaderboard. Initialize must run before the buttons do anything, since it wires them and keeps
 * the caller's back action. That one action serves both ways out: the back button runs it, and a
 * successful entry runs it before opening the rank popup.
 */
#include "game/services/PopupEnterName.h"

#include "game/flow/DataHander.h"
#include "game/meta/ButtonWiring.h"
#include "game/screens/GamePopup.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(PopupEnterName, "PopupEnterName")

using Quellbrook::Data::DataHander;

void PopupEnterName::Describe(Platform::TypeBuilder<PopupEnterName>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("btnBack", &PopupEnterName::btnBack)
        .Field("btnEnterName", &PopupEnterName::btnEnterName)
        .Field("ifName", &PopupEnterName::ifName)
        .Field("txtEnterName", &PopupEnterName::txtEnterName)
        .Field("txtError", &PopupEnterName::txtError)
        .Field("contrySelect", &PopupEnterName::contrySelect);
}

void PopupEnterName::OnStart() {
    UniPopupBase::OnStart();
    if (Platform::InputField* field = ifName.Get()) {
        field->contentType = Platform::ContentType::Alphanumeric;
        field->characterLimit = kNameLimit;
    }
}

void PopupEnterName::Initialize(Platform::Action<> actionBack) {
    DataHander::isKingdom = false;
    _actionBack = actionBack;
    if (Kestrelvane::UniUI::UniButton* b = btnBack.Get()) {
        // Initialize can run again for a later opening; clearing first leaves one handler, so a
        // press runs Back once.
        b->OnClick().RemoveAll();
        b->OnClick().Add(Platform::Action<>::Bind(this, &PopupEnterName::Back));
    }
    Quellbrook::Meta::Wire(btnEnterName, this, &PopupEnterName::EnterName);
    if (CountrySelect* picker = contrySelect.Get()) picker->Initialize();
    // Hides an error left over from an earlier attempt with an empty name.
    if (Platform::SceneObject* error = txtError.Get()) error->SetActive(false);
}

std::string PopupEnterName::TypedName() const {
    if (const Platform::InputField* field = ifName.Get()) return field->Text();
    if (const Platform::Label* shown = txtEnterName.Get()) return shown->text;
    return {};
}

// The country is stored before the name is checked, so it is kept even when an empty name stops
// the entry here.
void PopupEnterName::EnterName() {
    if (CountrySelect* picker = contrySelect.Get()) {
        DataHander::countryCode = picker->countryCodeSelect;
        DataHander::SaveCountryCode();
    }
    const std::string name = TypedName();
    if (name.empty()) {
        if (Platform::SceneObject* error = txtError.Get()) error->SetActive(true);
        return;
    }
    DataHander::userName = name;
    DataHander::SaveUserName();
    if (_actionBack) _actionBack();
    // The rank popup gets Back as its own back action, which leads to the same _actionBack that
    // has just run.
    Quellbrook::UI::GamePopup::Instance().ShowPopupRank(Platform::Action<>::Bind(this, &PopupEnterName::Back));
}

void PopupEnterName::Back() {
    if (_actionBack) _actionBack();
}
