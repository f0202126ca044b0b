// Rewarded videos through both managers, the reward helper every button uses, the analytics
// they send, the bank-full notice time and the analytics call forms.
#include <string>
#include <vector>

#include "game/flow/Config.h"
#include "game/services/CustomNotiTime.h"
#include "game/services/MyAnalytic.h"
#include "game/services/RewardedVideo.h"
#include "kits/notification/NotificationConsole.h"
#include "platform/notifications/NotificationService.h"
#include "platform/services/Mediation.h"
#include "platform/services/VideoOverlay.h"
#include "tests/game/services/AdsFixture.h"

using Platform::AnalyticsParameter;
using Quellbrook::Common::Config;
using Quellbrook::Controller::MyAnalytic;
using Quellbrook::Controller::RewardedVideo;
using Quellbrook::Data::Data;

namespace AdsTesting {
namespace {

// The tests share a balance of 7 coins and a count of grants. StartManager sets that balance again
// for each test because currentCoin is static, and the COIN values expected below are this number
// as text.
class Rewarded : public AdsFixture {
protected:
    // Starts the chosen manager through the remote configuration and waits for its video.
    void StartManager(bool isAdmob) {
        // The flag travels as quoted text, "true" or "false", and not as a JSON boolean.
        Server(std::string(R"({"values": {"IS_ADMOB": ")") + (isAdmob ? "true" : "false") + R"("}})");
        Start();
        remote->Init();
        // The admob video becomes ready half a second later than the mediation one, so its wait is
        // longer by the same amount. After this call the chosen manager can serve a request at
        // once.
        Seconds(isAdmob ? 4.0 : 3.5);
        Data::currentCoin = 7;
    }
    Platform::VideoOverlay& Overlay() { return Platform::VideoOverlay::Require(); }
    // An event without a COIN parameter adds nothing, so comparing the result with {"7"} checks
    // the number of events and the balance together. std::get throws if COIN is ever sent as
    // something other than text.
    std::vector<std::string> Coins(const char* event) const {
        std::vector<std::string> out;
        for (const auto& e : analytics.Named(event))
            for (const auto& p : e.parameters)
                if (p.name == "COIN") out.push_back(std::get<std::string>(p.value));
        return out;
    }
    int grants = 0;
    // Adding 10 makes a repeated grant visible in the balance too: 7 becomes 17 after one call and
    // 27 after two. The callback captures the fixture, so it must not run after the test has
    // ended.
    std::function<void()> Grant() {
        return [this] {
            ++grants;
            Data::currentCoin += 10;
        };
    }
};

TEST_F(Rewarded, ClosedEarlySendsOneFailAndNeverCallsBack) {
    StartManager(true);
    ASSERT_TRUE(admob->IsLoadedReward());
    // Drops whatever the start sent, so the lists below begin with the request.
    analytics.Clear();
    ASSERT_TRUE(RewardedVideo::Request(Grant()));
    // Two seconds is well short of the five that earn the reward.
    Seconds(2.0);
    Overlay().Close();
    // Longer than the half-second grant delay, so a grant wrongly scheduled by the close would
    // have arrived before the count is checked.
    Seconds(2.0);
    EXPECT_EQ(Coins(MyAnalytic::PLAYER_WATCH_VIDEO_FAIL), std::vector<std::string>{"7"});
    EXPECT_TRUE(analytics.Named(MyAnalytic::PLAYER_WATCH_VIDEO_SUCCESS).empty());
    EXPECT_EQ(grants, 0);
    EXPECT_FALSE(admob->IsLoadedReward());  // a fresh one is loading
    // The replacement is not ready 2 s after the close but is after 5 s, so a test that wants a
    // second video has to wait in between.
    Seconds(3.0);
    EXPECT_TRUE(admob->IsLoadedReward());
    ExpectNoSecretInTheLog();
}

TEST_F(Rewarded, WatchedPaysEarnsOnceAndGrantsHalfASecondLater) {
    StartManager(true);
    analytics.Clear();
    // A weak pointer watches the ad without keeping it alive, which lets the last check prove that
    // nobody holds it any more.
    std::weak_ptr<Platform::RewardedAd> shown = admob->rewardedAd;
    ASSERT_TRUE(RewardedVideo::Request(Grant()));
    driver->Step(2);
    ASSERT_EQ(analytics.Names(), std::vector<std::string>{"paid_ad_impression"});
    // The comparison covers the order and type of the parameters as well as their values:
    // valuemicros and precision must be integers, the rest text.
    EXPECT_EQ(analytics.Events()[0].parameters,
              (std::vector<AnalyticsParameter>{AnalyticsParameter::Integer("valuemicros", 1234), AnalyticsParameter::Text("currency", "USD"),
                                               AnalyticsParameter::Integer("precision", 1),
                                               AnalyticsParameter::Text("adunitid", "prod/rewarded"),
                                               AnalyticsParameter::Text("network", "admob")}));
    // With the two frames above this is about 4.93 s into the video, just before the reward. The
    // next 0.2 s crosses the five-second mark.
    Seconds(4.9);
    EXPECT_EQ(analytics.Named(MyAnalytic::PLAYER_WATCH_VIDEO_SUCCESS).size(), 0u);
    Seconds(0.2);
    EXPECT_EQ(Coins(MyAnalytic::PLAYER_WATCH_VIDEO_SUCCESS), std::vector<std::string>{"7"});
    EXPECT_NE(admob->rewardedAd, shown.lock());  // replaced after the reward, still reporting
    EXPECT_EQ(grants, 0);
    Overlay().Close();
    driver->Step(2);
    // Closing sends the FAIL event even after a reward, so its presence alone does not mean that
    // the player went unpaid.
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"paid_ad_impression", MyAnalytic::PLAYER_WATCH_VIDEO_SUCCESS,
                                                           MyAnalytic::PLAYER_WATCH_VIDEO_FAIL}));
    EXPECT_EQ(Coins(MyAnalytic::PLAYER_WATCH_VIDEO_FAIL), std::vector<std::string>{"7"});
    // Only about 0.43 s have passed since the close, two frames included, so a half-second delay
    // counted from the close would not have ended yet.
    Seconds(0.4);
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(Data::currentCoin, 17);
    // Leaves time for a second grant to show up and for the used ad to be released.
    Seconds(5.0);
    EXPECT_EQ(grants, 1);
    EXPECT_TRUE(shown.expired());
    ExpectNoSecretInTheLog();
}

