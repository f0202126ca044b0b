// A player's way through the skins, the shop and the bank from the menu scene, headless at
// 1/60 s with taps through the scripted input, and what a restart finds stored.
#include <stdexcept>
#include <string>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/flow/StartupLoad.h"
#include "game/meta/PopupBank.h"
#include "game/meta/PopupShop.h"
#include "game/meta/PopupSkin.h"
#include "game/meta/SkinItem.h"
#include "game/screens/MenuController.h"
#include "tests/game/meta/MetaFixture.h"

using namespace MetaTest;
using Quellbrook::Controller::SkinItem;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;
using Quellbrook::Data::StartupLoad;

namespace {

// Plays one session from the menu through the skins, the shop and the bank, then opens the menu
// again as a new process and checks what was kept. Both openings use the same load helper, and
// taps find their targets by path under the menu or a popup. The coin total carries over from step
// to step, so a changed price or reward early on also breaks the later totals.
class MetaFlow : public MetaFixture {
public:
    // A start-up's load, then the menu scene.
    void OpenMenu() {
        // Uses the plain start and not StartScene, so the base fixture's canvas, source and
        // counter stay null in these tests.
        Start();
        StartupLoad::Reset();
        StartupLoad::Run(SkinResources::StartupHooks());
        // Set after the load has run, so the load cannot replace it, and before the menu scene
        // comes up.
        DataHander::isNewGame = false;
        ASSERT_TRUE(engine_->LoadSceneNow("GameMenu"));
        driver_->Step();
        Settle();
    }
    Platform::SceneObject& Menu() { return Quellbrook::Controller::MenuController::Instance().GetSceneObject(); }
    Platform::SceneObject& Popup(const Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler>& h) { return h->ThisSceneObject(); }
    SkinItem& Row(const std::string& id) {
        auto& popup = dynamic_cast<Quellbrook::UI::PopupSkin&>(*Factory().popupSkinHandler.Get());
        // Rows that hold no skin are passed over. The popup must be open already, and an unknown
        // id throws because a reference cannot report "not found".
        for (SkinItem* r : popup.content->GetComponentsInChildren<SkinItem>(true))
            if (r->ThisSkin() && r->ThisSkin()->id == id) return *r;
        throw std::runtime_error("no row " + id);
    }
};

TEST_F(MetaFlow, SkinsShopAndBankFromTheMenuAndWhatARestartKeeps) {
    OpenMenu();
    ASSERT_EQ(Data::currentPlayerID, "default_fish");
    // The coins then run 1000 - 300 (skin) = 700, + 1000 (free coins) = 1700, + 240 (bank) = 1940,
    // - 1000 (upgrade) = 940.
    Data::currentCoin = 1000;
    VideosReady();

    Tap(Menu(), "Bar/Skins");
    ASSERT_TRUE(Popup(Factory().popupSkinHandler).IsActiveSelf());
    Tap(Row("pink_fish").GetSceneObject(), "Bg");
    // A tap on the card only moves the selection; the skin being played changes with the purchase
    // below.
    EXPECT_EQ(DataHander::idSelect, "pink_fish");
    EXPECT_EQ(Data::currentPlayerID, "default_fish");
    Tap(Row("blue_fish").GetSceneObject(), "Group/Buy");
    EXPECT_EQ(Data::currentCoin, 700);
    EXPECT_EQ(Data::currentPlayerID, "blue_fish");
    // The purchase has opened the new-skin popup, so that one is closed before the skins list.
    Tap(Popup(Factory().popupNewSkinHandler), "Panel/Close");
    Tap(Popup(Factory().popupSkinHandler), "Panel/Close");
    EXPECT_FALSE(Popup(Factory().popupSkinHandler).IsActiveSelf());

    Tap(Menu(), "Bar/Shop");
    Tap(Popup(Factory().popupShopHandler), "Panel/FreeCoin");
    FramesUntilCoinsChange();
    EXPECT_EQ(Data::currentCoin, 1700);
    Tap(Popup(Factory().popupShopHandler), "Panel/Close");

    // The bank with set figures: 120 coins waiting, the first level (capacity 500).
    DataHander::levelBank = 0;
    Factory().ShowPopupBank(120, 0, 1);
    Settle();
    auto& bank = dynamic_cast<PopupBank&>(*Factory().popupBankHandler.Get());
    Tap(bank.GetSceneObject(), "Panel/Claim");
    Seconds(1.5);
    // The claim pays 240, twice the 120 waiting.
    EXPECT_EQ(Data::currentCoin, 1940);
    Script().TapAt(ScreenOf(*Child(bank.GetSceneObject(), "Panel/Upgrade")));
    // Four frames separate the two taps, so the second lands while the first is still being
    // handled; one level and one charge of 1000 must come of the pair.
    driver_->Step(4);
    Script().TapAt(ScreenOf(*Child(bank.GetSceneObject(), "Panel/Upgrade")));
    Seconds(3);
    EXPECT_EQ(DataHander::levelBank, 1);
    EXPECT_EQ(Data::currentCoin, 940);
    Tap(bank.GetSceneObject(), "Panel/Back");
    Stop();

    // A new process reads it all back.
    NewProcess();
    OpenMenu();
    EXPECT_EQ(Data::currentPlayerID, "blue_fish");
    EXPECT_EQ(Data::currentCoin, 940);
    EXPECT_EQ(DataHander::levelBank, 1);
    SkinResources* skins = SkinResources::Instance();
    ASSERT_NE(skins, nullptr);
    EXPECT_TRUE(skins->GetSkinByID("blue_fish")->isHas);
    EXPECT_TRUE(skins->GetSkinByID("default_fish")->isHas);
    // Pink was selected but never bought, so selecting alone must not store ownership.
    EXPECT_FALSE(skins->GetSkinByID("pink_fish")->isHas);
}

}  // namespace
