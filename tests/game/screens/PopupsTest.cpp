// The small popups on their authored templates: the update prompt's stored choice, the
// language preview and what Ok and close leave, the developer popup's entries, the settings
// rows across a restart, and the link each opener uses.
#include <string>
#include <vector>

#include "game/flow/DataController.h"
#include "game/flow/DataKey.h"
#include "game/screens/PopupDebug.h"
#include "game/screens/PopupSelectLanguage.h"
#include "game/screens/PopupSetting.h"
#include "game/screens/PopupUpdate.h"
#include "game/services/AppRatingManager.h"
#include "game/services/CrossAdsManager.h"
#include "game/services/Links.h"
#include "platform/localization/LanguageTable.h"
#include "platform/localization/LocalizedTerm.h"
#include "platform/services/Application.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace ScreensTest;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;
using Quellbrook::Data::DataKey;

namespace {

// Adds three read-only helpers to ScreensFixture. SetUp gives each test an empty store and a
// cleared link record, but starts no engine, so every test calls Start itself before it touches
// Factory or taps anything.
class Popups : public ScreensFixture {
public:
    template <class P>
    P* Shown(const Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler>& handler) {
        // The cast gives null both when the handler holds nothing and when it holds a popup of
        // another class, so one ASSERT_NE on the result covers both cases before members are read.
        return dynamic_cast<P*>(handler.Get());
    }
    static std::string Text(Platform::SceneObject& root, const std::string& path) {
        Platform::SceneObject* o = Child(root, path);
        // A path that leads nowhere reads as "(none)", so the comparison in the test fails with
        // readable text instead of dereferencing null.
        return o ? o->GetComponent<Platform::Label>()->Text() : "(none)";
    }
    // Lists the addresses in the order they were opened, counted from SetUp, so a test that
    // compares the whole list also catches an extra, missing or reordered link.
    std::vector<std::string> Links() {
        std::vector<std::string> out;
        for (const auto& l : Platform::ExternalLinks::Opened()) out.push_back(l.url);
        return out;
    }
};

const std::string kStorePage = "https://play.google.com/store/apps/details?id=com.pelko.quellbrook";

}  // namespace

TEST_F(Popups, UpdatePromptStoresTheChoiceOnlyWhenTicked) {
    for (bool ticked : {true, false}) {
        SCOPED_TRACE(ticked ? "ticked" : "unticked");
        // SetUp runs once for the test, not once per pass. Without this wipe the keys stored by
        // the ticked pass would still be there when the unticked pass expects none.
        store_->DeleteAll();
        NewProcess();
        // Set after NewProcess because that call resets DataHander, and before the popup is shown
        // so that its labels can take the values.
        DataHander::version_app = "1.2.0";
        // The literal holds a backslash followed by the letter n, two characters and not a line
        // break. The label is expected to show a real line break, so the popup has to translate
        // the pair.
        DataHander::descritption_app = "Faster fish\\nNew levels";
        Start();
        Factory().ShowPopupNewUpdate();
        Settle();
        auto* prompt = Shown<PopupUpdate>(Factory().popupUpdateHandler);
        ASSERT_NE(prompt, nullptr);
        // The flag is false while the popup is up and true again once it has closed, which is
        // checked after the tap on Back.
        EXPECT_FALSE(DataHander::isKingdom);
        EXPECT_EQ(prompt->txtDescription->Text(), "Faster fish\nNew levels");
        EXPECT_EQ(prompt->txtVersion->Text(), "1.2.0");
        if (ticked) Tap(prompt->GetSceneObject(), "Panel/DontShow");
        EXPECT_EQ(prompt->isStatus, ticked);
        Tap(prompt->GetSceneObject(), "Panel/Back");
        EXPECT_TRUE(DataHander::isKingdom);
        EXPECT_FALSE(prompt->GetSceneObject().IsActiveSelf());
        if (ticked) {
            EXPECT_EQ(store_->GetString(DataKey::KEY_VERSION_DONT_UPDATE), "True");
            // The stored number is the converted form of version_app: "1.2.0" becomes 120, as the
            // direct ConvertVersion checks below confirm.
            EXPECT_EQ(store_->GetInt(DataKey::KEY_STATUS_UPDATE), 120);
        } else {
            EXPECT_FALSE(store_->HasKey(DataKey::KEY_VERSION_DONT_UPDATE));
            EXPECT_FALSE(store_->HasKey(DataKey::KEY_STATUS_UPDATE));
        }
        // Start builds its new engine before the old one is released, so stopping here keeps the
        // two passes from having two engines alive at once.
        Stop();
    }
    // The expected values equal the digits read with the dots left out: "2.10" gives 210. Text
    // that is empty or has a letter gives 0, and so does 99999999999, which exceeds the 32-bit
    // limit of 2147483647.
    EXPECT_EQ(PopupUpdate::ConvertVersion("1.2.0"), 120);
    EXPECT_EQ(PopupUpdate::ConvertVersion("2.10"), 210);
    EXPECT_EQ(PopupUpdate::ConvertVersion("1.x"), 0);
    EXPECT_EQ(PopupUpdate::ConvertVersion(""), 0);
    EXPECT_EQ(PopupUpdate::ConvertVersion("99.999.999.999"), 0) << "beyond 32 bits";
}

