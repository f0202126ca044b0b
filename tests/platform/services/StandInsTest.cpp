// The service stand-ins: analytics lines and rotation, the remote-configuration server file,
// its hourly limit and kept values, the mobile ads and mediation reports, and the overlay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Analytics.h"
#include "platform/services/Mediation.h"
#include "platform/services/MobileAds.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/VideoOverlay.h"
#include "platform/store/DataDirectory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Image.h"
#include "tests/platform/store/TempFolder.h"

using namespace Platform;

namespace {

// An assets root with a settings folder, a data folder and a still wall clock.
class StandIns : public ::testing::Test {
protected:
    // The members below are built before this body runs, so both temporary folders exist here. The
    // data folder and the clock are set for the whole process, which is why they are in place
    // before Start makes an engine and why the destructor has to put them back.
    StandIns() {
        std::filesystem::create_directories(assets / "settings");
        std::filesystem::create_directories(data / "d");
        DataDirectory::Set(data / "d");
        Clock::Set(clock);
    }
    // The driver was built on a reference to the engine, so it goes first. Both go while the data
    // folder and the still clock are in force, and the globals are cleared last so that the next
    // test does not inherit them.
    ~StandIns() override {
        driver.reset();
        engine.reset();
        Clock::Reset();
        DataDirectory::Set({});
    }
    // The tests write a settings file before Start, so it is in place however early a service
    // reads it.
    void Settings(const std::string& name, const std::string& json) { WriteFile(assets / ("settings/" + name), json); }
    // Can be called again once driver and engine have been reset, in that order. The folders stay,
    // so a second Start acts as a new process that finds what the first one left on disk.
    void Start() {
        engine = std::make_unique<Engine>(EngineOptions{.assetsRoot = assets.Path()});
        driver.emplace(*engine);
    }
    // Turns seconds into frames at 60 a second. The added 0.5 rounds to the nearest frame, because
    // a product that lands just under a whole number would otherwise lose one: 1.2 s gives 72
    // frames and 0.2 s gives 12.
    void Seconds(double s) { driver->Step(static_cast<int>(s * 60.0 + 0.5)); }

    TempFolder assets, data;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime(2026, 12, 18, 7, 53, 16));
    std::unique_ptr<Engine> engine;
    std::optional<FixedStepDriver> driver;
};

// Returns the lines without their newlines. A file that cannot be opened gives an empty list, so a
// missing file shows up as a wrong count in the caller.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST_F(StandIns, AnalyticsWritesOneOrderedObjectALineAndRotatesAtOneMebibyte) {
    Start();
    AnalyticsRecorder rec;
    auto& a = AnalyticsService::Require();
    a.LogEvent("paid_ad_impression", {AnalyticsParameter::Integer("valuemicros", 1234), AnalyticsParameter::Text("currency", "USD"),
                                      AnalyticsParameter::Integer("precision", 1)});
    a.LogEvent("start_level_1_funnel");
    auto lines = Lines(a.File());
    ASSERT_EQ(lines.size(), 2u);
    // Parameters stay in the order they were passed; sorting by name would put currency before
    // valuemicros. Integers are written bare and texts in quotes.
    EXPECT_EQ(lines[0], R"({"time":"12/18/2026 07:53:16","name":"paid_ad_impression","parameters":{"valuemicros":1234,"currency":"USD","precision":1}})");
    // An event without parameters still carries an empty object, so each line has the same three
    // fields.
    EXPECT_EQ(lines[1], R"({"time":"12/18/2026 07:53:16","name":"start_level_1_funnel","parameters":{}})");
    EXPECT_EQ(rec.Names(), (std::vector<std::string>{"paid_ad_impression", "start_level_1_funnel"}));

    // Fill past the limit: the full file becomes the one old file, the new one starts small.
    std::string big(1000, 'x');
    // The texts alone come to 1100 * 1000 = 1,100,000 bytes, more than the 1,048,576 of one
    // mebibyte, so at least one rotation must happen. With their surrounding fields the lines stay
    // well below two mebibytes.
    for (int i = 0; i < 1100; ++i) a.LogEvent("E", {AnalyticsParameter::Text("P", big)});
    EXPECT_TRUE(std::filesystem::exists(a.OldFile()));
    // The old file may not pass the limit either, so the size has to be checked before a line is
    // added. Checking afterwards would leave the old file one line too long.
    EXPECT_LE(std::filesystem::file_size(a.OldFile()), AnalyticsService::kRotateBytes);
    EXPECT_LE(std::filesystem::file_size(a.File()), AnalyticsService::kRotateBytes);
    // The 2 events from above and the 1100 from the loop: the recorder gets events directly and
    // loses none when the file rotates.
    EXPECT_EQ(rec.Events().size(), 1102u);
}

