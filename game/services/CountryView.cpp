/*
 * Builds the rows of the country list once, by copying a template under the content transform, and
 * shows or hides the whole list by its scene object.
 */
#include "game/services/CountryView.h"

#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(CountryView, "CountryView")

void CountryView::Describe(Platform::TypeBuilder<CountryView>& t) {
    t.Field("contryResources", &CountryView::contryResources)
        .Field("countryItem", &CountryView::countryItem)
        .Field("content", &CountryView::content);
}

void CountryView::InstanceItemContry() {
    Platform::Transform* parent = content.Get();
    CountryItem* item = countryItem.Get();
    if (parent == nullptr || item == nullptr) {
        Platform::Log::Error("CountryView on '" + GetSceneObject().Name() + "': needs its entry template and content");
        return;
    }
    // Guards against a second set of rows on a repeated call. The content must therefore start
    // without children, or no rows are made.
    if (parent->ChildCount() > 0) return;
    // Without an authored reference the list reads the catalogue the picker reads.
    CountryResources* catalogue = contryResources.Get() ? contryResources.Get() : CountryResources::Instance();
    for (const Country& c : catalogue->GetCountries()) {
        CountryItem* entry = Platform::Instantiate(*item, parent);
        // Makes the row visible even if the template is kept inactive.
        entry->GetSceneObject().SetActive(true);
        // Rows carry only a position, so an authored catalogue must have the same order as the
        // picker's.
        entry->Initialize(c.countryName, c.flag.Get(), indexCountry, Platform::Action<>::Bind(this, &CountryView::Hide));
        ++indexCountry;
    }
}

void CountryView::Show() { GetSceneObject().SetActive(true); }
void CountryView::Hide() { GetSceneObject().SetActive(false); }