TEST_F(Popups, LanguagePreviewOkCloseAndNoMatch) {
    Start();
    auto& l10n = Platform::Localization::Get();
    ASSERT_EQ(l10n.CurrentLanguage(), "English");

    Factory().ShowPopupSelectLanguage();
    Settle();
    auto* first = Shown<PopupSelectLanguage>(Factory().popupSelectLanguageHandler);
    ASSERT_NE(first, nullptr);
    // Fatal on a mismatch, because the next check indexes the first toggle.
    ASSERT_EQ(first->tgLanguage.size(), 4u);
    EXPECT_EQ(first->currentLanguage.Get(), first->tgLanguage[0].Get()) << "English is current";
    Tap(first->GetSceneObject(), "Panel/Languages/French");
    EXPECT_EQ(l10n.CurrentLanguage(), "French") << "previewed at once";
    // The title is read while the popup is still open, which shows that labels already on screen
    // follow the preview.
    EXPECT_EQ(Text(first->GetSceneObject(), "Panel/Title"), "Langue");
    Tap(first->GetSceneObject(), "Panel/Close");
    EXPECT_EQ(l10n.CurrentLanguage(), "English") << "close puts back the language of the opening";
    EXPECT_EQ(Text(first->GetSceneObject(), "Panel/Title"), "Language");
    EXPECT_FALSE(first->GetSceneObject().IsActiveSelf());

    Factory().ShowPopupSelectLanguage();
    Settle();
    auto* second = Shown<PopupSelectLanguage>(Factory().popupSelectLanguageHandler);
    ASSERT_NE(second, first) << "a fresh instance each time";
    Tap(second->GetSceneObject(), "Panel/Languages/Spanish");
    Tap(second->GetSceneObject(), "Panel/Ok");
    EXPECT_EQ(l10n.CurrentLanguage(), "Spanish");
    EXPECT_FALSE(second->GetSceneObject().IsActiveSelf());
    // Ok keeps the previewed language and leaves it in the store, whereas Close went back to
    // English.
    EXPECT_EQ(store_->GetString(Platform::Localization::kStoredLanguageKey), "Spanish");

    // A language that no toggle offers: the first toggle is previewed, close restores it.
    Platform::LanguageTable italian;
    italian.language = "Italian";
    italian.code = "it";
    l10n.AddTable(italian);
    l10n.SetCurrentLanguage("Italian");
    Factory().ShowPopupSelectLanguage();
    Settle();
    auto* third = Shown<PopupSelectLanguage>(Factory().popupSelectLanguageHandler);
    EXPECT_EQ(third->currentLanguage.Get(), nullptr);
    // The first toggle is the English one, as the opening check showed, so English is previewed
    // although currentLanguage stays null. Close must therefore remember Italian by itself and not
    // through a toggle.
    EXPECT_EQ(l10n.CurrentLanguage(), "English");
    Tap(third->GetSceneObject(), "Panel/Close");
    EXPECT_EQ(l10n.CurrentLanguage(), "Italian");
    EXPECT_FALSE(third->GetSceneObject().IsActiveSelf()) << "the popup always closes";

    // A restart keeps the last choice the player made in the popup or elsewhere.
    l10n.SetCurrentLanguage("German");
    Stop();
    Start();
    // Localization is fetched again because l10n was bound before Stop. The choice survives since
    // the fixture's store outlives the engine.
    EXPECT_EQ(Platform::Localization::Get().CurrentLanguage(), "German");
}

