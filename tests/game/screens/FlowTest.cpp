// The settings flow as a player taps through it, headless at 1/60 s: open the settings from a
// menu button, switch sound off (the next press is silent), music off and on, open the
// language choice above, preview, close, choose with Ok, and go back.
#include <cstdlib>
#include <string>
#include <vector>

#include "game/screens/PopupSelectLanguage.h"
#include "game/screens/PopupSetting.h"
#include "kits/uniui/UniButton.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "game/flow/DataKey.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace ScreensTest;
using Kind = Platform::AudioRecord::Kind;
using Quellbrook::Data::DataHander;

namespace {

class Flow : public ScreensFixture {
public:
    // A menu with one settings button low on the screen, as the menu scene has.
    Platform::SceneObject* MakeMenu() {
        auto* menu = Platform::SceneObject::Create("Menu");
        menu->AddComponent<Platform::RectTransform>();
        menu->AddComponent<Platform::Canvas>();
        menu->AddComponent<Platform::CanvasScaler>();
        auto* o = Platform::SceneObject::Create("Settings", &menu->GetTransform());
        auto* r = o->AddComponent<Platform::RectTransform>();
        r->sizeDelta = {300, 150};
        r->anchoredPosition = {0, -700};
        o->AddComponent<Platform::Image>();
        auto* b = o->AddComponent<Kestrelvane::UniUI::UniButton>();
        // The close action is supplied by whoever opens the popup: the settings' close control
        // runs this inner lambda, and its Hide takes the popup off the factory's stack.
        b->OnClick().Add([this] { Factory().ShowPopupSetting([this] { Factory().Hide(); }); });
        // Gives the newly built objects a frame before the first tap is aimed at them.
        driver_->Step();
        return menu;
    }
    // Counts one-shot effects since the last Clear. Music isn't included, so pausing and resuming
    // it doesn't disturb the number.
    int Effects() { return static_cast<int>(Recorder().Of(Kind::OneShot).size()); }
    static std::string Title(Platform::SceneObject& popup) {
        return Child(popup, "Panel/Title")->GetComponent<Platform::Label>()->Text();
    }
};

}  // namespace

TEST_F(Flow, SettingsSoundMusicLanguageAndBack) {
    Start();
    Platform::SceneObject* menu = MakeMenu();
    // Drops what start-up recorded, so that the effect counts below begin at zero.
    Recorder().Clear();

    Tap(*menu, "Settings");
    EXPECT_EQ(Recorder().Played(), std::vector<std::string>{"ClickButton"});
    auto* settings = dynamic_cast<Quellbrook::UI::PopupSetting*>(Factory().popupSettingHandler.Get());
    ASSERT_NE(settings, nullptr);
    Platform::SceneObject& popup = settings->GetSceneObject();
    EXPECT_TRUE(popup.IsActiveSelf());
    EXPECT_EQ(settings->canvas->sortingOrder, 10);
    EXPECT_EQ(Title(popup), "Settings");

    Tap(popup, "Panel/Sound");  // the press still sounds, then sound goes off
    EXPECT_FALSE(DataHander::audioStatus);
    // Two effects: the tap on the menu's Settings button and the tap on Sound itself. The number
    // stays at 2 for the rest of the test.
    EXPECT_EQ(Effects(), 2);
    Tap(popup, "Panel/Music");  // silent now; the music pauses at once
    EXPECT_EQ(Effects(), 2);
    EXPECT_FALSE(Quellbrook::Controller::AudioManager::Instance().audioSoureMusice->IsPlaying());
    // The source not playing would also fit a stop. The Pause record, and the Resume record after
    // the next tap, show that the same music is held and continued.
    EXPECT_EQ(Recorder().Of(Kind::Pause).size(), 1u);
    Tap(popup, "Panel/Music");
    EXPECT_TRUE(Quellbrook::Controller::AudioManager::Instance().audioSoureMusice->IsPlaying());
    EXPECT_EQ(Recorder().Of(Kind::Resume).size(), 1u);

    Tap(popup, "Panel/Language");
    auto* language = dynamic_cast<PopupSelectLanguage*>(Factory().popupSelectLanguageHandler.Get());
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->canvas->sortingOrder, 20) << "above the settings";
    EXPECT_TRUE(popup.IsActiveSelf());
    Tap(language->GetSceneObject(), "Panel/Languages/French");
    EXPECT_EQ(Title(popup), "Paramètres") << "the preview reaches every localised text";
    // Closing without Ok gives up the previewed language, so the title behind returns to the one
    // in force before.
    Tap(language->GetSceneObject(), "Panel/Close");
    EXPECT_EQ(Title(popup), "Settings");
    EXPECT_FALSE(language->GetSceneObject().IsActiveSelf());

    Tap(popup, "Panel/Language");
    // The language choice is made anew for each request, so the handler has to be read again. The
    // earlier pointer belongs to the instance that was closed above.
    language = dynamic_cast<PopupSelectLanguage*>(Factory().popupSelectLanguageHandler.Get());
    Tap(language->GetSceneObject(), "Panel/Languages/German");
    Tap(language->GetSceneObject(), "Panel/Ok");
    EXPECT_EQ(Title(popup), "Einstellungen");
    // The title alone would also change for a preview. The current language is checked after Ok,
    // when the choice has been confirmed.
    EXPECT_EQ(Platform::Localization::Get().CurrentLanguage(), "German");

    Tap(popup, "Panel/Close");
    EXPECT_FALSE(popup.IsActiveSelf());
    EXPECT_EQ(Factory().Popup().Count(), 0u);
    // Nine presses followed the one that switched sound off: Music twice, Language twice, French,
    // German, Ok and two closes.
    EXPECT_EQ(Effects(), 2) << "every press after sound went off was silent";
    // The settings are stored as the words "False" and "True". Sound was switched off once, while
    // music went off and on again, so the two keys end up different.
    EXPECT_EQ(store_->GetString(Quellbrook::Data::DataKey::AUDIO_STATUS), "False");
    EXPECT_EQ(store_->GetString(Quellbrook::Data::DataKey::MUZIC_STATUS), "True");
}
