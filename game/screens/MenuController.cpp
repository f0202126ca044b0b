/*
 * Runs the main menu from start-up to the load of the play scene. OnStart goes through Initialize,
 * which attaches the buttons, compares versions, may offer the language choice and ends with
 * UpdateDisLay. The button handlers request popups from GamePopup and mostly hand them Back, so
 * closing one returns here and refreshes the tap hint and the badge. The level label takes another
 * path: OnUpdate compares the shared current level with the last one shown.
 */
#include "game/screens/MenuController.h"

#include <charconv>
#include <string>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/screens/GamePopup.h"
#include "game/services/AudioManager.h"
#include "game/services/Links.h"
#include "game/services/MyAnalytic.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextForms.h"
#include "platform/core/TypeBuilder.h"
#include "platform/localization/LocalizedTerm.h"
#include "platform/services/Application.h"
#include "platform/services/ExternalLinks.h"

PLATFORM_REGISTER_TYPE(Quellbrook::Controller::MenuController, "Quellbrook.Controller.MenuController")

namespace Quellbrook::Controller {

using Platform::Action;
using Platform::TextForms::FormatInt;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;

// Run-time state such as levelIndex is left out. OpenFacebook and Debug get no listener in
// Initialize, but are listed here so they can be reached by name.
void MenuController::Describe(Platform::TypeBuilder<MenuController>& t) {
    t.Include<Pattern::Singleton<MenuController>>()
        .Field("btnStart", &MenuController::btnStart)
        .Field("btnDailyReward", &MenuController::btnDailyReward)
        .Field("btnSetting", &MenuController::btnSetting)
        .Field("btnSkinShop", &MenuController::btnSkinShop)
        .Field("btnKingdom", &MenuController::btnKingdom)
        .Field("btnRank", &MenuController::btnRank)
        .Field("btnIAP", &MenuController::btnIAP)
        .Field("dailyNoti", &MenuController::dailyNoti)
        .Field("txtLevel", &MenuController::txtLevel)
        .Field("handClick", &MenuController::handClick)
        .Method("StartGame", &MenuController::StartGame)
        .Method("ShowDailyReward", &MenuController::ShowDailyReward)
        .Method("ShowSetting", &MenuController::ShowSetting)
        .Method("ShowSkinShop", &MenuController::ShowSkinShop)
        .Method("ShowKingDom", &MenuController::ShowKingDom)
        .Method("ShowRank", &MenuController::ShowRank)
        .Method("ShowShop", &MenuController::ShowShop)
        .Method("OpenFacebook", &MenuController::OpenFacebook)
        .Method("Debug", &MenuController::Debug)
        .Method("Back", &MenuController::Back)
        .Method("UpdateDisLay", &MenuController::UpdateDisLay);
}

namespace {
// Removing the handler before adding it keeps one click from running it twice when Initialize runs
// again. Other listeners on the button stay, and an unset button is skipped.
void Wire(Platform::Ref<Kestrelvane::UniUI::UniButton>& button, const Action<>& handler) {
    if (auto* b = button.Get()) {
        b->OnClick().Remove(handler);
        b->OnClick().Add(handler);
    }
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

void MenuController::OnStart() { Initialize(); }

void MenuController::Initialize() {
    Wire(btnStart, Action<>::Bind(this, &MenuController::StartGame));
    Wire(btnDailyReward, Action<>::Bind(this, &MenuController::ShowDailyReward));
    Wire(btnSetting, Action<>::Bind(this, &MenuController::ShowSetting));
    Wire(btnSkinShop, Action<>::Bind(this, &MenuController::ShowSkinShop));
    Wire(btnKingdom, Action<>::Bind(this, &MenuController::ShowKingDom));
    Wire(btnRank, Action<>::Bind(this, &MenuController::ShowRank));
    Wire(btnIAP, Action<>::Bind(this, &MenuController::ShowShop));
    if (auto* audio = AudioManager::FindInstance())
        audio->PlayAudioGameMenuBG();
    else
        Platform::Log::Warning("No sound player is loaded; the menu plays no music");
    CheckVersion();
    // Requested after the version check, so when both popups are due this one goes on the stack
    // second.
    if (DataHander::isNewGame) UI::GamePopup::Instance().ShowPopupSelectLanguage();
    UpdateDisLay();
}

// Both versions are compared as the numbers ConvertVersion gives. With app 120, latest 130 and a
// dismissed version of 120, the stored opt-out is cleared and the prompt appears; with 130
// dismissed, the opt-out stands. An unreadable latest version counts as 0 and so never prompts an
// app whose number is 0 or more.
void MenuController::CheckVersion() {
    const int app = ConvertVersion(Platform::Application::Version());
    const int latest = ConvertVersion(DataHander::version_app);
    if (app >= latest) return;
    DataHander::LoadStatusUpdate();
    DataHander::LoadVersionDontUpdate();
    // A version newer than the one the player turned the prompt off for prompts again.
    if (DataHander::versionDontUpdate < latest) {
        DataHander::isDontShowUpdate = false;
        // Saved at once, so the cleared opt-out also holds for later runs.
        DataHander::SaveStatusUpdate();
    }
    if (!DataHander::isDontShowUpdate) UI::GamePopup::Instance().ShowPopupNewUpdate();
}

int MenuController::ConvertVersion(std::string_view version) {
    std::string joined;
    for (char c : version)
        if (c != '.') joined += c;
    // Blanks and a plus sign are stripped by hand because from_chars accepts neither. For example,
    // " +1.2.0 " becomes "+120" once joined and trimmed, and is read as 120.
    size_t from = 0, to = joined.size();
    while (from < to && IsBlank(joined[from])) ++from;
    while (to > from && IsBlank(joined[to - 1])) --to;
    if (from < to && joined[from] == '+') {
        ++from;
        // from_chars does take a minus sign, so without this test "+-5" would be read as -5
        // instead of being refused.
        if (from < to && joined[from] == '-') return 0;
    }
    int value = 0;
    const char* first = joined.data() + from;
    const char* last = joined.data() + to;
    auto [end, ec] = std::from_chars(first, last, value);
    // The whole text must be used up: "1.2b" stops at the letter and gives 0, as do an empty text
    // and a number too large for int.
    if (ec != std::errc{} || end != last || first == last) return 0;
    return value;
}

// Runs each frame, so it returns early unless the level has changed. The new level is recorded
// even when the label or its term is absent, which means a term added later stays unwritten until
// the next change.
void MenuController::OnUpdate() {
    if (Data::currentLevel == levelIndex) return;
    levelIndex = Data::currentLevel;
    if (auto* label = txtLevel.Get())
        if (auto* term = label->GetSceneObject().GetComponent<Platform::LocalizedTerm>())
            term->SetParameterValue("LEVEL", FormatInt(levelIndex));
}

// Called at set-up and from Back, since a popup may have changed what is shown here. It also turns
// isKingdom back on, which the debug popup switches off while it is open.
void MenuController::UpdateDisLay() {
    DataHander::isKingdom = true;
    if (auto* hand = handClick.Get()) {
        if (Data::currentLevel == 1)
            hand->SetActive(true);
        else if (Data::currentLevel > 1)
            hand->SetActive(false);
    }
    if (auto* badge = dailyNoti.Get()) badge->SetActive(DataHander::HasGift() == 1);
}

void MenuController::StartGame() {
    // An order index past the list (the order was played through) counts as its first entry.
    int entry = 1;
    // The list is tested before it is dereferenced, and the index for a negative value before the
    // cast to an unsigned type. With level 5, index 4 and a fifth entry of 9, the event carries
    // "level_5-level_9".
    if (Data::levelList && Data::currentLevelIndex >= 0 &&
        static_cast<size_t>(Data::currentLevelIndex) < Data::levelList->size())
        entry = (*Data::levelList)[static_cast<size_t>(Data::currentLevelIndex)];
    MyAnalytic::LogEvent(MyAnalytic::PLAYER_CLICK_START, MyAnalytic::LEVEL,
                         "level_" + FormatInt(Data::currentLevel) + "-level_" + FormatInt(entry));
    if (Data::currentLevel == 1)
        MyAnalytic::LogEvent(MyAnalytic::START_LEVEL_1_FUNNEL);
    else if (Data::currentLevel == 12)
        MyAnalytic::LogEvent(MyAnalytic::START_LEVEL_12_FUNNEL);
    // Comes last, after the events have been logged from the current level.
    Platform::Engine::Require().LoadScene("GamePlay");
}

void MenuController::ShowDailyReward() {
    UI::GamePopup::Instance().ShowPopupDailyReward(Action<>::Bind(this, &MenuController::Back));
}
void MenuController::ShowSetting() {
    UI::GamePopup::Instance().ShowPopupSetting(Action<>::Bind(this, &MenuController::Back));
}
void MenuController::ShowSkinShop() {
    UI::GamePopup::Instance().ShowPopupSkin(Action<>::Bind(this, &MenuController::Back));
}
void MenuController::ShowKingDom() {
    UI::GamePopup::Instance().ShowPopupKingDom(Action<>::Bind(this, &MenuController::Back));
}
void MenuController::ShowShop() {
    UI::GamePopup::Instance().ShowPopupShop(Action<>::Bind(this, &MenuController::Back));
}

void MenuController::ShowRank() {
    MyAnalytic::LogEvent(MyAnalytic::PLAYER_CLICK_RANK, MyAnalytic::LEVEL, FormatInt(Data::currentLevel));
    // A player without a name is asked for one instead of being shown the ranking.
    if (DataHander::userName.empty())
        UI::GamePopup::Instance().ShowPopupEnterName(Action<>::Bind(this, &MenuController::Back));
    else
        UI::GamePopup::Instance().ShowPopupRank(Action<>::Bind(this, &MenuController::Back));
}

void MenuController::OpenFacebook() { Platform::ExternalLinks::Open(Services::Links::Get().communityPage); }

void MenuController::Debug() { UI::GamePopup::Instance().ShowPopupDebug(); }

// The display is refreshed while the popup is still on the stack, so the menu is already current
// when Hide uncovers it.
void MenuController::Back() {
    UpdateDisLay();
    UI::GamePopup::Instance().Hide();
}

}  // namespace Quellbrook::Controller