TEST_F(Rewarded, AFailedLoadStaysUnready) {
    // Written before the manager starts, so that its first rewarded load already fails.
    assets.Write("settings/AdsStandIn.json", R"({"rewarded": {"loadSeconds": 1, "fails": true}})");
    StartManager(true);
    // Many times the one-second load, so a late success would have been seen.
    Seconds(10.0);
    EXPECT_FALSE(admob->IsLoadedReward());
    EXPECT_FALSE(RewardedVideo::Request(Grant()));
    EXPECT_FALSE(Overlay().IsShowing());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Ads load is failed!"));
    EXPECT_EQ(admob->bannerViewAd->Position(), Platform::AdPosition::Bottom);
}

TEST_F(Rewarded, TheManagerStartsItsAdsAndKeepsTheBannerHidden) {
    StartManager(true);
    ASSERT_TRUE(admob->IsLoadedBanner());
    // Loaded and visible are separate states: the banner is ready but stays hidden.
    EXPECT_FALSE(admob->bannerViewAd->IsVisible());
    EXPECT_TRUE(admob->IsLoadedInterstitial());
    EXPECT_NE(admob->rewardedInterstitialAd, nullptr);
    EXPECT_EQ(Platform::MobileAds::Require().GetRequestConfiguration().testDeviceIds, std::vector<std::string>{"device-a"});
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Banner view: 320x50 at the bottom"));
    // The rewarded interstitial: earned calls back, dismissed loads the next one.
    int earned = 0;
    auto first = admob->rewardedInterstitialAd;
    // Adding the bool counts only calls that report true, so a call with false would pass
    // unnoticed here.
    admob->ShowRewardedIntertitialAD([&](bool ok) { earned += ok; });
    Seconds(5.1);
    Overlay().Close();
    Seconds(2.2);
    EXPECT_EQ(earned, 1);
    EXPECT_NE(admob->rewardedInterstitialAd, first);
}

