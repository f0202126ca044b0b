// The popup factory over all 22 kinds on the game's own templates: what it makes, what it
// drops, what it reuses with which arguments, the order of initialise and show, and the
// sorting orders of fresh pairs; the stack before any popup; a kind without a template.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/flow/Config.h"
#include "platform/ui/Label.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace ScreensTest;
using Kestrelvane::UniUI::IUniPopupHandler;
using Quellbrook::UI::GamePopup;

namespace {

using Handler = Platform::Ref<IUniPopupHandler> GamePopup::*;
using Action = Platform::Action<>;

// One row of the table that the main test walks. `handler` is a pointer to member, so
// `(f.*k.handler).Get()` reads whichever instance the factory holds for that kind at that moment.
// Comparing two such readings tells a reused popup from a fresh one.
struct Kind {
    const char* name;
    // True when a later request reopens the same instance, false when each request makes another.
    // It picks the branch of the loop, so a wrong value here fails on the instance count or on the
    // pointer comparison.
    bool kept;
    Handler handler;
    // Shows the kind with arguments that carry `n`: the close action records it in `hit`.
    std::function<void(GamePopup&, int n, int& hit)> show;
    // The `n` the shown instance was initialised with, read through its close button or its
    // kept arguments; null for a kind that takes nothing.
    std::function<int(IUniPopupHandler&, int& hit)> argument;
    // Shown, then initialised (its object is active while it initialises).
    bool shownFirst = false;
};

// What happens to a watched popup during one request, in order: "enabled" when its object
// turns active, "init active" or "init inactive" when the factory hands it the request's
// actions. Handing an action over copies it, and only the popup's initialise takes a copy.
struct InitWatch {
    // Recording is armed by pointing this at a popup and disarmed with null. It is static because
    // the copies being watched sit inside closures that the test can't reach.
    static inline IUniPopupHandler* popup = nullptr;
    static inline std::vector<std::string> log;
    InitWatch() = default;
    // The new copy carries no state. The side effect is the point: an action that holds an
    // InitWatch reports each time it is copied, together with whether the watched object was
    // active just then.
    InitWatch(const InitWatch&) {
        if (popup != nullptr) log.push_back(popup->ThisSceneObject().IsActiveSelf() ? "init active" : "init inactive");
    }
    // Moves stay silent, so passing a temporary action along isn't taken for an initialise. The
    // declaration is needed: with a user-written copy constructor and no move constructor, a move
    // would fall back to the copy and be logged.
    InitWatch(InitWatch&&) noexcept {}
    InitWatch& operator=(const InitWatch&) = default;
    InitWatch& operator=(InitWatch&&) noexcept = default;
};

// A probe added to a popup's own object, so that the moment of activation lands in the same log as
// the copies of the actions and the two can be put in order.
class EnableWatch : public Platform::Component {
public:
    std::function<void()> onEnable;
    void OnEnable() override {
        // The probe stays on the popup after its callback has been cleared, and calling an empty
        // std::function throws, so the check is needed for later activations.
        if (onEnable) onEnable();
    }
    static void Describe(Platform::TypeBuilder<EnableWatch>&) {}
};

class PopupFactory : public ScreensFixture {
public:
    // Popups are made beneath the factory's canvas, so the difference between two readings is the
    // number of instances made in between.
    int Children() { return Factory().canvas->GetTransform().ChildCount(); }
    // Taps the popup's close control and reports what the close action recorded.
    int CloseRecords(IUniPopupHandler& p, int& hit) {
        // Clears what an earlier request recorded. If the tap doesn't reach the action, -1 comes
        // back, which matches no request number.
        hit = -1;
        Tap(p.ThisSceneObject(), "Panel/Close");
        return hit;
    }
};

// Builds a close action that identifies its request and then hides the popup. `f` and `hit` are
// captured by reference and must outlive the popup's use of the action, while `n` is copied
// because it differs per request.
Action Record(GamePopup& f, int n, int& hit) {
    // The watch is a member of the closure, so copying the action copies the watch too. Without it
    // the factory's hand-over would leave no trace in the log.
    return [&f, n, &hit, watch = InitWatch{}] {
        (void)watch;
        hit = n;
        f.Hide();
    };
}

// Adapts a reader for one concrete popup type to the signature of `Kind::argument`. The reader
// looks at the kept arguments directly, so `hit` is ignored and the popup stays open.
template <class P, class F>
std::function<int(IUniPopupHandler&, int&)> Field(F read) {
    // The cast is to a reference, so a handler of another type throws std::bad_cast instead of
    // being read as P.
    return [read](IUniPopupHandler& h, int&) { return read(dynamic_cast<P&>(h)); };
}

// The number goes into `coin`, which the NewSkin and Gift rows read back to tell one request's
// skin from another's.
SkinData Skin(int n) {
    SkinData s;
    s.id = "skin" + std::to_string(n);
    s.coin = n;
    return s;
}

}  // namespace

