// The bank, the three coin popups, the skins popup and the shop on their authored templates,
// driven through the popup factory and taps on the real input path.
#include <string>
#include <vector>

#include "game/flow/Config.h"
#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/flow/DataKey.h"
#include "game/flow/StartupLoad.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/ui/Image.h"
#include <stdexcept>
#include "game/meta/PopupBank.h"
#include "game/meta/PopupCoinCollect.h"
#include "game/meta/PopupCompleteKingdom.h"
#include "game/meta/PopupGiftCoin.h"
#include "game/meta/PopupShop.h"
#include "game/meta/PopupSkin.h"
#include "game/meta/SkinItem.h"
#include "game/meta/PlayerView.h"
#include "game/services/AdmobManager.h"
#include "platform/localization/LocalizedTerm.h"
#include "platform/ui/Label.h"
#include "tests/game/meta/MetaFixture.h"

using namespace MetaTest;
using Quellbrook::Controller::SkinItem;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;
using Quellbrook::Data::DataKey;

namespace {

// Adds bank helpers to the shared fixture. Handlers are read through Factory() at each use instead
// of being kept, so a bank destroyed in the middle of a test reads as null and not as a stale
// pointer.
class MetaPopups : public MetaFixture {
public:
    PopupBank* Bank() { return dynamic_cast<PopupBank*>(Factory().popupBankHandler.Get()); }
    // Opens the bank with its three inputs and waits until the popup has settled. The result is
    // dereferenced without a check, so the factory must have built the bank; the reference holds
    // across hiding and showing, but not after the scene object is destroyed.
    PopupBank& OpenBank(float coins, float off, float rate) {
        Factory().ShowPopupBank(coins, off, rate);
        Settle();
        return *Bank();
    }
    // Reads the number passed into a localized text instead of the final wording, so the checks do
    // not depend on the language. A missing parameter gives "(none)", which fails a comparison
    // readably where a null would crash.
    static std::string Value(const Platform::Ref<Platform::LocalizedTerm>& t) {
        const std::string* v = t->ParameterValue("VALUE");
        return v ? *v : "(none)";
    }
    // Looks at the button's own active flag only. A button in a closed popup can still count as
    // shown, so closing is checked on the popup's object instead.
    static bool Shown(const Platform::Ref<Kestrelvane::UniUI::UniButton>& b) { return b->GetSceneObject().IsActiveSelf(); }
    // A tap without the settling frames (for what must happen within a second).
    void QuickTap(Platform::SceneObject& root, const std::string& path) {
        Platform::SceneObject* o = Child(root, path);
        // A fatal assertion in a helper returns from the helper, not from the test. The tap is
        // then skipped and the caller's next checks run on an untouched popup.
        ASSERT_NE(o, nullptr) << path;
        Script().TapAt(ScreenOf(*o));
        // Waits at most 100 frames for the scripted touch to end, then runs one more. Tap() would
        // add settling frames, and those could carry a test past the delayed event it wants to get
        // in front of.
        driver_->StepUntil([&] { return Script().Done(); }, 100);
        driver_->Step();
    }
    // Lets every delayed credit land.
    void Drain() { Seconds(4); }
};

// Worked through: 3725 is 1 hour (3600), 2 minutes (120) and 5 seconds. 360000 / 3600 is 100, so
// the hours field grows to three digits instead of wrapping at 24 or 99.
TEST(BankTime, FormatsHoursMinutesSecondsWithoutCappingHours) {
    EXPECT_EQ(PopupBank::ConverseSecondToTimeH(3725), "01:02:05");
    EXPECT_EQ(PopupBank::ConverseSecondToTimeH(360000), "100:00:00");
    EXPECT_EQ(PopupBank::ConverseSecondToTimeH(0), "00:00:00");
}

TEST_F(MetaPopups, TheBankShowsItsCoinsUpToTheCapacityAndPaysThemDoubled) {
    StartScene();
    DataHander::levelBank = 1;  // capacity 1000
    // The expected time is the capacity left after off, divided by rate: (1000 - 400) / 2 = 300
    // seconds. The coins have no part in it, as 120 coins with off 0 still give 1000. A rate of 0
    // expects 0 rather than the result of a division.
    struct Case { float coins, off, rate; int shown; float remain; };
    // The second case covers both limits at once: 1500 coins are shown as 1000, and off equal to
    // the capacity leaves no time. The third is an empty bank, which must offer no reward.
    for (const Case& c : {Case{120, 0, 1, 120, 1000}, Case{1500, 1000, 1, 1000, 0}, Case{0, 0, 1, 0, 1000},
                          Case{10, 400, 2, 10, 300}, Case{10, 400, 0, 10, 0}}) {
        SCOPED_TRACE(c.coins);
        Data::currentCoin = 0;
        PopupBank& bank = OpenBank(c.coins, c.off, c.rate);
        EXPECT_EQ(bank.txtCoinCurrent->Text(), std::to_string(c.shown) + "/1000");
        // The settling frames have already counted some time down. Recomputing it here gives the
        // full value, so the tight tolerance below can hold.
        bank.UpdateTimeRemain();
        EXPECT_NEAR(bank.timeRemain, c.remain, 1e-3f);
        if (c.rate == 2) {
            Seconds(1);
            EXPECT_NEAR(bank.timeRemain, c.remain - 1, 0.05f) << "counted down while shown";
            // The label drops the fraction of a second, so the expected text comes from the
            // truncated value and not from a rounded one.
            EXPECT_EQ(bank.txtTimeCurrent->Text(), PopupBank::ConverseSecondToTimeH(static_cast<int>(bank.timeRemain)));
        }
        EXPECT_EQ(Shown(bank.btnClaim), c.shown > 0);
        EXPECT_EQ(Shown(bank.btnWathVideo), c.shown > 0);
        if (c.shown > 0) {
            EXPECT_EQ(Value(bank.txtCoinClaim), std::to_string(c.shown));
            // The video label promises twice the plain figure: for 120 coins the two labels read
            // 120 and 240.
            EXPECT_EQ(Value(bank.txtCoinWatchVideo), std::to_string(2 * c.shown));
            Tap(bank.GetSceneObject(), "Panel/Claim");
            // The claim is recorded, the buttons go and the counter empties before the coins
            // arrive, so the same coins cannot be claimed again while the credit is on its way.
            EXPECT_TRUE(DataHander::isGetBank);
            EXPECT_FALSE(Shown(bank.btnClaim));
            EXPECT_FALSE(Shown(bank.btnWathVideo));
            EXPECT_EQ(bank.txtCoinCurrent->Text(), "0/1000");
            Drain();
            // The credit is twice the figure on the claim label: 120 shown pays 240, and the
            // capped 1000 pays 2000.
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
        // The flag is static and outlives the popup, so it is cleared by hand to keep this close
        // from reaching into the next case.
        DataHander::isLoadBank = false;
        if (c.rate == 2) {
            // Compared for exact equality below: a closed bank must not lose even one frame of its
            // time.
            const float hidden = bank.timeRemain;
            Seconds(1);
            EXPECT_EQ(bank.timeRemain, hidden) << "not counted while closed";
        }
    }
}

// The credit is delayed, so it must not depend on the popup staying open. Claim and Back are
// pressed with quick taps to get the close in before the coins land.
TEST_F(MetaPopups, AClaimStartedBeforeTheBankClosesIsCreditedAfterIt) {
    StartScene();
    DataHander::levelBank = 1;
    Data::currentCoin = 0;
    PopupBank& bank = OpenBank(120, 0, 1);
    QuickTap(bank.GetSceneObject(), "Panel/Claim");
    QuickTap(bank.GetSceneObject(), "Panel/Back");
    // Long enough for the popup to finish closing and short enough that nothing is credited yet.
    // Both are checked next, otherwise the final amount would not show that the credit came after
    // the close.
    driver_->Step(20);
    ASSERT_FALSE(bank.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Data::currentCoin, 0);
    Drain();
    EXPECT_EQ(Data::currentCoin, 240);
    // The late credit has to reach the store as well as the running total, or the coins would be
    // gone at the next start.
    EXPECT_EQ(store_->GetInt(DataKey::CURRENT_COIN), 240);
}

TEST_F(MetaPopups, AWatchedVideoPaysTheBankTwiceTheVideoMultiplier) {
    StartScene();
    VideosReady();
    DataHander::levelBank = 1;
    Data::currentCoin = 0;
    PopupBank& bank = OpenBank(120, 0, 1);
    Tap(bank.GetSceneObject(), "Panel/Video");
    EXPECT_GT(FramesUntilCoinsChange(), 0);
    // Two doublings apply: 120 coins times the video multiplier of 2 is 240, and the credit
    // doubles that to 480.
    EXPECT_EQ(Data::currentCoin, 480);
    EXPECT_FALSE(Shown(bank.btnClaim));
}

// The comparison is strict: at level 0 the price is 1000, so 1001 coins enable the upgrade and
// exactly 1000 do not.
TEST_F(MetaPopups, TheUpgradeNeedsMoreCoinsThanItsPriceAndStopsAtTheTop) {
    StartScene();
    struct Case { int level, coins; bool enabled; std::string price; };
    // The order of the cases matters. Level 7 expects the "Max" that the level 4 case left on the
    // label, so it has to come after it.
    for (const Case& c : {Case{0, 1001, true, "1000"}, Case{0, 1000, false, "1000"}, Case{4, 99999, false, "Max"},
                          Case{7, 99999, false, "Max"}}) {
        // Packs both inputs into one number for the failure message: level 4 with 99999 coins
        // reads 499999.
        SCOPED_TRACE(c.level * 100000 + c.coins);
        DataHander::levelBank = c.level;
        Data::currentCoin = c.coins;
        PopupBank& bank = OpenBank(0, 0, 1);
        // A level past the table leaves what the last refresh showed.
        EXPECT_EQ(bank.txtPriceUpdateBank->Text(), c.price);
        EXPECT_EQ(bank.btnUpgradeBank->IsInteractable(), c.enabled);
        // The arrow's tween and the button must agree, so a disabled upgrade never has a moving
        // arrow.
        EXPECT_EQ(bank.myTween.IsPlaying(), c.enabled);
        Factory().Hide();
        Settle();
    }
}

// The level rises at the press but the coins leave later. The test fills that gap with actions
// that might start a second upgrade or lose the payment, then checks for one level and one price.
TEST_F(MetaPopups, OnePriceBuysOneLevelWhateverComesBeforeThePayment) {
    StartScene();
    DataHander::levelBank = 0;
    Data::currentCoin = 5000;
    PopupBank& bank = OpenBank(0, 0, 1);
    // Cleared after opening, so the exact list below holds only the sounds caused by the press.
    Recorder().Clear();
    QuickTap(bank.GetSceneObject(), "Panel/Upgrade");
    // The new level is set and stored at once, before payment. From here on the level and the
    // coins disagree until the delayed event settles them.
    EXPECT_EQ(DataHander::levelBank, 1);
    EXPECT_EQ(store_->GetInt(DataKey::KEY_LEVEL_BANK), 1);
    EXPECT_EQ(Recorder().Played(), (std::vector<std::string>{"ClickButton", "BankUpdate"}));
    // A second press, a bank refresh and a close and reopen all come before "OnBullet".
    QuickTap(bank.GetSceneObject(), "Panel/Upgrade");
    DataHander::isLoadBank = true;
    // One frame with the flag up makes the bank refresh itself. With level 1 and 5000 coins the
    // price of 2500 is affordable, so only the pending upgrade keeps the button off.
    driver_->Step();
    DataHander::isLoadBank = false;
    EXPECT_FALSE(bank.btnUpgradeBank->IsInteractable());
    EXPECT_FALSE(bank.myTween.IsPlaying());
    QuickTap(bank.GetSceneObject(), "Panel/Back");
    driver_->Step(15);
    ASSERT_FALSE(bank.GetSceneObject().IsActiveSelf());
    // Shown straight through the factory, because OpenBank would settle and might run past the
    // payment before the button is checked.
    Factory().ShowPopupBank(0, 0, 1);
    driver_->Step();
    EXPECT_FALSE(bank.btnUpgradeBank->IsInteractable());
    EXPECT_EQ(Data::currentCoin, 5000) << "paid only after the event and the effect";
    Seconds(2.5);
    EXPECT_EQ(DataHander::levelBank, 1);
    // One price of 1000 is taken from 5000. A second accepted press would show as level 2 above or
    // as a smaller balance here.
    EXPECT_EQ(Data::currentCoin, 4000);
    EXPECT_EQ(store_->GetInt(DataKey::CURRENT_COIN), 4000);
    // The new capacity and the next price show at that refresh.
    EXPECT_EQ(bank.txtPriceUpdateBank->Text(), "2500");
    EXPECT_EQ(bank.txtCoinCurrent->Text(), "0/1000");
    // With the payment made, the normal rule decides again: 4000 coins are more than 2500.
    EXPECT_TRUE(bank.btnUpgradeBank->IsInteractable());
    // Waits on, to catch a second payment that the reopened bank might still have scheduled.
    Seconds(3);
    EXPECT_EQ(Data::currentCoin, 4000);
}

TEST_F(MetaPopups, AnUpgradeWhoseBankClosesOrGoesBeforeItsEventIsStillPaidOnce) {
    StartScene();
    // The closed case runs first because its bank is hidden and reused; the destroyed case leaves
    // no bank behind and so has to end the loop.
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "closed");
        DataHander::levelBank = 0;
        Data::currentCoin = 5000;
        PopupBank& bank = OpenBank(0, 0, 1);
        QuickTap(bank.GetSceneObject(), "Panel/Upgrade");
        ASSERT_EQ(DataHander::levelBank, 1);
        if (destroyed) {
            // As when the scene changes under it.
            Platform::Destroy(&bank.GetSceneObject());
            // The handler is expected to read null only after a frame has passed since the destroy
            // call.
            driver_->Step();
            ASSERT_EQ(Bank(), nullptr);
        } else {
            QuickTap(bank.GetSceneObject(), "Panel/Back");
            driver_->Step(15);
            ASSERT_FALSE(bank.GetSceneObject().IsActiveSelf());
        }
        // Nothing in the popup can be relied on to pay here, since in one case it no longer
        // exists. The price must still be taken once and stored.
        Seconds(3);
        EXPECT_EQ(DataHander::levelBank, 1);
        EXPECT_EQ(Data::currentCoin, 4000);
        EXPECT_EQ(store_->GetInt(DataKey::CURRENT_COIN), 4000);
        if (destroyed) continue;
        // Reopened later: the upgrade is done and paid, and the next one is offered.
        PopupBank& again = OpenBank(0, 0, 1);
        // Reopening must not replay the event. A second payment within these two seconds would
        // bring 4000 down to 3000.
        Seconds(2);
        EXPECT_EQ(Data::currentCoin, 4000);
        EXPECT_EQ(again.txtPriceUpdateBank->Text(), "2500");
        EXPECT_TRUE(again.btnUpgradeBank->IsInteractable());
        Factory().Hide();
        Settle();
    }
}