TEST_F(StandIns, AnalyticsWriteFailureWarnsOnceAndTheRecorderStillGetsTheEvents) {
    Start();
    AnalyticsRecorder rec;
    LogRecorder log;
    auto& a = AnalyticsService::Require();
    // This folder does not exist, so both events below fail to reach a file.
    a.SetFolder(data / "missing/folder");
    a.LogEvent("A");
    a.LogEvent("B");
    // Two writes failed but there is one warning, so a lasting disk problem does not fill the log
    // with a line per event.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(rec.Names(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(StandIns, RemoteServerAnswersThroughTheQueueAfterItsFetchSeconds) {
    // K is a text and can be served. N is a number, which is reported by its field name and left
    // out, while the rest of the file still counts.
    Settings("RemoteServer.json", R"({"fetchSeconds": 2, "values": {"K": "v", "N": 3}})");
    Start();
    LogRecorder log;
    auto& rc = RemoteConfigService::Require();
    auto deps = rc.CheckAndFixDependenciesAsync();
    // Even an answer that needs no waiting is not given inside the call, so callers can rely on
    // the task being unfinished when they get it.
    EXPECT_FALSE(deps.IsCompleted());
    driver->Step(2);  // posted in the first frame's tick, run in the next frame
    ASSERT_TRUE(deps.IsCompleted());
    EXPECT_EQ(deps.Result(), DependencyStatus::Available);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "values.N"));

    rc.SetDefaults({{"K", "default"}, {"D", "d"}});
    auto fetch = rc.FetchAsync(TimeSpan());
    // The two seconds are 120 frames. At the end of them the answer has only been posted to the
    // queue, and the single step further down is the frame that delivers it.
    Seconds(2.0);
    EXPECT_FALSE(fetch.IsCompleted());
    driver->Step();
    ASSERT_TRUE(fetch.IsCompleted());
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(rc.GetValue("K").stringValue, "default");  // not active yet
    // Fetching and using values are separate steps: K keeps its default after a successful fetch
    // and changes to the server's value only here.
    EXPECT_TRUE(rc.Activate());
    EXPECT_EQ(rc.GetValue("K").stringValue, "v");
    EXPECT_EQ(rc.GetValue("K").source, ValueSource::Remote);
    // D is known only from the defaults, so activating the server's values must not hide it. N is
    // in neither set and falls through to the static source.
    EXPECT_EQ(rc.GetValue("D").source, ValueSource::Default);
    EXPECT_EQ(rc.GetValue("N").source, ValueSource::Static);  // left out
}