PLATFORM_REGISTER_TYPE(EnableWatch, "Tests.Screens.EnableWatch")

TEST_F(PopupFactory, EveryKindIsMadeKeptOrFreshInItsOrder) {
    Start();
    // The recorded actions keep a reference to this variable inside kept popups, so it is declared
    // outside the loop and lives as long as the whole table is in use.
    int hit = -1;
    auto closeRecords = [this](IUniPopupHandler& p, int& h) { return CloseRecords(p, h); };
    using namespace Quellbrook::UI;
    // The recording action goes into a different position for different kinds: first for Win,
    // third for Lose, second for World. Kinds that take values are read back from their fields:
    // CoinCollect divides `coinWatch` by the watch value, so request 2 must give 2 again, and
    // GiftCoin returns -1 unless the title and the coins carry the same number.
    const std::vector<Kind> kinds = {
        {"Win", true, &GamePopup::popupWinHandler,
         [](GamePopup& f, int n, int& h) { f.ShowPopupWin(Record(f, n, h), {}, {}, {}, {}); }, closeRecords, true},
        {"Lose", true, &GamePopup::popupLoseHandler,
         [](GamePopup& f, int n, int& h) { f.ShowPopupLose({}, {}, Record(f, n, h), {}); }, closeRecords},
        {"DailyReward", true, &GamePopup::popupDailyRewardHandler,
         [](GamePopup& f, int n, int& h) { f.ShowPopupDailyReward(Record(f, n, h)); }, closeRecords},
        {"Setting", true, &GamePopup::popupSettingHandler,
         [](GamePopup& f, int n, int& h) { f.ShowPopupSetting(Record(f, n, h)); }, closeRecords},
        {"Shop", true, &GamePopup::popupShopHandler,
         [](GamePopup& f, int n, int& h) { f.ShowPopupShop(Record(f, n, h)); }, closeRecords},
        {"Skin", true, &GamePopup::popupSkinHandler,
         [](GamePopup& f, int n, int& h) { f.ShowPopupSkin(Record(f, n, h)); }, closeRecords},
        {"EnterName", true, &GamePopup::popupEnterNameHandler,
         [](GamePopup& f, int n, int& h) { f.ShowPopupEnterName(Record(f, n, h)); }, closeRecords},
        {"Rank", true, &GamePopup::popupRankHandler,
         [](GamePopup& f, int n, int& h) { f.ShowPopupRank(Record(f, n, h)); }, closeRecords},
        {"KingDom", true, &GamePopup::popupKingDomHandler,
         [](GamePopup& f, int n, int& h) { f.ShowPopupKingDom(Record(f, n, h)); },
         [this](IUniPopupHandler& p, int& h) {
             // This kind is left through a control at another path, so the shared `closeRecords`
             // helper can't be used. The reset to -1 serves the same purpose as there.
             h = -1;
             Tap(p.ThisSceneObject(), "Hud/Back");
             return h;
         },
         true},
        {"Build", true, &GamePopup::popupBuildHandler,
         [](GamePopup& f, int n, int& h) {
             // The action here is not a close action: it records `n` without hiding the popup. The
             // watch is still captured, so that the order check sees this kind's initialise as
             // well.
             f.ShowPopupBuild([n, &h, watch = InitWatch{}] {
                 (void)watch;
                 h = n;
             });
         },
         [](IUniPopupHandler& p, int& h) {
             h = -1;
             // No control is tapped for this kind. The stored action is called directly, which
             // leaves the popup open until the HideAll at the end of the loop.
             dynamic_cast<PopupBuild&>(p)._actionUpdate();
             return h;
         }},
        {"World", true, &GamePopup::popupWorldHandler,
         [](GamePopup& f, int n, int& h) { f.ShowPopupWorld({}, Record(f, n, h)); },
         [this](IUniPopupHandler& p, int& h) {
             h = -1;
             Tap(p.ThisSceneObject(), "Back");
             return h;
         }},
        {"Bank", true, &GamePopup::popupBankHandler,
         [](GamePopup& f, int n, int&) { f.ShowPopupBank(static_cast<float>(n), 0.5f, 60.0f); },
         Field<PopupBank>([](PopupBank& p) { return static_cast<int>(p.coinBankCurrent); }), true},
        {"Debug", true, &GamePopup::popupDebugHandler, [](GamePopup& f, int, int&) { f.ShowPopupDebug(); },
         nullptr},
        {"Update", false, &GamePopup::popupUpdateHandler,
         [](GamePopup& f, int, int&) { f.ShowPopupNewUpdate(); }, nullptr},
        {"SelectLanguage", false, &GamePopup::popupSelectLanguageHandler,
         [](GamePopup& f, int, int&) { f.ShowPopupSelectLanguage(); }, nullptr},
        {"NewSkin", false, &GamePopup::popupNewSkinHandler,
         [](GamePopup& f, int n, int&) { f.ShowNewSkin(Skin(n)); },
         Field<PopupNewSkin>([](PopupNewSkin& p) { return p.skin.coin; })},
        {"Gift", false, &GamePopup::popupGiftHandler,
         [](GamePopup& f, int n, int&) { f.ShowPopupGift(Skin(n)); },
         Field<PopupGift>([](PopupGift& p) { return p.skinGift.coin; })},
        {"Rate", false, &GamePopup::popupRateHandler, [](GamePopup& f, int, int&) { f.ShowPopupRate(); },
         nullptr},
        {"CoinCollect", false, &GamePopup::popupCoinCollectHandler,
         [](GamePopup& f, int n, int&) { f.ShowCoinCollect(n); },
         Field<PopupCoinCollect>([](PopupCoinCollect& p) { return p.coinWatch / Quellbrook::Common::Config::WatchValue(); })},
        {"GiftCoin", false, &GamePopup::popupGiftCoinHandler,
         [](GamePopup& f, int n, int&) { f.ShowGiftCoin(n, "title " + std::to_string(n)); },
         Field<PopupGiftCoin>(
             [](PopupGiftCoin& p) { return p.txtTitle->Text() == "title " + std::to_string(p.gitCoin) ? p.gitCoin : -1; })},
        {"Chess", false, &GamePopup::popupChessHandler, [](GamePopup& f, int, int&) { f.ShowPopupChess(); },
         nullptr},
        {"CompleteKingdom", false, &GamePopup::popupCompleteKingdomHandler,
         [](GamePopup& f, int n, int&) { f.ShowCompleteKingdom(n); },
         Field<PopupCompleteKingdom>([](PopupCompleteKingdom& p) { return p.coinBonus; })},
    };
    // Guards the coverage of the test: a row lost from the table would otherwise go unnoticed,
    // since the loop simply runs over what is there.
    ASSERT_EQ(kinds.size(), 22u);

    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        GamePopup& f = Factory();
        // Read afresh for each kind, because closed popups remain under the canvas and the count
        // grows from one row to the next.
        const int before = Children();
        k.show(f, 1, hit);
        IUniPopupHandler* first = (f.*k.handler).Get();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(Children(), before + 1);
        EXPECT_TRUE(first->ThisSceneObject().IsActiveSelf());
        // The first popup on an empty stack gets 10 and one opened above it gets 20. This holds
        // for each row because the previous one ended with an emptied stack.
        EXPECT_EQ(first->Canvas()->SortingOrder(), 10);

        if (k.kept) {
            // Four requests go to a kept kind: 1 opens it, 2 comes while it is open, 3 while it is
            // closing, and 4 after it has closed. Requests 2 and 3 must be dropped, which the
            // later checks rely on.
            k.show(f, 2, hit);
            EXPECT_EQ(f.Popup().Count(), 1u) << "dropped while shown";
            f.Hide();
            // Hide takes the popup off the stack before its object turns inactive. This has to be
            // an assertion that stops the test: if closing were already over, request 3 would be a
            // normal reopening and not the case under test.
            ASSERT_TRUE(first->ThisSceneObject().IsActiveSelf()) << "still closing";
            k.show(f, 3, hit);
            EXPECT_EQ(f.Popup().Count(), 0u) << "dropped while closing";
            Settle();
            EXPECT_FALSE(first->ThisSceneObject().IsActiveSelf());

            // The reused instance is inactive until it is shown: the kinds initialised first
            // see it so, those shown first see it active.
            InitWatch::popup = first;
            // The log is static and still holds the entries of the previous kept kind, so it is
            // emptied before this kind's request is recorded.
            InitWatch::log.clear();
            // Null for each kind but the bank. The pointer doubles as the flag for the bank's
            // special treatment below.
            auto* bank = dynamic_cast<::PopupBank*>(first);
            // Added while the object is inactive, so the activation it reports is the one caused
            // by request 4.
            auto* enable = first->ThisSceneObject().AddComponent<EnableWatch>();
            enable->onEnable = [bank] {
                // The bank takes no action: its coins at that moment are still the last request's
                // when it is shown before it is initialised.
                InitWatch::log.push_back(bank ? "enabled at " + std::to_string(static_cast<int>(bank->coinBankCurrent))
                                              : std::string("enabled"));
            };
            k.show(f, 4, hit);
            // Disarmed straight after the request, so that copies made later, while the popup
            // settles or is tapped, don't enter the comparison.
            InitWatch::popup = nullptr;
            enable->onEnable = nullptr;
            // How often an action is copied is left open. The expected list below is built with
            // the same number of entries, so the comparison checks order and active state, not the
            // count.
            const auto inits = static_cast<size_t>(std::count_if(InitWatch::log.begin(), InitWatch::log.end(),
                                                                 [](const std::string& e) { return e.starts_with("init"); }));
            // Without this, a request whose actions were never handed over would give zero entries
            // and still match. Debug takes no argument and the bank takes plain numbers, so
            // neither has anything to copy.
            if (k.argument && !bank) {
                EXPECT_GT(inits, 0u) << "the request's actions reach its initialise";
            }
            // With two copies, a kind shown first must log "enabled", "init active", "init
            // active", and a kind initialised first "init inactive", "init inactive", "enabled".
            std::vector<std::string> order(inits, k.shownFirst ? "init active" : "init inactive");
            // Requests 2 and 3 were dropped, so the bank still holds the 1 of the first request
            // when it is enabled. If it were initialised before being shown, the entry would read
            // "enabled at 4".
            const std::string enabled = bank ? "enabled at 1" : "enabled";
            if (k.shownFirst) order.insert(order.begin(), enabled);
            else order.push_back(enabled);
            EXPECT_EQ(InitWatch::log, order);
            Settle();
            EXPECT_EQ((f.*k.handler).Get(), first) << "reused";
            EXPECT_EQ(Children(), before + 1);
            EXPECT_EQ(first->Canvas()->SortingOrder(), 10);
            if (k.argument) {
                // Read last, because for the kinds with a close control the reading taps it and so
                // closes the popup.
                EXPECT_EQ(k.argument(*first, hit), 4) << "initialised with the latest arguments";
            }
        } else {
            // The first instance is still open here, so this covers two popups of one kind on the
            // stack at once.
            k.show(f, 2, hit);
            IUniPopupHandler* second = (f.*k.handler).Get();
            ASSERT_NE(second, first) << "a new instance every time";
            EXPECT_EQ(Children(), before + 2);
            EXPECT_EQ(second->Canvas()->SortingOrder(), 20);
            EXPECT_TRUE(first->ThisSceneObject().IsActiveSelf());
            if (k.argument) {
                EXPECT_EQ(k.argument(*second, hit), 2);
                // The older instance is read after the newer one to show that the second request
                // left its arguments alone.
                EXPECT_EQ(k.argument(*first, hit), 1);
            }
        }
        // Some rows have closed their popup by reading its argument and others haven't. HideAll
        // brings both to an empty stack, which the next row needs for its sorting order of 10.
        f.HideAll();
        Settle();
        EXPECT_EQ(f.Popup().Count(), 0u);
        // `first` can still be used here because a closed popup is kept in the scene and not
        // destroyed.
        EXPECT_FALSE(first->ThisSceneObject().IsActiveSelf()) << "closing leaves it in the scene, inactive";
    }
}

TEST_F(PopupFactory, HideBeforeAnyShowOnlyMakesTheStack) {
    Start();
    const int before = Children();
    Factory().Hide();
    // Both calls meet an empty stack. They must neither fail nor create a popup, which the
    // unchanged child count shows.
    Factory().HideAll();
    EXPECT_EQ(Factory().Popup().Count(), 0u);
    EXPECT_EQ(Children(), before);
}

TEST_F(PopupFactory, AKindWithoutATemplateLogsItsNameAndShowsNothing) {
    Start();
    // One kept kind and one fresh kind lose their template, so both ways of making a popup meet
    // the missing one.
    Factory().popupWinPrefab = {};
    Factory().popupCoinCollectPrefab = {};
    Platform::LogRecorder log;
    Factory().ShowPopupWin({}, {}, {}, {}, {});
    Factory().ShowCoinCollect(5);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Win popup"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "CoinCollect popup"));
    // A failed request must not leave an entry on the stack, or a later Hide would act on a popup
    // that doesn't exist.
    EXPECT_EQ(Factory().Popup().Count(), 0u);
    EXPECT_EQ(Factory().popupWinHandler.Get(), nullptr);
}