TEST_F(MetaPopups, ShuttingDownWithAnUpgradeWaitingIsHarmless) {
    StartScene();
    DataHander::levelBank = 0;
    Data::currentCoin = 5000;
    QuickTap(OpenBank(0, 0, 1).GetSceneObject(), "Panel/Upgrade");
    // Makes sure that an upgrade really is waiting. Without this the shutdown below would prove
    // nothing.
    ASSERT_TRUE(Bank()->IsUpgradePending());
    // There is no expectation after this: the test passes if the scene goes down with the payment
    // outstanding and nothing crashes.
    Stop();
}

TEST_F(MetaPopups, TheArrowRisesFifteenUnitsAndBackEachSecondInOneRestartedLoop) {
    StartScene();
    DataHander::levelBank = 0;
    Data::currentCoin = 5000;
    PopupBank& bank = OpenBank(0, 0, 1);
    ASSERT_NE(bank.iconUp.Get(), nullptr);
    // The resting height comes from the position the bank itself saved, not from the arrow's
    // current one, which may already be moving.
    const float base = bank.transformOldIconUp.y;
    auto rise = [&] { return bank.iconUp->LocalPosition().y - base; };
    // A refresh restarts the running loop from its beginning; it is linear, back and forth.
    bank.UpdateDisplay();
    struct Step { double seconds; float rise; };
    // The steps add up to 0.25, 0.5, 1, 1.5 and 2 seconds of one loop. At 15 units a second that
    // gives 3.75, 7.5 and the top at 15, then 7.5 and 0 on the way down.
    for (const Step& s : {Step{0.25, 3.75f}, Step{0.25, 7.5f}, Step{0.5, 15.0f}, Step{0.5, 7.5f}, Step{0.5, 0.0f}}) {
        Seconds(s.seconds);
        // At 60 frames a second the arrow moves 0.25 units a frame, so the tolerance allows for an
        // error of about one frame.
        EXPECT_NEAR(rise(), s.rise, 0.3f);
    }
    // Paused while the upgrade is off, where it stood.
    Seconds(0.25);
    Data::currentCoin = 0;
    bank.UpdateDisplay();
    // The arrow was rising and about 3.75 units up when the coins ran out. It must stay exactly
    // there, neither moving on nor dropping to its base.
    const float held = rise();
    Seconds(0.5);
    EXPECT_EQ(rise(), held);
    // On again: restarted, one loop.
    Data::currentCoin = 5000;
    bank.UpdateDisplay();
    Seconds(0.5);
    // Half a second from the base gives 7.5. Resuming from the held 3.75 would give 11.25, so this
    // tells a restart from a resume.
    EXPECT_NEAR(rise(), 7.5f, 0.3f);
}

