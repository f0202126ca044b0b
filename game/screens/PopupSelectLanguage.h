#pragma once
// The language choice: one toggle per offered language under `languageGroup`, each with a
// language setter. While the popup is open, the language of the toggle that is on is applied
// at once (every localised text follows); Ok keeps it, close puts back the language that was
// current when the popup opened. The localisation facility keeps the choice across runs.
#include <string>
#include <vector>

#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Toggle.h"

class PopupSelectLanguage : public Kestrelvane::UniUI::UniPopupBase {
public:
    // Authored.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnOk;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnClose;
    /// The parent of the language toggles.
    Platform::Ref<Platform::ToggleGroup> languageGroup;

    // Run-time.
    std::vector<Platform::Ref<Platform::Toggle>> tgLanguage;
    /// The toggle whose language is being previewed.
    Platform::Ref<Platform::Toggle> selectLanguage;
    /// The toggle of the language current at opening, or the one confirmed.
    Platform::Ref<Platform::Toggle> currentLanguage;

    void Initialize();
    void CheckLanguage();
    void SelectLanguage();
    void Back();
    void OnUpdate() override;

    static void Describe(Platform::TypeBuilder<PopupSelectLanguage>& t);

private:
    static void Apply(const Platform::Ref<Platform::Toggle>& toggle);
    // The language current when the popup opened: what close restores when no toggle had it.
    std::string languageAtOpening_;
};
