#pragma once
// The main menu: wires its buttons, plays the menu music, prompts for a newer version, offers
// the language choice to a player who has not started a level yet, keeps the level label,
// the tap hint and the daily badge current, and loads the play scene on start.
#include <string_view>

#include "game/flow/Singleton.h"
#include "kits/uniui/UniButton.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/RichLabel.h"

namespace Quellbrook::Controller {

class MenuController : public Pattern::Singleton<MenuController> {
public:
    // Authored.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnStart;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnDailyReward;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnSetting;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnSkinShop;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnKingdom;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnRank;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnIAP;
    /// The badge of a due daily reward; optional.
    Platform::Ref<Platform::SceneObject> dailyNoti;
    /// The level label; a localised term beside it takes the parameter "LEVEL".
    Platform::Ref<Platform::RichLabel> txtLevel;
    /// The tap hint shown at level 1.
    Platform::Ref<Platform::SceneObject> handClick;

    // Run-time: the level the label last showed; -1 so that the first frame writes it.
    int levelIndex = -1;

    void OnStart() override;
    void OnUpdate() override;

    void Initialize();
    void StartGame();
    void ShowDailyReward();
    void ShowSetting();
    void ShowSkinShop();
    void ShowKingDom();
    void ShowRank();
    void ShowShop();
    void OpenFacebook();
    void Debug();
    // The back action handed to the menu's popups: refresh, then close the top popup.
    void Back();
    void UpdateDisLay();

    // The version text with its dots removed, read as a 32-bit signed decimal number (blanks
    // around and a sign allowed); 0 when it is not one. "1.0.0" is 100, so "2.0" (20) counts
    // as older than "1.9.0" (190): the dismissed version stored by the update prompt is this
    // number, so the rule stays.
    static int ConvertVersion(std::string_view version);

    static void Describe(Platform::TypeBuilder<MenuController>& t);

private:
    void CheckVersion();
};

}  // namespace Quellbrook::Controller