TEST_F(MetaPopups, CoinPopupsPayTheirTableAndCloseAfterTheCredit) {
    StartScene();
    VideosReady();
    // The credit is double the figure on the label of the button pressed. For 150 coins the video
    // label reads 750 and pays 1500; for 1000 the claim pays 2000 and the video 4000. Ok only
    // closes the popup, so it pays 0.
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
        // The gift popup is left out of this check; only the other two must open with the kingdom
        // flag down.
        EXPECT_FALSE(std::string(c.name) != "GiftCoin" && DataHander::isKingdom);
        Settle();
        Tap(popup->GetSceneObject(), std::string("Panel/") + c.button);
        if (std::string(c.button) == "Claim") {
            // The buttons hid as the reward started, well before the credit.
            EXPECT_EQ(Data::currentCoin, 0);
            // The popups do not share one set of buttons, so a name that is absent from a template
            // is skipped rather than failed.
            for (const char* b : {"Claim", "Video"})
                if (auto* o = Child(popup->GetSceneObject(), std::string("Panel/") + b)) EXPECT_FALSE(o->IsActiveSelf()) << b;
        }
        if (c.credit == 0) {
            EXPECT_FALSE(popup->GetSceneObject().IsActiveSelf());
            // Ok closes at once, and the wait makes sure that no delayed credit follows it.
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
        // Waits past the close to show that the credit came once and that closing did not pay
        // again.
        Drain();
        EXPECT_EQ(Data::currentCoin, c.credit);
    }
}


