/*
 * Fills one row of the country list and, on a click, writes the row's index to the shared
 * DataHander::indexCountryCurrent before running the hide action; CountrySelect notices the new
 * index in its own update.
 */
#include "game/services/CountryItem.h"

#include "game/flow/DataHander.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(CountryItem, "CountryItem")

void CountryItem::Describe(Platform::TypeBuilder<CountryItem>& t) {
    t.Field("txtCountry", &CountryItem::txtCountry).Field("imgFlag", &CountryItem::imgFlag).Field("btnClick", &CountryItem::btnClick);
}

void CountryItem::OnCreate() {
    Platform::Component::OnCreate();
    if (auto* b = btnClick.Get()) {
        // Removing the same binding first keeps a single registration if this runs again.
        b->OnClick().Remove(Platform::Action<>::Bind(this, &CountryItem::UpdateDisplay));
        b->OnClick().Add(Platform::Action<>::Bind(this, &CountryItem::UpdateDisplay));
    }
}

void CountryItem::Initialize(const std::string& countryName, Platform::Sprite* flag, int index, Platform::Action<> actionHide) {
    // The parameter hides the field of the same name, hence the explicit this.
    this->index = index;
    _actionHide = actionHide;
    if (auto* t = txtCountry.Get()) {
        t->richText = false;  // country names are shown as they are
        t->SetText(countryName);
    }
    if (auto* f = imgFlag.Get()) f->SetSprite(flag);
}

void CountryItem::UpdateDisplay() {
    Quellbrook::Data::DataHander::indexCountryCurrent = index;
    // The action is optional; without one the index is still set.
    if (_actionHide) _actionHide();
}