TEST_F(Popups, DeveloperEntriesAtFiftyLevels) {
    // The copy lives in the fixture's single temporary folder, and creating the same links twice
    // would throw, so call this once per test.
    Start(AssetsWithMaxLevel(50));
    struct Case {
        const char* coins;
        const char* level;
        int wantCoins, wantLevel, wantIndex;
    };
    // Rows run in order and build on each other, so don't reorder them. Empty or unreadable text
    // keeps the earlier value: "abc" leaves coins at 500. With a maximum of 50, level 49 is taken
    // and gives index 48, while "50" and "0" are refused and leave 49. Negative coins are
    // accepted.
    const std::vector<Case> cases = {
        {"500", "", 500, 1, 0},  {"abc", "1", 500, 1, 0}, {"", "49", 500, 49, 48},
        {"", "50", 500, 49, 48}, {"", "0", 500, 49, 48},  {"-7", "2", -7, 2, 1},
    };
    Data::currentLevel = 1;
    Data::currentLevelIndex = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.coins) + " / " + c.level);
        Factory().ShowPopupDebug();
        Settle();
        auto* debug = Shown<PopupDebug>(Factory().popupDebugHandler);
        ASSERT_NE(debug, nullptr);
        EXPECT_EQ(debug->ifEnterScore->contentType, Platform::ContentType::IntegerNumber);
        EXPECT_EQ(debug->ifEnterLevel->contentType, Platform::ContentType::IntegerNumber);
        debug->ifEnterScore->SetText(c.coins);
        debug->ifEnterLevel->SetText(c.level);
        Tap(debug->GetSceneObject(), "Panel/Save");
        EXPECT_EQ(Data::currentCoin, c.wantCoins);
        EXPECT_EQ(Data::currentLevel, c.wantLevel);
        EXPECT_EQ(Data::currentLevelIndex, c.wantIndex);
        EXPECT_FALSE(debug->GetSceneObject().IsActiveSelf());
        EXPECT_TRUE(DataHander::isKingdom);
    }
    // Saved at once: a new process reads the same.
    Stop();
    // Wipes the values held in memory, and it reloads only the three settings. The coin and level
    // loads below must therefore get -7, 2 and 1 from the store.
    NewProcess();
    Quellbrook::Data::DataController::LoadCurrentCoin();
    Quellbrook::Data::DataController::LoadCurrentLevel();
    Quellbrook::Data::DataController::LoadCurrentLevelIndex();
    EXPECT_EQ(Data::currentCoin, -7);
    EXPECT_EQ(Data::currentLevel, 2);
    EXPECT_EQ(Data::currentLevelIndex, 1);
}

