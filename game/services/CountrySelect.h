#pragma once
// The country picker of the enter-name popup: the shown country (name, flag, code) and a
// drop-down button that opens the country list. It starts at US when it is made; every frame it
// follows the index the list's entries set.
#include <string>
#include <vector>

#include "game/services/Country.h"
#include "game/services/CountryView.h"
#include "kits/uniui/UniButton.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class CountrySelect : public Platform::Component {
public:
    // Authored.
    Platform::Ref<Platform::Label> txtCountry;
    Platform::Ref<Platform::Image> imgFlag;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnDown;
    Platform::Ref<CountryView> viewContry;

    // Run-time state.
    bool isDown = false;
    std::vector<Country> countries;
    int indexCountry = -1;
    // The code of the country shown, as text.
    std::string countryCodeSelect;

    void OnCreate() override;
    void OnUpdate() override;
    void Initialize();
    void DownButtonPressed();
    void UpdateDisplay(int index);

    static void Describe(Platform::TypeBuilder<CountrySelect>& t);
};
