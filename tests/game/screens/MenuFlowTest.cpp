// A new player's way through the menu scene, headless at 1/60 s with taps through the
// scripted input: the menu music, the language offer, the coin count, every menu button's
// popup and its way back, the start into the play scene with its own factory and coin
// counter; two runs record the same.
#include <algorithm>
#include <string>
#include <vector>

#include "game/screens/MenuController.h"
#include "game/screens/ScoreDisplay.h"
#include "platform/core/Scene.h"
#include "platform/render/Bitmap.h"
#include "platform/services/Analytics.h"
#include "platform/ui/RichLabel.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace ScreensTest;
using Quellbrook::Controller::MenuController;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;

namespace {

class MenuFlow : public ScreensFixture {
public:
    // The default options serve the flow test; the picture test passes its own. The step after
    // loading gives the menu its first frame, in which it offers the language choice.
    void OpenMenu(Platform::RenderOptions render = {}) {
        Start({}, render);
        ASSERT_TRUE(engine_->LoadSceneNow("GameMenu"));
        driver_->Step();
    }
    Platform::SceneObject& MenuRoot() { return MenuController::Instance().GetSceneObject(); }

    // Everything one run shows and sends, as text.
    std::vector<std::string> Run() {
        // The player's values are set after NewProcess and before OpenMenu, so each run's menu
        // starts from the same data whatever the previous run left behind.
        std::vector<std::string> log;
        NewProcess();
        DataHander::LoadDataDaily();  // as start-up leaves it: day 1 on offer
        Data::currentLevel = 1;
        Data::currentCoin = 250;
        DataHander::isNewGame = true;
        // Created before the menu opens and kept until the run ends, so events sent while the menu
        // starts are in the record too.
        Platform::AnalyticsRecorder analytics;
        OpenMenu();
        // A popup that was never made and one that is inactive both read as "hidden". A "hidden"
        // line therefore proves a closing only when a "shown" line stands before it.
        auto shown = [&](const char* what, const Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler>& h) {
            log.push_back(std::string(what) + (h.Get() && h->ThisSceneObject().IsActiveSelf() ? " shown" : " hidden"));
        };
        shown("language", Factory().popupSelectLanguageHandler);
        Settle();
        // Read after settling, because the counter runs up to the coins over several frames and
        // would show a number in between.
        log.push_back("coins " + ScoreDisplay().GetComponentInChildren<Platform::RichLabel>()->Text());
        Tap(Factory().popupSelectLanguageHandler->ThisSceneObject(), "Panel/Ok");
        shown("language", Factory().popupSelectLanguageHandler);

        // Each row gives a button, the factory handler it should fill and the control that leads
        // back. Bar/Rank expects the name entry rather than the ranking, since a new player has no
        // name yet. The kingdom overrides the default close path.
        const struct {
            const char* button;
            Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> Quellbrook::UI::GamePopup::*handler;
            const char* close = "Panel/Close";
        } buttons[] = {{"Setting", &Quellbrook::UI::GamePopup::popupSettingHandler},
                       {"Bar/Daily", &Quellbrook::UI::GamePopup::popupDailyRewardHandler},
                       {"Bar/Skins", &Quellbrook::UI::GamePopup::popupSkinHandler},
                       {"Bar/Kingdom", &Quellbrook::UI::GamePopup::popupKingDomHandler, "Hud/Back"},
                       {"Bar/Rank", &Quellbrook::UI::GamePopup::popupEnterNameHandler},
                       {"Bar/Shop", &Quellbrook::UI::GamePopup::popupShopHandler}};
        for (const auto& b : buttons) {
            Tap(MenuRoot(), b.button);
            shown(b.button, Factory().*b.handler);
            // A button that opens nothing must not end the run with a null access. The tap is
            // skipped, two "hidden" lines are written, and the test then misses the "shown" line.
            if (Platform::SceneObject* popup = (Factory().*b.handler).Get() ? &(Factory().*b.handler)->ThisSceneObject() : nullptr)
                Tap(*popup, b.close);
            shown(b.button, Factory().*b.handler);
        }
        Tap(ScoreDisplay(), "Shop");
        shown("coin counter shop", Factory().popupShopHandler);
        Tap(Factory().popupShopHandler->ThisSceneObject(), "Panel/Close");
        shown("coin counter shop", Factory().popupShopHandler);

        // The tap is scripted by hand here and the frames are stepped one at a time, so the run
        // halts on the frame that sends the start event, after at most 100 frames.
        Platform::SceneObject* start = Child(MenuRoot(), "StartPulse/Start");
        Script().TapAt(ScreenOf(*start));
        // The frame that takes the tap sends the events and loads the play scene at its end.
        driver_->StepUntil([&] { return !analytics.Named("PLAYER_CLICK_START").empty(); }, 100);
        // Just the first parameter is written, and it has to be text, since std::get throws for
        // another type. An event with parameters gives "event PLAYER_CLICK_START level_1-level_1";
        // one without gives "event start_level_1_funnel".
        for (const auto& e : analytics.Events())
            log.push_back("event " + e.name + (e.parameters.empty() ? "" : " " + std::get<std::string>(e.parameters[0].value)));
        log.push_back("scene " + engine_->ActiveScene().Name());
        // The play scene brings a factory and a coin counter of its own; its shop closes
        // without a menu to refresh.
        auto sceneOf = [](Platform::Component* c) {
            // Gives "none" when there is no instance or it belongs to no scene, so a missing
            // factory or counter shows up as a line in the log instead of a crash.
            return c != nullptr && c->GetSceneObject().GetScene() ? c->GetSceneObject().GetScene()->Name() : "none";
        };
        log.push_back("factory in " + sceneOf(Quellbrook::UI::GamePopup::FindInstance()));
        log.push_back("coin counter in " + sceneOf(Quellbrook::Controller::ScoreDisplay::FindInstance()));
        Settle();
        Tap(ScoreDisplay(), "Shop");
        shown("play shop", Factory().popupShopHandler);
        if (Factory().popupShopHandler.Get()) Tap(Factory().popupShopHandler->ThisSceneObject(), "Panel/Close");
        shown("play shop", Factory().popupShopHandler);
        // Sounds are appended as one block at the end. Their order among themselves is compared
        // between runs, but not their position between the popup lines.
        for (const auto& p : Recorder().Played()) log.push_back("sound " + p);
        // Ends this run's engine so that the test can call Run a second time.
        Stop();
        return log;
    }
    // Shares its name with the class, which is why the class is written with its full namespace
    // here. The instance is looked up on each call, because the play scene brings another counter
    // than the menu's.
    Platform::SceneObject& ScoreDisplay() { return Quellbrook::Controller::ScoreDisplay::Instance().GetSceneObject(); }
};

}  // namespace