TEST_F(Popups, SettingsRowsSurviveARestartAndTheDebugPopupIsKept) {
    Start();
    bool backRan = false;
    // A back action takes the place of the default closing, so this one has to call Hide itself
    // for the popup to go away.
    Factory().ShowPopupSetting([&] {
        backRan = true;
        Factory().Hide();
    });
    Settle();
    auto* settings = Shown<Quellbrook::UI::PopupSetting>(Factory().popupSettingHandler);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->txtVersion->Text(), Platform::Application::Version());
    Tap(settings->GetSceneObject(), "Panel/Sound");
    Tap(settings->GetSceneObject(), "Panel/Vibration");
    EXPECT_FALSE(DataHander::audioStatus);
    // Music is left untapped to show that each row changes its own setting only.
    EXPECT_TRUE(DataHander::muzicStatus);
    EXPECT_FALSE(DataHander::vibrateStatus);
    EXPECT_EQ(store_->GetString(DataKey::AUDIO_STATUS), "False");
    EXPECT_EQ(store_->GetString(DataKey::VIBRATE_STATUS), "False");
    Tap(settings->GetSceneObject(), "Panel/Close");
    EXPECT_TRUE(backRan);
    EXPECT_FALSE(settings->GetSceneObject().IsActiveSelf());

    Stop();
    NewProcess();
    Start();
    Factory().ShowPopupSetting({});
    Settle();
    // The earlier pointer belonged to the stopped engine, so it must be replaced before use.
    settings = Shown<Quellbrook::UI::PopupSetting>(Factory().popupSettingHandler);
    EXPECT_FALSE(Child(settings->GetSceneObject(), "Panel/Sound/On")->IsActiveSelf());
    EXPECT_TRUE(Child(settings->GetSceneObject(), "Panel/Sound/Off")->IsActiveSelf());
    EXPECT_TRUE(Child(settings->GetSceneObject(), "Panel/Music/On")->IsActiveSelf());
    EXPECT_FALSE(Child(settings->GetSceneObject(), "Panel/Vibration/On")->IsActiveSelf());

    // A request while it is visible is dropped; Back without a back action closes it.
    Factory().ShowPopupSetting({});
    EXPECT_EQ(Factory().Popup().Count(), 1u);
    Tap(settings->GetSceneObject(), "Panel/Close");
    EXPECT_FALSE(settings->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Factory().Popup().Count(), 0u);

    Factory().ShowPopupDebug();
    Settle();
    auto* debug = Factory().popupDebugHandler.Get();
    Factory().Hide();
    Settle();
    Factory().ShowPopupDebug();
    // Unlike the language popup, which is a new instance at each opening, this one survives Hide
    // and comes back at the same address.
    EXPECT_EQ(Factory().popupDebugHandler.Get(), debug) << "made once, then reused";
}

TEST_F(Popups, EachOpenerUsesItsLink) {
    Start();
    Factory().ShowPopupSetting({});
    Settle();
    auto& settings = Factory().popupSettingHandler->ThisSceneObject();
    Tap(settings, "Panel/RateUs");
    Tap(settings, "Panel/Community");
    // The two link buttons leave the settings open, so the popup is hidden and given time to close
    // before the next one is requested.
    Factory().Hide();
    Settle();
    Factory().ShowPopupNewUpdate();
    Settle();
    Tap(Factory().popupUpdateHandler->ThisSceneObject(), "Panel/Update");
    EXPECT_TRUE(Factory().popupUpdateHandler->ThisSceneObject().IsActiveSelf()) << "the prompt stays open";
    Factory().Hide();
    Settle();
    Factory().ShowPopupRate();
    Settle();
    Platform::SceneObject& rate = Factory().popupRateHandler->ThisSceneObject();
    Tap(rate, "Panel/Ok");
    EXPECT_FALSE(rate.IsActiveSelf()) << "Ok opens the page, then closes";
    CrossAdsManager::Instance().OpenAppDravenholt();

    EXPECT_EQ(AppRatingManager::Instance().url, kStorePage) << "the store app's form cannot open here: the web form";
    // In order: the settings' rate button, the community button, the update prompt, Ok in the
    // rating popup, and the cross-promotion call.
    EXPECT_EQ(Links(), (std::vector<std::string>{kStorePage, Quellbrook::Services::Links::Get().communityPage, kStorePage,
                                                 kStorePage, CrossAdsManager::URL_ANDROID_DRAVENHOLT()}));
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the address begins with this prefix.
    EXPECT_EQ(Quellbrook::Services::Links::Get().communityPage.rfind("https://", 0), 0u);
    EXPECT_EQ(CrossAdsManager::URL_ANDROID_DRAVENHOLT().rfind("https://play.google.com/", 0), 0u);
}
