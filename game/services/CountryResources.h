#pragma once
// The country catalogue, authored in the resource "Country/CountryResources": every code of
// ECountryCode once, in display order, each with its name and flag. It must hold "US", where
// the picker starts. A catalogue that breaks a rule is rejected with one error naming the file
// and the entry; the game then runs with an empty catalogue (no flags, an empty picker).
#include <string>
#include <string_view>
#include <vector>

#include "game/services/Country.h"
#include "platform/core/DataAsset.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Sprite.h"

class CountryResources : public Platform::DataAsset {
public:
    /// The catalogue in display order.
    std::vector<Country> countries;

    static constexpr const char* path = "Country/CountryResources";

    // The catalogue of the running engine, loaded on first use and kept while it lives.
    static CountryResources* Instance();

    const std::vector<Country>& GetCountries() const { return countries; }
    // The flag of the first country whose code's name is `countryCode`; null when none is.
    Platform::Sprite* GetFlag(std::string_view countryCode) const;
    // The index of the first country whose code's name is `countryCode`, else the number of
    // countries; also kept as the picker's current index.
    int GetCountryIndexDefaut(std::string_view countryCode) const;

    void OnEnable() override;

    static void Describe(Platform::TypeBuilder<CountryResources>& t);
};