// Helpers for the skins popup. Those that return a reference throw when they find nothing, because
// fatal test assertions work only in functions returning void; the test framework reports the
// exception as a failure.
class SkinsPopup : public MetaPopups {
public:
    Quellbrook::UI::PopupSkin& OpenSkins() {
        Factory().ShowPopupSkin(Platform::Action<>([this] { Factory().Hide(); }));
        Settle();
        auto* p = dynamic_cast<Quellbrook::UI::PopupSkin*>(Factory().popupSkinHandler.Get());
        if (p == nullptr) throw std::runtime_error("the skins popup did not open");
        return *p;
    }
    std::vector<SkinItem*> Rows(Quellbrook::UI::PopupSkin& p) {
        return p.content->GetComponentsInChildren<SkinItem>(true);
    }
    SkinItem& Row(Quellbrook::UI::PopupSkin& p, const std::string& id) {
        // Rows are matched by the id of the skin they carry, not by position, so the tests do not
        // depend on their order. A row without a skin is passed over.
        for (SkinItem* r : Rows(p))
            if (r->ThisSkin() && r->ThisSkin()->id == id) return *r;
        throw std::runtime_error("no row " + id);
    }
    PlayerView& Preview(Quellbrook::UI::PopupSkin& p) {
        auto* v = p.GetSceneObject().GetComponentInChildren<PlayerView>(true);
        if (v == nullptr) throw std::runtime_error("no preview fish");
        return *v;
    }
    // Returns the skeleton's own skin name, which is not the id: the row "blue_fish" is worn as
    // "blue".
    static std::string Worn(PlayerView& v) { return v.skePlayer->Skeleton().SkinName(); }
    // Resets the start-up load before running it, so it runs in full for each test. The tests call
    // it after StartScene and before opening the popup, whose rows need the skin data.
    void FirstStart() {
        Quellbrook::Data::StartupLoad::Reset();
        Quellbrook::Data::StartupLoad::Run(SkinResources::StartupHooks());
    }
};