TEST_F(StandIns, RemoteOutcomesSetTheTaskAndTheLastFetchInformation) {
    // One row for each outcome the server file can name, with what it leaves in the task and in
    // the fetch information. The reason is compared only for rows whose status is Failure, so its
    // value in the pending row is a filler.
    struct Case {
        const char* outcome;
        TaskStatus task;
        LastFetchStatus status;
        FetchFailureReason reason;
    } cases[] = {
        {"error", TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error},
        {"throttled", TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled},
        {"pending", TaskStatus::Succeeded, LastFetchStatus::Pending, FetchFailureReason::Invalid},
        {"cancelled", TaskStatus::Canceled, LastFetchStatus::Failure, FetchFailureReason::Invalid},
        {"maybe", TaskStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error},  // malformed: error
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        Settings("RemoteServer.json", std::string(R"({"outcome": ")") + c.outcome + R"("})");
        // The service keeps its state in the data folder, so the folder is emptied each round.
        // Otherwise one outcome could colour the next.
        std::filesystem::remove_all(data / "d");
        std::filesystem::create_directories(data / "d");
        Start();
        LogRecorder log;
        auto fetch = RemoteConfigService::Require().FetchAsync(TimeSpan());
        driver->Step(2);
        EXPECT_EQ(fetch.Status(), c.task);
        // The test looks only at the status and does not take the result, so it marks the fault as
        // observed by hand.
        if (fetch.IsFaulted()) fetch.State()->observed = true;
        EXPECT_EQ(RemoteConfigService::Require().Info().lastFetchStatus, c.status);
        if (c.status == LastFetchStatus::Failure) {
            EXPECT_EQ(RemoteConfigService::Require().Info().lastFetchFailureReason, c.reason);
        }
        // The four known outcomes are normal answers and log no error, even those that fail the
        // task. Only the unknown word is a mistake in the settings file, and it is reported once.
        EXPECT_EQ(log.Count(LogLevel::Error), std::string(c.outcome) == "maybe" ? 1u : 0u);
        // Ends this round's engine so that the next round's Start reads the rewritten server file
        // afresh.
        driver.reset();
        engine.reset();
    }
}

TEST_F(StandIns, RemoteHourlyLimitThrottlesUntilAnHourAfterTheOldestCountedFetch) {
    Settings("RemoteServer.json", R"({"fetchesPerHour": 2, "values": {"K": "v"}})");
    Start();
    // Moves the wall clock to the given time, fetches, and runs the two frames the answer needs.
    // The clock stands still during those frames, so the limits below come out to the exact
    // second.
    auto fetchAt = [&](DateTime t) {
        clock->Set(t);
        auto f = RemoteConfigService::Require().FetchAsync(TimeSpan());
        driver->Step(2);
        if (f.IsFaulted()) f.State()->observed = true;
        return f.Status();
    };
    EXPECT_EQ(fetchAt(DateTime(2026, 12, 18, 8, 0, 0)), TaskStatus::Succeeded);
    EXPECT_EQ(fetchAt(DateTime(2026, 12, 18, 8, 10, 0)), TaskStatus::Succeeded);
    EXPECT_EQ(fetchAt(DateTime(2026, 12, 18, 8, 20, 0)), TaskStatus::Faulted);
    EXPECT_EQ(RemoteConfigService::Require().Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    // The fetches at 8:00 and 8:10 fill the limit of two. The next one is allowed when the older
    // of them is an hour old, at 9:00.
    EXPECT_EQ(RemoteConfigService::Require().Info().throttledEndTime, DateTime(2026, 12, 18, 9, 0, 0));
    // The counted times are kept on disk: a new process is still throttled.
    driver.reset();
    engine.reset();
    Start();
    EXPECT_EQ(fetchAt(DateTime(2026, 12, 18, 8, 30, 0)), TaskStatus::Faulted);
    // Exactly one hour is enough to drop the 8:00 fetch. This also shows that refused fetches are
    // not counted: if 8:20 and 8:30 were, the limit would still be full here.
    EXPECT_EQ(fetchAt(DateTime(2026, 12, 18, 9, 0, 0)), TaskStatus::Succeeded);  // 8:00 no longer counts
    EXPECT_EQ(fetchAt(DateTime(2026, 12, 18, 9, 5, 0)), TaskStatus::Faulted);
    // The counted fetches are now 8:10 and 9:00, so the end of the wait moves to 9:10.
    EXPECT_EQ(RemoteConfigService::Require().Info().throttledEndTime, DateTime(2026, 12, 18, 9, 10, 0));
    EXPECT_EQ(fetchAt(DateTime(2026, 12, 18, 9, 10, 0)), TaskStatus::Succeeded);
}

TEST_F(StandIns, ActivatedValuesAreReadAgainAndADamagedCacheIsMovedAside) {
    Settings("RemoteServer.json", R"({"values": {"K": "kept"}})");
    Start();
    auto f = RemoteConfigService::Require().FetchAsync(TimeSpan());
    driver->Step(2);
    ASSERT_TRUE(RemoteConfigService::Require().Activate());
    driver.reset();
    engine.reset();

    Start();
    EXPECT_EQ(RemoteConfigService::Require().GetValue("K").stringValue, "");  // nothing read before first use
    // The first use that reads the kept file, even with no defaults to set. No fetch or activation
    // happens in this run, so the value below can only come from disk.
    RemoteConfigService::Require().SetDefaults({});
    EXPECT_EQ(RemoteConfigService::Require().GetValue("K").stringValue, "kept");
    driver.reset();
    engine.reset();

    // JSON cut off in the middle of a list, as an interrupted write might leave it.
    WriteFile(data / "d/remote-config.json", "{\"activated\": [1, 2");
    Start();
    LogRecorder log;
    // The damaged file yields no values, so the default shows through. The file itself is renamed
    // rather than deleted, and its contents can still be looked at.
    RemoteConfigService::Require().SetDefaults({{"K", "default"}});
    EXPECT_EQ(RemoteConfigService::Require().GetValue("K").stringValue, "default");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "damaged"));
    EXPECT_TRUE(std::filesystem::exists(data / "d/remote-config.json.damaged"));
}