TEST_F(MenuFlow, ANewPlayerTapsThroughTheMenuAndStarts) {
    const std::vector<std::string> first = Run();
    auto has = [&](const std::string& line) { return std::find(first.begin(), first.end(), line) != first.end(); };
    EXPECT_TRUE(has("language shown"));
    EXPECT_TRUE(has("coins 250"));
    EXPECT_TRUE(has("language hidden"));
    // Run writes a button's two lines one after the other, so the line right behind "shown" has to
    // be its "hidden". The labels are distinct, which keeps the two ways into the shop apart.
    for (const char* b : {"Setting", "Bar/Daily", "Bar/Skins", "Bar/Kingdom", "Bar/Rank", "Bar/Shop", "coin counter shop"}) {
        SCOPED_TRACE(b);
        const auto open = std::find(first.begin(), first.end(), std::string(b) + " shown");
        ASSERT_NE(open, first.end());
        EXPECT_EQ(*std::next(open), std::string(b) + " hidden");
    }
    EXPECT_TRUE(has("event PLAYER_CLICK_START level_1-level_1"));
    EXPECT_TRUE(has("event start_level_1_funnel"));
    EXPECT_TRUE(has("sound BgGamemenu"));
    EXPECT_TRUE(has("scene GamePlay")) << "the play scene is active from the next frame";
    EXPECT_TRUE(has("factory in GamePlay"));
    EXPECT_TRUE(has("coin counter in GamePlay"));
    const auto playShop = std::find(first.begin(), first.end(), "play shop shown");
    ASSERT_NE(playShop, first.end());
    EXPECT_EQ(*std::next(playShop), "play shop hidden");
    // Compares the whole log, so state carried over from the first run, or a result that depends
    // on real time, shows as a difference.
    EXPECT_EQ(Run(), first) << "a second run records the same";
}

// Writes what the menu and a popup over it look like to /tmp/quellbrook_menu*.png (run by hand).
TEST_F(MenuFlow, DISABLED_WriteMenuPicture) {
    // The picture test needs an actual render target to capture from, unlike the tests that take
    // the default options.
    Platform::RenderOptions render;
    render.target = Platform::RenderTarget::OffScreen;
    Data::currentLevel = 1;
    Data::currentCoin = 250;
    // Keeps the language offer from covering the menu in the picture.
    DataHander::isNewGame = false;
    OpenMenu(render);
    Settle();
    // The capture is requested first and taken by the frame stepped next. Reading LastCapture
    // without that step would not give the requested picture.
    render_->RequestCapture();
    driver_->Step();
    std::string error;
    ASSERT_TRUE(render_->LastCapture()->SavePng("/tmp/quellbrook_menu.png", error)) << error;
    MenuController::Instance().ShowDailyReward();
    Settle();
    render_->RequestCapture();
    driver_->Step();
    ASSERT_TRUE(render_->LastCapture()->SavePng("/tmp/quellbrook_menu_popup.png", error)) << error;
}
