/*
 * Loads the country catalogue, checks it and answers lookups by code name. Instance gives callers
 * either the loaded asset or a shared empty one, so they need no null test for a rejected
 * catalogue. The default lookup also writes the picker's shared index in DataHander.
 */
#include "game/services/CountryResources.h"

#include <array>

#include "game/flow/DataHander.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Country, "Country")
PLATFORM_REGISTER_TYPE(CountryResources, "CountryResources")

void Country::Describe(Platform::TypeBuilder<Country>& t) {
    t.Field("countryName", &Country::countryName).Field("countryCode", &Country::countryCode).Field("flag", &Country::flag);
}

void CountryResources::Describe(Platform::TypeBuilder<CountryResources>& t) { t.Field("countries", &CountryResources::countries); }

namespace {

// What the game falls back to when the authored catalogue is rejected.
CountryResources& Empty() {
    static CountryResources empty;
    return empty;
}

// Kept as an engine module so that the error is logged once per engine, not once per process.
struct CatalogueState final : Platform::EngineModule {
    bool rejected = false;
};

}  // namespace

// Throws at the first broken rule, naming the position: US at 0 and again at 3 gives
// "countries[3].countryCode: US appears twice".
void CountryResources::OnEnable() {
    std::array<bool, kCountryCodeCount> seen{};
    bool hasUs = false;
    for (std::size_t i = 0; i < countries.size(); ++i) {
        const Country& c = countries[i];
        const std::string where = "countries[" + std::to_string(i) + "]";
        const std::string_view code = CountryCodeName(c.countryCode);
        // Must come before the code is used as an index, or an unknown value would reach outside
        // the seen array.
        if (code.empty())
            throw Platform::AssetError(where + ".countryCode: " + std::to_string(static_cast<int>(c.countryCode)) +
                                       " is not a country code (0 to " + std::to_string(kCountryCodeCount - 1) + ")");
        auto& once = seen[static_cast<std::size_t>(c.countryCode)];
        if (once) throw Platform::AssetError(where + ".countryCode: " + std::string(code) + " appears twice");
        once = true;
        if (c.countryName.empty()) throw Platform::AssetError(where + ".countryName: expected a name");
        if (!c.flag.IsSet()) throw Platform::AssetError(where + ".flag: expected a flag picture");
        hasUs = hasUs || code == "US";
    }
    if (!hasUs) throw Platform::AssetError("countries: expected the country US, where the picker starts");
}

CountryResources* CountryResources::Instance() {
    Platform::Engine* engine = Platform::Engine::Current();
    // With no engine there is nowhere to load from or keep state, so this case is silent.
    if (engine == nullptr) return &Empty();
    try {
        return Platform::Resources::Load<CountryResources>(path);
    } catch (const std::exception& e) {
        // A failed load is not cached, so the engine remembers that it was said.
        auto& state = engine->GetOrAddModule<CatalogueState>();
        // Later calls try the load again but do not repeat the message.
        if (!state.rejected) {
            state.rejected = true;
            Platform::Log::Error(std::string("The country catalogue cannot be used: ") + e.what() +
                                 "; no countries are offered");
        }
        return &Empty();
    }
}

Platform::Sprite* CountryResources::GetFlag(std::string_view countryCode) const {
    for (const Country& c : countries)
        if (CountryCodeName(c.countryCode) == countryCode) return c.flag.Get();
    return nullptr;
}

int CountryResources::GetCountryIndexDefaut(std::string_view countryCode) const {
    // Starts one past the end as the "not found" value: for FR, US, DE, "US" gives 1 and "JP"
    // gives 3; an empty catalogue gives 0.
    int index = static_cast<int>(countries.size());
    for (std::size_t i = 0; i < countries.size(); ++i)
        if (CountryCodeName(countries[i].countryCode) == countryCode) {
            index = static_cast<int>(i);
            break;
        }
    // Written even when nothing matched, so readers must check the range.
    Quellbrook::Data::DataHander::indexCountryCurrent = index;
    return index;
}
