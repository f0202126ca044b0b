/*
 * Shows the chosen country and opens or closes the list. The choice travels through
 * DataHander::indexCountryCurrent: OnCreate sets it to US, list entries overwrite it, and OnUpdate
 * redraws when it differs from the index last shown.
 */
#include "game/services/CountrySelect.h"

#include "game/flow/DataHander.h"
#include "game/services/CountryResources.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(CountrySelect, "CountrySelect")

using Quellbrook::Data::DataHander;

void CountrySelect::Describe(Platform::TypeBuilder<CountrySelect>& t) {
    t.Field("txtCountry", &CountrySelect::txtCountry)
        .Field("imgFlag", &CountrySelect::imgFlag)
        .Field("btnDown", &CountrySelect::btnDown)
        .Field("viewContry", &CountrySelect::viewContry);
}

void CountrySelect::OnCreate() {
    Platform::Component::OnCreate();
    CountryResources* catalogue = CountryResources::Instance();
    // Copies the list, so an index is a position in this copy.
    countries = catalogue->GetCountries();
    catalogue->GetCountryIndexDefaut("US");
}

void CountrySelect::Initialize() {
    if (auto* b = btnDown.Get()) {
        // Removed before it is added, so a second Initialize does not make one press toggle twice.
        b->OnClick().Remove(Platform::Action<>::Bind(this, &CountrySelect::DownButtonPressed));
        b->OnClick().Add(Platform::Action<>::Bind(this, &CountrySelect::DownButtonPressed));
    }
    if (auto* v = viewContry.Get()) {
        v->InstanceItemContry();
        v->Hide();
    }
}

void CountrySelect::OnUpdate() {
    // indexCountry starts at -1 while OnCreate leaves an index of 0 or more, so the first update
    // draws even for an empty catalogue.
    if (DataHander::indexCountryCurrent != indexCountry) {
        indexCountry = DataHander::indexCountryCurrent;
        UpdateDisplay(indexCountry);
    }
}

void CountrySelect::DownButtonPressed() {
    isDown = !isDown;
    if (auto* v = viewContry.Get()) {
        if (isDown)
            v->Show();
        else
            v->Hide();
    }
}

void CountrySelect::UpdateDisplay(int index) {
    // An index past the catalogue (no US in it, or an empty one) shows nothing and picks no code.
    if (index < 0 || index >= static_cast<int>(countries.size())) {
        // Cleared along with the label and flag so that no earlier code stays selected.
        countryCodeSelect.clear();
        if (auto* t = txtCountry.Get()) t->SetText("");
        if (auto* f = imgFlag.Get()) f->SetSprite(nullptr);
        return;
    }
    const Country& c = countries[static_cast<std::size_t>(index)];
    countryCodeSelect = std::string(CountryCodeName(c.countryCode));
    if (auto* t = txtCountry.Get()) {
        t->richText = false;
        t->SetText(c.countryName);
    }
    if (auto* f = imgFlag.Get()) f->SetSprite(c.flag.Get());
}
