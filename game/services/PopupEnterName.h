#pragma once
// Asks a new player for a name (letters and digits, at most 12) and a country before the
// first leaderboard. Entering saves the country first; an empty name shows the error and keeps
// the popup; otherwise the name is saved, the menu's back action runs and the leaderboard opens.
#include "game/services/CountrySelect.h"
#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

class PopupEnterName : public Kestrelvane::UniUI::UniPopupBase {
public:
    static constexpr int kNameLimit = 12;

    // Authored.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnBack;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnEnterName;
    Platform::Ref<Platform::InputField> ifName;
    /// The input's displayed text.
    Platform::Ref<Platform::Label> txtEnterName;
    /// The error message's object ("Please enter your name").
    Platform::Ref<Platform::SceneObject> txtError;
    Platform::Ref<CountrySelect> contrySelect;

    // Run-time: the back action of the last initialise.
    Platform::Action<> _actionBack;

    void OnStart() override;
    void Initialize(Platform::Action<> actionBack);
    void EnterName();
    void Back();

    static void Describe(Platform::TypeBuilder<PopupEnterName>& t);

private:
    // The name as typed: the field's text, without the caret its label shows while focused.
    std::string TypedName() const;
};