TEST_F(StandIns, RewardedVideoReportsPaidAtOnceEarnedAtTheEndAndClosedWhenClosed) {
    // Only the unit "served" gets an ad. Loading takes 1 second and the video 3, which sets the
    // frame counts below.
    Settings("AdsStandIn.json", R"({"rewarded": {"loadSeconds": 1}, "units": ["served"], "videoSeconds": 3,
                                    "paid": {"valueMicros": 1234, "currency": "USD", "precision": 1}})");
    Start();
    std::vector<std::string> seen;
    auto ad = std::make_shared<RewardedAd>("served");
    ad->OnAdLoaded.Add([&] { seen.push_back("loaded"); });
    ad->OnAdPaid.Add([&](AdValue v) { seen.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode); });
    ad->OnUserEarnedReward.Add([&](AdReward) { seen.push_back("earned"); });
    ad->OnAdClosed.Add([&] { seen.push_back("closed"); });
    ad->LoadAd({});
    Seconds(1.0);
    EXPECT_FALSE(ad->IsLoaded());  // the report waits for the queue
    driver->Step();
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    // Showing uses up the loaded ad, so it cannot be shown a second time without another load.
    EXPECT_FALSE(ad->IsLoaded());
    auto& overlay = VideoOverlay::Require();
    ASSERT_TRUE(overlay.IsShowing());
    EXPECT_EQ(overlay.CountdownLabel()->Text(), "3");
    // The paid report also travels through the queue. It arrives at the start of the video and
    // does not wait for the end.
    driver->Step(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "paid 1234 USD"}));
    // The handlers capture the list and not the ad, so they do not keep it alive. After the reset,
    // whatever still holds the ad belongs to the showing itself.
    std::weak_ptr<RewardedAd> weak = ad;
    ad.reset();  // dropped by its owner while shown: it still reports
    // With the two frames above, 62 frames or about 1.03 s have played. The remaining 1.97 s are
    // shown rounded up, as 2.
    Seconds(1.0);
    EXPECT_EQ(overlay.CountdownLabel()->Text(), "2");
    // Now 182 frames, about 3.03 s, just past the 3-second video. The reward comes at the end of
    // the video, before the viewer closes it.
    Seconds(2.0);
    EXPECT_EQ(overlay.CountdownLabel()->Text(), "Reward earned");
    EXPECT_FLOAT_EQ(overlay.Bar()->FillAmount(), 1.0f);
    EXPECT_EQ(seen.back(), "earned");
    overlay.CloseButton()->Press();
    driver->Step(2);
    EXPECT_EQ(seen.back(), "closed");
    EXPECT_FALSE(overlay.IsShowing());
    // Once closed has been reported nothing holds the ad any more, so keeping it alive while shown
    // does not turn into a leak.
    EXPECT_TRUE(weak.expired());

    // A unit that is not served fails to load.
    auto other = std::make_shared<RewardedAd>("elsewhere");
    bool failed = false;
    other->OnAdFailedToLoad.Add([&](AdError) { failed = true; });
    other->LoadAd({});
    // 72 frames: 60 for the load time, and some to spare for the queued report. A refusal takes
    // the load time as well.
    Seconds(1.2);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(other->IsLoaded());
}

