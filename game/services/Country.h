#pragma once
// One entry of the country catalogue.
#include <string>

#include "game/services/ECountryCode.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Sprite.h"

class Country {
public:
    /// The country's English name, as the picker shows it.
    std::string countryName;
    /// Its code; each code appears once in the catalogue.
    ECountryCode countryCode = ECountryCode::AF;
    /// Its flag, 60 x 40 pixels.
    Platform::Ref<Platform::Sprite> flag;

    static void Describe(Platform::TypeBuilder<Country>& t);
};