TEST_F(Rewarded, TheMediationManagerSendsNothingAndLoadsInstanceZeroWhenNoneIsAvailable) {
    // StartManager is not used because its wait would end with a video ready. This test needs the
    // gap between the started manager and its first loaded video.
    Server(R"({"values": {"IS_ADMOB": "false"}})");
    Start();
    remote->Init();
    Seconds(0.5);  // started, no video yet
    ASSERT_TRUE(ironSource->IsStarted());
    ASSERT_FALSE(ironSource->IsLoaded());
    int called = 0;
    ironSource->ShowRewardedVideoAD([&](bool) { ++called; });
    EXPECT_EQ(Platform::Mediation::Require().DemandOnlyLoads(), std::vector<std::string>{"0"});
    // The early callback is not kept, so the video that loads later cannot pay for that press. The
    // count of zero further down confirms it.
    EXPECT_FALSE(ironSource->_actionCloseRewardVideo);
    EXPECT_FALSE(Platform::Mediation::Require().IsBannerVisible());
    Seconds(3.0);
    ASSERT_TRUE(ironSource->IsLoaded());
    analytics.Clear();
    ASSERT_TRUE(RewardedVideo::Request(Grant()));
    Seconds(5.1);
    Overlay().Close();
    Seconds(0.6);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(grants, 1);
    // The same watched video through the admob manager sends three events.
    EXPECT_TRUE(analytics.Events().empty());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "RewardedVideo is close"));
    // Pausing the application reaches the SDK.
    engine->SetPaused(true);
    EXPECT_TRUE(Platform::Mediation::Require().IsPaused());
    engine->SetPaused(false);
    EXPECT_FALSE(Platform::Mediation::Require().IsPaused());
    ExpectNoSecretInTheLog();
}

TEST_F(Rewarded, RewardButtonsAskTheChosenManagerOnlyWhenItIsReady) {
    // The last column is the readiness of the chosen manager alone. In the second case mediation
    // is ready but admob is chosen, so nothing shows: there is no falling back to the other
    // manager.
    struct Case {
        bool isAdmob, admobReady, mediationReady, shows;
    } cases[] = {
        {true, true, false, true}, {true, false, true, false}, {false, false, true, true}, {false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "IsAdmob " << c.isAdmob << ", admob ready " << c.admobReady << ", mediation ready "
                                        << c.mediationReady);
        Server(R"({"outcome": "error"})");
        // Each case needs a fresh start, since a video still ready from the first case would make
        // the second one show.
        Start();
        // The lambda is called on the spot to change one setting and keep the defaults of the
        // others. It comes before Init so that the load uses it.
        Platform::Mediation::Require().SetSettings([] {
            Platform::AdsStandInSettings s;
            s.mediationLoadSeconds = 1.0;
            return s;
        }());
        if (c.admobReady) admob->Init();
        if (c.mediationReady) ironSource->Init();
        Seconds(4.0);
        Config::SetIsAdmob(c.isAdmob);
        int admobGrants = 0, mediationGrants = 0;
        EXPECT_EQ(RewardedVideo::IsReady(), c.shows);
        // The first callback belongs to admob and the second to mediation. Separate counters show
        // that only the chosen one runs.
        EXPECT_EQ(RewardedVideo::Request([&] { ++admobGrants; }, [&] { ++mediationGrants; }), c.shows);
        EXPECT_EQ(Overlay().IsShowing(), c.shows);
        Seconds(5.1);
        Overlay().Close();
        Seconds(0.6);
        EXPECT_EQ(admobGrants, c.shows && c.isAdmob ? 1 : 0);
        EXPECT_EQ(mediationGrants, c.shows && !c.isAdmob ? 1 : 0);
    }
}

