// The bank, the three coin popups, the skins popup and the shop on their authored templates,
// driven through the popup factory and taps on the real input path.
#include <string>
#include <vector>

#include "game/flow/Config.h"
#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/flow/DataKey.h"
#include "game/meta/PopupBank.h"
#include "game/meta/PopupCoinCollect.h"
#include "game/meta/PopupCompleteKingdom.h"
#include "game/meta/PopupGiftCoin.h"
#include "game/meta/PopupShop.h"
#include "game/meta/PopupSkin.h"
#include "game/meta/SkinItem.h"
#include "game/meta/PlayerView.h"
#include "platform/localization/LocalizedTerm.h"
#include "platform/ui/Label.h"
#include "tests/game/meta/MetaFixture.h"

using namespace MetaTest;
using Quellbrook::Controller::SkinItem;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;
using Quellbrook::Data::DataKey;

namespace {

class MetaPopups : public MetaFixture {
public:
    PopupBank* Bank() { return dynamic_cast<PopupBank*>(Factory().popupBankHandler.Get()); }
    PopupBank& OpenBank(float coins, float off, float rate) {
        Factory().ShowPopupBank(coins, off, rate);
        Settle();
        return *Bank();
    }
    static std::string Value(const Platform::Ref<Platform::LocalizedTerm>& t) {
        const std::string* v = t->ParameterValue("VALUE");
        return v ? *v : "(none)";
    }
    static bool Shown(const Platform::Ref<Kestrelvane::UniUI::UniButton>& b) { return b->GetSceneObject().IsActiveSelf(); }
    // A tap without the settling frames (for what must happen within a second).
    void QuickTap(Platform::SceneObject& root, const std::string& path) {
        Platform::SceneObject* o = Child(root, path);
        ASSERT_NE(o, nullptr) << path;
        Script().TapAt(ScreenOf(*o));
        driver_->StepUntil([&] { return Script().Done(); }, 100);
        driver_->Step();
    }
    // Lets every delayed credit land.
    void Drain() { Seconds(4); }
};

TEST(BankTime, FormatsHoursMinutesSecondsWithoutCappingHours) {
    EXPECT_EQ(PopupBank::ConverseSecondToTimeH(3725), "01:02:05");
    EXPECT_EQ(PopupBank::ConverseSecondToTimeH(360000), "100:00:00");
    EXPECT_EQ(PopupBank::ConverseSecondToTimeH(0), "00:00:00");
}

TEST_F(MetaPopups, TheBankShowsItsCoinsUpToTheCapacityAndPaysThemDoubled) {
    StartScene();
    DataHander::levelBank = 1;  // capacity 1000
    struct Case { float coins, off, rate; int shown; float remain; };
    for (const Case& c : {Case{120, 0, 1, 120, 1000}, Case{1500, 1000, 1, 1000, 0}, Case{0, 0, 1, 0, 1000},
                          Case{10, 400, 2, 10, 300}, Case{10, 400, 0, 10, 0}}) {
        SCOPED_TRACE(c.coins);
        Data::currentCoin = 0;
        PopupBank& bank = OpenBank(c.coins, c.off, c.rate);
        EXPECT_EQ(bank.txtCoinCurrent->Text(), std::to_string(c.shown) + "/1000");
        bank.UpdateTimeRemain();
        EXPECT_NEAR(bank.timeRemain, c.remain, 1e-3f);
        EXPECT_EQ(Shown(bank.btnClaim), c.shown > 0);
        EXPECT_EQ(Shown(bank.btnWathVideo), c.shown > 0);
        if (c.shown > 0) {
            EXPECT_EQ(Value(bank.txtCoinClaim), std::to_string(c.shown));
            EXPECT_EQ(Value(bank.txtCoinWatchVideo), std::to_string(2 * c.shown));
            Tap(bank.GetSceneObject(), "Panel/Claim");
            EXPECT_TRUE(DataHander::isGetBank);
            EXPECT_FALSE(Shown(bank.btnClaim));
            EXPECT_FALSE(Shown(bank.btnWathVideo));
            EXPECT_EQ(bank.txtCoinCurrent->Text(), "0/1000");
            Drain();
            EXPECT_EQ(Data::currentCoin, 2 * c.shown);
        }
        if (c.rate == 0) {
            const std::string before = bank.txtTimeCurrent->Text();
            Seconds(1);
            EXPECT_EQ(bank.txtTimeCurrent->Text(), before) << "no time without production";
        }
        Tap(bank.GetSceneObject(), "Panel/Back");
        EXPECT_TRUE(DataHander::isKingdom);
        EXPECT_TRUE(DataHander::isLoadBank);
        DataHander::isLoadBank = false;
    }
}

TEST_F(MetaPopups, AWatchedVideoPaysTheBankTwiceTheVideoMultiplier) {
    StartScene();
    VideosReady();
    DataHander::levelBank = 1;
    Data::currentCoin = 0;
    PopupBank& bank = OpenBank(120, 0, 1);
    Tap(bank.GetSceneObject(), "Panel/Video");
    EXPECT_GT(FramesUntilCoinsChange(), 0);
    EXPECT_EQ(Data::currentCoin, 480);
    EXPECT_FALSE(Shown(bank.btnClaim));
}

TEST_F(MetaPopups, TheUpgradeNeedsMoreCoinsThanItsPriceAndStopsAtTheTop) {
    StartScene();
    struct Case { int level, coins; bool enabled; std::string price; };
    for (const Case& c : {Case{0, 1001, true, "1000"}, Case{0, 1000, false, "1000"}, Case{4, 99999, false, "Max"},
                          Case{7, 99999, false, "Max"}}) {
        SCOPED_TRACE(c.level * 100000 + c.coins);
        DataHander::levelBank = c.level;
        Data::currentCoin = c.coins;
        PopupBank& bank = OpenBank(0, 0, 1);
        // A level past the table leaves what the last refresh showed.
        EXPECT_EQ(bank.txtPriceUpdateBank->Text(), c.price);
        EXPECT_EQ(bank.btnUpgradeBank->IsInteractable(), c.enabled);
        EXPECT_EQ(bank.myTween.IsPlaying(), c.enabled);
        Factory().Hide();
        Settle();
    }
}

TEST_F(MetaPopups, OnePriceBuysOneLevelWhateverComesBeforeThePayment) {
    StartScene();
    DataHander::levelBank = 0;
    Data::currentCoin = 5000;
    PopupBank& bank = OpenBank(0, 0, 1);
    Recorder().Clear();
    QuickTap(bank.GetSceneObject(), "Panel/Upgrade");
    EXPECT_EQ(DataHander::levelBank, 1);
    EXPECT_EQ(store_->GetInt(DataKey::KEY_LEVEL_BANK), 1);
    EXPECT_EQ(Recorder().Played(), (std::vector<std::string>{"ClickButton", "BankUpdate"}));
    // A second press, a bank refresh and a close and reopen all come before "OnBullet".
    QuickTap(bank.GetSceneObject(), "Panel/Upgrade");
    DataHander::isLoadBank = true;
    driver_->Step();
    DataHander::isLoadBank = false;
    EXPECT_FALSE(bank.btnUpgradeBank->IsInteractable());
    EXPECT_FALSE(bank.myTween.IsPlaying());
    QuickTap(bank.GetSceneObject(), "Panel/Back");
    driver_->Step(15);
    ASSERT_FALSE(bank.GetSceneObject().IsActiveSelf());
    Factory().ShowPopupBank(0, 0, 1);
    driver_->Step();
    EXPECT_FALSE(bank.btnUpgradeBank->IsInteractable());
    EXPECT_EQ(Data::currentCoin, 5000) << "paid only after the event and the effect";
    Seconds(2.5);
    EXPECT_EQ(DataHander::levelBank, 1);
    EXPECT_EQ(Data::currentCoin, 4000);
    EXPECT_EQ(store_->GetInt(DataKey::CURRENT_COIN), 4000);
    // The new capacity and the next price show at that refresh.
    EXPECT_EQ(bank.txtPriceUpdateBank->Text(), "2500");
    EXPECT_EQ(bank.txtCoinCurrent->Text(), "0/1000");
    EXPECT_TRUE(bank.btnUpgradeBank->IsInteractable());
    Seconds(3);
    EXPECT_EQ(Data::currentCoin, 4000);
}

TEST_F(MetaPopups, CoinPopupsPayTheirTableAndCloseAfterTheCredit) {
    StartScene();
    VideosReady();
    struct Case { const char* name; const char* button; int credit; };
    for (const Case& c : {Case{"CoinCollect", "Ok", 0}, Case{"CoinCollect", "Video", 1500}, Case{"CompleteKingdom", "Claim", 2000},
                          Case{"CompleteKingdom", "Video", 4000}, Case{"GiftCoin", "Claim", 200}}) {
        SCOPED_TRACE(std::string(c.name) + " " + c.button);
        Data::currentCoin = 0;
        Kestrelvane::UniUI::UniPopupBase* popup = nullptr;
        std::string coinText, watchText;
        if (std::string(c.name) == "CoinCollect") {
            Factory().ShowCoinCollect(150);
            auto* p = dynamic_cast<PopupCoinCollect*>(Factory().popupCoinCollectHandler.Get());
            popup = p;
            coinText = p->txtCoin->Text();
            watchText = p->txtCoinWatch->Text();
            EXPECT_EQ(coinText + " / " + watchText, "150 / 750");
        } else if (std::string(c.name) == "CompleteKingdom") {
            Factory().ShowCompleteKingdom(1000);
            auto* p = dynamic_cast<PopupCompleteKingdom*>(Factory().popupCompleteKingdomHandler.Get());
            popup = p;
            EXPECT_EQ(p->txtCoin->Text() + " / " + p->txtCoinWatch->Text(), "+ 1000 / 2000");
        } else {
            Factory().ShowGiftCoin(100, Quellbrook::UI::PopupSkin::kGiftTitle);
            auto* p = dynamic_cast<PopupGiftCoin*>(Factory().popupGiftCoinHandler.Get());
            popup = p;
            EXPECT_EQ(p->txtCoin->Text(), "+ 100");
            EXPECT_EQ(p->txtTitle->Text(), "You've reveived coins to buy Fish");
        }
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(std::string(c.name) != "GiftCoin" && DataHander::isKingdom);
        Settle();
        Tap(popup->GetSceneObject(), std::string("Panel/") + c.button);
        if (c.credit == 0) {
            EXPECT_FALSE(popup->GetSceneObject().IsActiveSelf());
            Drain();
            EXPECT_EQ(Data::currentCoin, 0);
            continue;
        }
        FramesUntilCoinsChange();
        EXPECT_EQ(Data::currentCoin, c.credit);
        // The reward buttons hid when the reward started; the popup closes after the credit.
        for (const char* b : {"Ok", "Claim", "Video"})
            if (auto* o = Child(popup->GetSceneObject(), std::string("Panel/") + b)) EXPECT_FALSE(o->IsActiveSelf()) << b;
        Settle();
        EXPECT_FALSE(popup->GetSceneObject().IsActiveSelf());
        Drain();
        EXPECT_EQ(Data::currentCoin, c.credit);
    }
}

}  // namespace