TEST_F(SkinsPopup, RowsLockBelowThePriceAndABuyOwnsSelectsAndStores) {
    StartScene();
    FirstStart();
    // Exactly the price. Unlike the bank's upgrade, a skin can be bought with coins equal to its
    // price, so the lock appears only at 299.
    Data::currentCoin = 300;
    auto& popup = OpenSkins();
    ASSERT_EQ(Rows(popup).size(), 10u);
    SkinItem& blue = Row(popup, "blue_fish");
    EXPECT_FALSE(Shown(blue.btnLock)) << "coins equal to the price";
    Data::currentCoin = 299;
    // The open popup has to follow a change in coins without being reopened; one frame is enough
    // for the lock to appear.
    driver_->Step();
    EXPECT_TRUE(Shown(blue.btnLock));
    // The lock lies over the buy control: a tap there buys nothing.
    Tap(blue.GetSceneObject(), "Group/Buy");
    EXPECT_EQ(Data::currentCoin, 299);
    EXPECT_FALSE(SkinResources::Instance()->GetSkinByID("blue_fish")->isHas);
    // A null handler means the new-skin popup was never asked for, which is stronger than its
    // being hidden.
    EXPECT_EQ(Factory().popupNewSkinHandler.Get(), nullptr);
    auto* lockPrice = blue.btnLock->GetSceneObject().GetComponentInChildren<Platform::Label>();
    ASSERT_NE(lockPrice, nullptr);
    EXPECT_EQ(lockPrice->Text(), "300");
    // The default skin is owned: no controls, and its frame is the selected one.
    SkinItem& first = Row(popup, "default_fish");
    ASSERT_NE(first.bg.Get(), nullptr);
    ASSERT_NE(first.bg->GetComponent<Platform::Image>(), nullptr);
    EXPECT_FALSE(first.groupButton->IsActiveSelf());
    EXPECT_EQ(first.bg->GetComponent<Platform::Image>()->GetSprite(), first.imgSelect.Get());
    EXPECT_EQ(blue.bg->GetComponent<Platform::Image>()->GetSprite(), blue.imgNotSelect.Get());
    // The way to get a skin decides which control its row shows: the daily one here has no coin
    // button, and the green one offers a video.
    EXPECT_TRUE(Shown(Row(popup, "clown_fish").btnDaily));
    EXPECT_FALSE(Shown(Row(popup, "clown_fish").btnBuyScore));
    EXPECT_TRUE(Shown(Row(popup, "green_fish").btnWathVideo));

    // Tapping a skin not owned moves only the preview.
    Data::currentCoin = 1000;
    Tap(blue.GetSceneObject(), "Bg");
    EXPECT_EQ(DataHander::idSelect, "blue_fish");
    EXPECT_EQ(Worn(Preview(popup)), "blue");
    // The previewed skin and the worn one are kept apart: idSelect follows the tap, while the
    // current player changes only with ownership.
    EXPECT_EQ(Data::currentPlayerID, "default_fish");

    Tap(blue.GetSceneObject(), "Group/Buy");
    // The price of 300 is taken from 1000 once, and running total and store must agree.
    EXPECT_EQ(Data::currentCoin, 700);
    EXPECT_EQ(store_->GetInt(DataKey::CURRENT_COIN), 700);
    EXPECT_TRUE(SkinResources::Instance()->GetSkinByID("blue_fish")->isHas);
    EXPECT_EQ(store_->GetString("blue_fish"), "True");
    EXPECT_EQ(Data::currentPlayerID, "blue_fish");
    EXPECT_EQ(store_->GetString(DataKey::KEY_CURRENT_PLAYER_ID), "blue_fish");
    ASSERT_NE(Factory().popupNewSkinHandler.Get(), nullptr) << "the new-skin popup was requested";
    EXPECT_TRUE(Factory().popupNewSkinHandler->ThisSceneObject().IsActiveSelf());
    // The row takes on its owned look in the next frame, so the checks on its controls and frame
    // wait for it.
    driver_->Step();
    EXPECT_FALSE(blue.groupButton->IsActiveSelf());
    EXPECT_EQ(blue.bg->GetComponent<Platform::Image>()->GetSprite(), blue.imgSelect.Get());
    // Closes the new-skin popup, which lies over the skins popup and would stand in the way of the
    // next tap.
    Factory().Hide();
    Settle();

    // Preview another, then Back: the preview returns to the selection.
    Tap(Row(popup, "pink_fish").GetSceneObject(), "Bg");
    EXPECT_EQ(Worn(Preview(popup)), "pink");
    Tap(popup.GetSceneObject(), "Panel/Close");
    EXPECT_EQ(DataHander::idSelect, "blue_fish");
    // Closing resets the selection at once, but the preview fish follows a frame later.
    driver_->Step();
    EXPECT_EQ(Worn(Preview(popup)), "blue");
    EXPECT_FALSE(popup.GetSceneObject().IsActiveSelf());

    // A second show builds no new rows.
    OpenSkins();
    EXPECT_EQ(Rows(popup).size(), 10u);
}

