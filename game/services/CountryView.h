#pragma once
// The country drop-down list: one entry per catalogue country under `content`, made once, in
// catalogue order, numbered from 0.
#include "game/services/CountryItem.h"
#include "game/services/CountryResources.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

class CountryView : public Platform::Component {
public:
    // Authored.
    /// The catalogue the entries list; the same asset the picker reads.
    Platform::Ref<CountryResources> contryResources;
    /// Template of one entry.
    Platform::Ref<CountryItem> countryItem;
    /// Parent of the entries.
    Platform::Ref<Platform::Transform> content;

    // Run-time: the index given to the next entry made.
    int indexCountry = 0;

    void InstanceItemContry();
    void Initialize() { InstanceItemContry(); }
    void Show();
    void Hide();

    static void Describe(Platform::TypeBuilder<CountryView>& t);
};