TEST_F(Rewarded, TheBankNoticeMovesByWholeMinutesOfTheTimeToFill) {
    Server("{}");
    Start();
    auto* o = Platform::SceneObject::Create("Notifications");
    o->AddComponent<Platform::NotificationService>();
    auto* console = o->AddComponent<Velmo::Common::LocalNotification::NotificationConsole>();
    auto* noti = o->AddComponent<CustomNotiTime>();
    noti->console = console;
    driver->Step();
    struct Case {
        // Part minutes are cut off, not rounded: 119.9 s gives 1 minute and 59.9 s gives 0.
        float timeFull;
        int minutes;
    } cases[] = {{59.9f, 0}, {60.0f, 1}, {119.9f, 1}, {3600.0f, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeFull);
        EXPECT_EQ(CustomNotiTime::MinutesFor(c.timeFull), c.minutes);
        // Read again in each pass, because the passes before may have moved this entry.
        Platform::DateTime before = console->DateTimes().at(2);
        Quellbrook::Data::DataHander::timeFull = c.timeFull;
        noti->SendNotification();
        // Zero minutes must leave the notice at its old time and not move it to now.
        Platform::DateTime expected = c.minutes == 0 ? before : clock->Now().AddMinutes(c.minutes);
        EXPECT_EQ(console->DateTimes().at(2), expected);
    }
}

TEST(MyAnalyticTest, OneTextParameterWhenANameOrValueIsGivenElseTheBareEvent) {
    Platform::AnalyticsRecorder rec;
    MyAnalytic::LogEvent(MyAnalytic::START_LEVEL_1_FUNNEL);
    MyAnalytic::LogEvent(MyAnalytic::PLAYER_WIN, MyAnalytic::LEVEL, "level_12-level_37");
    // A name without a value still sends a parameter, with empty text. The next call is the
    // reverse, a value under an empty name.
    MyAnalytic::LogEvent(MyAnalytic::PLAYER_CLICK_RANK, MyAnalytic::LEVEL);
    MyAnalytic::LogEvent(MyAnalytic::PLAYER_SKIP, std::nullopt, "x");
    ASSERT_EQ(rec.Events().size(), 4u);
    EXPECT_EQ(rec.Events()[0].name, "start_level_1_funnel");
    EXPECT_TRUE(rec.Events()[0].parameters.empty());
    EXPECT_EQ(rec.Events()[1].parameters, std::vector<AnalyticsParameter>{AnalyticsParameter::Text("LEVEL", "level_12-level_37")});
    EXPECT_EQ(rec.Events()[2].parameters, std::vector<AnalyticsParameter>{AnalyticsParameter::Text("LEVEL", "")});
    EXPECT_EQ(rec.Events()[3].parameters, std::vector<AnalyticsParameter>{AnalyticsParameter::Text("", "x")});
    // The text sent does not follow the constant's name, so it is pinned here: renaming one must
    // not change the other.
    EXPECT_STREQ(MyAnalytic::PLAYER_TOUCHED_KINGDOM, "PLAYER_TOUCHED_BUILD_ITEM");
    EXPECT_STREQ(MyAnalytic::BUILD_FIRST_KINGDOM_ITEM, "build_first_kingdom_item");
    EXPECT_STREQ(MyAnalytic::COMPLETE_LEVEL_1_FUNNEL, "complete_level_1_funnel");
}

}  // namespace
}  // namespace AdsTesting