TEST_F(SkinsPopup, VideosUnlockARowWithoutCoinsAndPayTheCoinOffers) {
    StartScene();
    VideosReady();
    FirstStart();
    // The balance must stay at 40 through the unlock: a video skin takes no coins and gives none.
    Data::currentCoin = 40;
    auto& popup = OpenSkins();
    Tap(Row(popup, "green_fish").GetSceneObject(), "Group/Video");
    ASSERT_TRUE(driver_->StepUntil([] { return Data::currentPlayerID == "green_fish"; }, 60 * 10));
    EXPECT_EQ(Data::currentCoin, 40);
    EXPECT_TRUE(SkinResources::Instance()->GetSkinByID("green_fish")->isHas);
    Factory().Hide();  // the new-skin popup
    Settle();

    // The popup's own video: 1000 coins 1.75 s after the reward (0.5 s timer, 1.25 s burst).
    ASSERT_TRUE(driver_->StepUntil([] { return Quellbrook::Controller::RewardedVideo::IsReady(); }, 60 * 10));
    Tap(popup.GetSceneObject(), "Panel/Video");
    ASSERT_TRUE(driver_->StepUntil([] { return !Platform::VideoOverlay::Require().IsShowing(); }, 60 * 10));
    const int frames = FramesUntilCoinsChange();
    // 1.75 seconds at 60 frames a second is 105. Counting starts when the overlay is gone, and
    // anything from 70 to 140 frames is accepted.
    EXPECT_NEAR(frames, 105, 35);
    // This offer is not doubled: 1000 on top of the 40 kept from before.
    EXPECT_EQ(Data::currentCoin, 1040);
    Tap(popup.GetSceneObject(), "Panel/Close");

    Factory().ShowPopupShop(Platform::Action<>([this] { Factory().Hide(); }));
    Settle();
    auto* shop = dynamic_cast<Quellbrook::UI::PopupShop*>(Factory().popupShopHandler.Get());
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(driver_->StepUntil([] { return Quellbrook::Controller::RewardedVideo::IsReady(); }, 60 * 10));
    Tap(shop->GetSceneObject(), "Panel/FreeCoin");
    FramesUntilCoinsChange();
    // The shop's offer adds another 1000 to the 1040.
    EXPECT_EQ(Data::currentCoin, 2040);
    Tap(shop->GetSceneObject(), "Panel/Close");
    EXPECT_FALSE(shop->GetSceneObject().IsActiveSelf());
}


