/*
 * Shows the text and number of the latest version and, on closing, remembers a wish not to be
 * asked again. Initialize fills the labels from DataHander and unticks the box; OnUpdate then
 * copies the box into isStatus. Back decides by isStatus and not by the box itself, so it acts on
 * the state seen at the last update. The update button opens the store page and leaves the prompt
 * open.
 */
#include "game/screens/PopupUpdate.h"

#include "game/flow/DataHander.h"
#include "game/screens/GamePopup.h"
#include "game/services/AppRatingManager.h"
#include "platform/core/Log.h"
#include "platform/core/TextForms.h"

PLATFORM_REGISTER_TYPE(PopupUpdate, "PopupUpdate")

using Platform::Action;
using Quellbrook::Data::DataHander;

void PopupUpdate::Describe(Platform::TypeBuilder<PopupUpdate>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("btnBack", &PopupUpdate::btnBack)
        .Field("btnUpdate", &PopupUpdate::btnUpdate)
        .Field("txtDescription", &PopupUpdate::txtDescription)
        .Field("txtVersion", &PopupUpdate::txtVersion)
        .Field("tgCheck", &PopupUpdate::tgCheck);
}

void PopupUpdate::Initialize() {
    // Held false while the prompt is open; Back sets it to true again.
    DataHander::isKingdom = false;
    if (auto* back = btnBack.Get()) {
        back->OnClick().Remove(Action<>::Bind(this, &PopupUpdate::Back));
        back->OnClick().Add(Action<>::Bind(this, &PopupUpdate::Back));
    }
    if (auto* update = btnUpdate.Get()) {
        update->OnClick().Remove(Action<>::Bind(this, &PopupUpdate::UpdateVersion));
        update->OnClick().Add(Action<>::Bind(this, &PopupUpdate::UpdateVersion));
    }
    // Remote configuration sends line breaks as a backslash and an n.
    std::string description = DataHander::descritption_app;
    // Each match of two characters shrinks to one line break, and the search resumes just after
    // it. For A, backslash, n, B the match is at 1, the text becomes three characters long and the
    // next search starts at 2, on the B.
    for (size_t at = description.find("\\n"); at != std::string::npos; at = description.find("\\n", at + 1))
        description.replace(at, 2, "\n");
    if (auto* d = txtDescription.Get()) d->SetText(description);
    if (auto* v = txtVersion.Get()) v->SetText(DataHander::version_app);
    // Unticked on every show, so a tick from an earlier show has to be made again; isStatus
    // follows at the next update.
    if (auto* box = tgCheck.Get()) box->SetIsOn(false);
}

void PopupUpdate::OnUpdate() {
    if (auto* box = tgCheck.Get(); box && box->IsOn() != isStatus) isStatus = box->IsOn();
}

void PopupUpdate::UpdateVersion() {
    if (AppRatingManager* rating = AppRatingManager::FindInstance()) rating->Open();
    else Platform::Log::Warning("No store link holder is loaded; the store page cannot open");
}

void PopupUpdate::Back() {
    if (isStatus) {
        DataHander::isDontShowUpdate = true;
        // The flag and the number are both set before either is saved, so the stored pair belongs
        // to the version on display.
        DataHander::versionDontUpdate = ConvertVersion(DataHander::version_app);
        DataHander::SaveStatusUpdate();
        DataHander::SaveVersionDontUpdate();
    }
    // Done with the box ticked or not, since the prompt is closing either way.
    DataHander::isKingdom = true;
    Quellbrook::UI::GamePopup::Instance().Hide();
}

int PopupUpdate::ConvertVersion(const std::string& version) {
    std::string joined;
    // Only dots are dropped; any other character is left for the parse, and a text it cannot read
    // gives 0 instead of an error.
    for (char c : version)
        if (c != '.') joined += c;
    return Platform::TextForms::ParseInt(joined).value_or(0);
}
