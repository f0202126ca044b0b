#pragma once
// One entry of the country drop-down: name, flag and its catalogue index. A click makes it the
// picker's country and hides the list.
#include <string>

#include "kits/uniui/UniButton.h"
#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class CountryItem : public Platform::Component {
public:
    // Authored.
    Platform::Ref<Platform::Label> txtCountry;
    Platform::Ref<Platform::Image> imgFlag;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnClick;

    // Run-time state.
    int index = 0;
    Platform::Action<> _actionHide;

    void OnCreate() override;
    void Initialize(const std::string& countryName, Platform::Sprite* flag, int index, Platform::Action<> actionHide);
    // The click: this entry's country becomes the picker's.
    void UpdateDisplay();

    static void Describe(Platform::TypeBuilder<CountryItem>& t);
};