TEST_F(SkinsPopup, TheRewardedInterstitialGivesTheCoinGiftOnlyWithTheMobileAdsManager) {
    StartScene();
    FirstStart();
    auto& popup = OpenSkins();
    // With the mediation network chosen it does nothing.
    Quellbrook::Common::Config::SetIsAdmob(false);
    popup.ShowAds();
    Seconds(1);
    EXPECT_EQ(Factory().popupGiftCoinHandler.Get(), nullptr);

    Quellbrook::Common::Config::SetIsAdmob(true);
    // The manager's singleton is used right after this, so its prefab must be in the scene and
    // have run a frame first.
    Platform::Instantiate(*Platform::Resources::Load<Platform::SceneObject>("Prefabs/AdManagers"));
    driver_->Step();
    auto& ads = Quellbrook::Controller::AdmobManager::Instance();
    ads.Init();
    // The unattended viewer watches the ad to its end, without which the reward would not be
    // earned.
    Platform::VideoOverlay::Require().SetUnattended(Platform::UnattendedViewer::Watch);
    ASSERT_TRUE(driver_->StepUntil([&] { return ads.IsLoadedReward(); }, 60 * 10));
    Seconds(1);  // the rewarded interstitial loads too
    Data::currentCoin = 0;
    popup.ShowAds();
    ASSERT_TRUE(driver_->StepUntil([&] { return Factory().popupGiftCoinHandler.Get() != nullptr; }, 60 * 12));
    auto* gift = dynamic_cast<PopupGiftCoin*>(Factory().popupGiftCoinHandler.Get());
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->txtTitle->Text(), "You've reveived coins to buy Fish");
    Settle();
    Tap(gift->GetSceneObject(), "Panel/Claim");
    FramesUntilCoinsChange();
    // Matches a gift of 100 in the coin popups, which also pays 200.
    EXPECT_EQ(Data::currentCoin, 200);
    // The setting is static, so it is put back for the tests that follow.
    Quellbrook::Common::Config::SetIsAdmob(false);
}

}  // namespace