TEST_F(StandIns, MalformedAdsSettingsNameTheFieldAndKeepTheDefaults) {
    // Three separate mistakes: a text where a number belongs, a negative time, and a text where a
    // list belongs. Each one falls back by itself.
    Settings("AdsStandIn.json", R"({"videoSeconds": "long", "rewarded": {"loadSeconds": -1}, "units": "all"})");
    Start();
    LogRecorder log;
    // The recorder was made after Start and still catches all three errors, so the settings are
    // read no earlier than this first use.
    const auto& s = MobileAds::Require().Settings();
    EXPECT_EQ(s.videoSeconds, 5.0);
    EXPECT_EQ(s.rewarded.loadSeconds, 1.0);
    // With the unit list rejected, the default is to serve every unit.
    EXPECT_TRUE(s.Serves("anything"));
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AdsStandIn.json: rewarded.loadSeconds"));
}

TEST_F(StandIns, UnattendedViewersWatchOrCloseEarly) {
    Start();
    // The same 4-second video is run twice, once watched to the end and once closed after 2
    // seconds.
    for (auto [viewer, seconds, earned] : {std::tuple{UnattendedViewer::Watch, 0.0f, true}, std::tuple{UnattendedViewer::CloseAfter, 2.0f, false}}) {
        auto& overlay = VideoOverlay::Require();
        overlay.SetUnattended(viewer, seconds);
        bool ended = false, closed = false;
        // The callbacks hold references to this round's locals, so the video has to be closed
        // before the round ends.
        overlay.Play({"Rewarded video", 4.0f, true, [&] { ended = true; }, [&] { closed = true; }});
        // A watching viewer lingers a moment after the end: still open at 4.4 s and closed by 4.6
        // s. The other one is still open at 1.9 s and gone by 2.1 s.
        Seconds(viewer == UnattendedViewer::Watch ? 4.4 : 1.9);
        EXPECT_FALSE(closed);
        Seconds(0.2);
        EXPECT_TRUE(closed);
        // Closing early still reports closed but not ended, so no reward can be drawn from it.
        EXPECT_EQ(ended, earned);
    }
}

TEST_F(StandIns, MediationKeepsItsOwnAvailabilityAndNeverLogsTheKey) {
    Settings("AdsStandIn.json", R"({"videoSeconds": 2, "mediation": {"loadSeconds": 3}})");
    Start();
    LogRecorder log;
    auto& m = Mediation::Require();
    std::vector<std::string> seen;
    m.onRewardedVideoAdRewarded.Add([&](MediationPlacement) { seen.push_back("rewarded"); });
    m.onRewardedVideoAdClosed.Add([&] { seen.push_back("closed"); });
    m.onRewardedVideoAdShowFailed.Add([&](MediationError) { seen.push_back("failed"); });
    m.Init("secret-app-key", {MediationAdUnit::Banner, MediationAdUnit::Interstitial, MediationAdUnit::RewardedVideo});
    m.ValidateIntegration();
    // Nothing has loaded yet, so the show fails. The report is there without a frame being
    // stepped: these events are raised directly and do not wait for a queue.
    m.ShowRewardedVideo();
    EXPECT_EQ(seen, (std::vector<std::string>{"failed"}));
    Seconds(3.0);
    ASSERT_TRUE(m.IsRewardedVideoAvailable());
    // A pause only hides the availability. After resuming, the loaded video can be shown at once
    // without another load.
    m.OnApplicationPause(true);
    EXPECT_FALSE(m.IsRewardedVideoAvailable());
    m.OnApplicationPause(false);
    m.ShowRewardedVideo();
    EXPECT_FALSE(m.IsRewardedVideoAvailable());
    Seconds(2.0);
    VideoOverlay::Require().Close();
    EXPECT_EQ(seen, (std::vector<std::string>{"failed", "rewarded", "closed"}));
    // The next load starts at the close and not at the show. Counted from the show, the 3 seconds
    // would have been over 1 second after closing; instead the video is still missing at 2.9 s and
    // there at 3.1 s.
    Seconds(2.9);
    EXPECT_FALSE(m.IsRewardedVideoAvailable());
    Seconds(0.2);
    EXPECT_TRUE(m.IsRewardedVideoAvailable());
    // Covers each message since before Init, the integrity check included, and prints the
    // offending one on failure.
    for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find("secret-app-key"), std::string::npos) << e.message;
}

}  // namespace
