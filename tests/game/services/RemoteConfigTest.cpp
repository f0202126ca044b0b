// The remote-configuration completion: what it logs, what it writes, and which manager starts.
#include <string>
#include <vector>

#include "game/flow/Config.h"
#include "tests/game/services/AdsFixture.h"

using Quellbrook::Common::Config;
using Quellbrook::Controller::RemoteConfig;
using Quellbrook::Data::DataHander;

namespace AdsTesting {
namespace {

// Builds the "values" object of a server file, with numbers and flags written as strings. The
// remote/ ids differ from the prod/ defaults and from the test/ ids in place before anything is
// applied, so a check can tell which source won. The extra text goes in before the closing brace
// and must start with its own comma; a key repeated there is meant to replace the earlier one.
std::string Values(const std::string& isAdmob, const std::string& extra = "") {
    return R"({"IS_ADMOB": ")" + isAdmob + R"(", "ADMOB_ANDROID_BANNER_ID": "remote/banner",
        "ADMOB_ANDROID_INTERTITIAL_ID": "remote/interstitial", "ADMOB_ANDROID_REWARDED_ID": "remote/rewarded",
        "IS_SHOW_TUTORIAL": "false", "INTER_AD_SHOW_COUNT": "4", "INTER_AD_SHOW_COUNT_IN_NEW_APP": "6",
        "TIME_INTER_AD_SHOW_DELAY": "40", "VERSION_APP": "2.1.0", "DESCRIPTION_APP": "Faster fish")" + extra + "}";
}

// Runs the remote configuration against a server file written by the test and gathers what the
// completion logged. The ads managers and the log come from the base fixture.
class Completion : public AdsFixture {
protected:
    // The completion's own lines, in order.
    std::vector<std::string> CompletionLog() const {
        // Picks the lines by how they begin, since rfind at position 0 finds a prefix. "Latest
        // Fetch" needs its own test because it does not begin with "Fetch".
        std::vector<std::string> out;
        for (const auto& m : log.Messages(Platform::LogLevel::Info))
            if (m.rfind("Fetch", 0) == 0 || m.rfind("Remote data", 0) == 0 || m.rfind("Latest Fetch", 0) == 0) out.push_back(m);
        return out;
    }
    // The flag is set before Init because it decides which interstitial count applies. Three
    // seconds cover the longest fetch used here, which takes two.
    void RunRemote(bool newGame = true) {
        DataHander::isNewGame = newGame;
        remote->Init();
        Seconds(3.0);
    }
};

enum class Started { None, Admob, IronSource };

// One server file and what must hold after it. Where no manager starts, the expected settings are
// partly or wholly those from before the apply, such as "test/banner", 1 and 9.
struct Case {
    const char* name;
    std::string server;
    bool newGame;
    std::vector<std::string> logs;
    Started started;
    bool isAdmob;
    std::string bannerId;
    int interCount;
    int delay;
    std::string version;
};

// Any end of the fetch itself, even an error or a cancel, leads to applying values and starting
// one manager. None starts when the dependency check fails or a value cannot be read.
TEST_F(Completion, OutcomesValuesAndTheManagerThatStarts) {
    const std::string ready = "Remote data loaded and ready (last fetch time 12/18/2026 07:53:16).";
    // The interstitial count shows which key was used: a new game takes 6 from the server or 5
    // from the defaults, any other game 4 or 3. In the "six" case the flag and the banner id are
    // applied before the bad count, while the count, the delay and the version after it keep their
    // old values.
    const Case cases[] = {
        {"dependency failure", R"({"dependencyStatus": "UnavailableMissing"})", true, {}, Started::None, false, "test/banner", 1, 9, "1.0.0"},
        {"success", R"({"fetchSeconds": 2, "values": )" + Values("true") + "}", true,
         {"Fetch completed successfully!", ready}, Started::Admob, true, "remote/banner", 6, 40, "2.1.0"},
        {"error: the defaults", R"({"outcome": "error", "values": )" + Values("false") + "}", true,
         {"Fetch encountered an error.", "Fetch failed for unknown reason"}, Started::Admob, true, "prod/banner", 5, 25, "1.0.0"},
        {"throttled", R"({"outcome": "throttled"})", true,
         {"Fetch encountered an error.", "Fetch throttled until 12/18/2026 08:53:16"}, Started::Admob, true, "prod/banner", 5, 25, "1.0.0"},
        {"throttled by the hourly limit", R"({"fetchesPerHour": 0, "values": )" + Values("false") + "}", true,
         {"Fetch encountered an error.", "Fetch throttled until 12/18/2026 08:53:16"}, Started::Admob, true, "prod/banner", 5, 25, "1.0.0"},
        {"pending", R"({"outcome": "pending"})", true,
         {"Fetch completed successfully!", "Latest Fetch call still pending."}, Started::Admob, true, "prod/banner", 5, 25, "1.0.0"},
        {"cancelled", R"({"outcome": "cancelled"})", true, {"Fetch canceled."}, Started::Admob, true, "prod/banner", 5, 25, "1.0.0"},
        {"False", R"({"values": )" + Values("False") + "}", true, {"Fetch completed successfully!", ready}, Started::IronSource,
         false, "remote/banner", 6, 40, "2.1.0"},
        {"blanks around false", R"({"values": )" + Values(" false ") + "}", true, {"Fetch completed successfully!", ready},
         Started::IronSource, false, "remote/banner", 6, 40, "2.1.0"},
        {"FALSE, not a new game", R"({"values": )" + Values("FALSE") + "}", false, {"Fetch completed successfully!", ready},
         Started::IronSource, false, "remote/banner", 4, 40, "2.1.0"},
        {"0 ends the apply at IS_ADMOB", R"({"values": )" + Values("0") + "}", true, {"Fetch completed successfully!", ready},
         Started::None, false, "test/banner", 1, 9, "1.0.0"},
        {"a bad count keeps the later keys", R"({"values": )" + Values("true", R"(, "INTER_AD_SHOW_COUNT_IN_NEW_APP": "six")") + "}",
         true, {"Fetch completed successfully!", ready}, Started::None, true, "remote/banner", 1, 9, "1.0.0"},
        {"defaults, not a new game", R"({"outcome": "error"})", false,
         {"Fetch encountered an error.", "Fetch failed for unknown reason"}, Started::Admob, true, "prod/banner", 3, 25, "1.0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Server(c.server);
        // Activated values outlive a start, so the data folder is emptied before each case;
        // otherwise the error cases would show the values of an earlier success instead of the
        // defaults.
        std::filesystem::remove_all(data.Path() / "d");
        std::filesystem::create_directories(data.Path() / "d");
        Start();
        // Cleared after the start, so the line and error counts below cover the remote run alone.
        log.Clear();
        RunRemote(c.newGame);
        if (c.server.find("\"six\"") != std::string::npos) {
            // Values written before the bad key stand; the later ones keep theirs.
            EXPECT_FALSE(Config::IsShowTutorial());
        }
        EXPECT_EQ(CompletionLog(), c.logs);
        EXPECT_EQ(admob->IsStarted(), c.started == Started::Admob);
        EXPECT_EQ(ironSource->IsStarted(), c.started == Started::IronSource);
        EXPECT_EQ(Config::IsAdmob(), c.isAdmob);
        EXPECT_EQ(Config::AdmobAndroidBannerId(), c.bannerId);
        EXPECT_EQ(Config::InterstitialAdShowCount(), c.interCount);
        EXPECT_EQ(Config::TimeInterAdShowDelay(), c.delay);
        EXPECT_EQ(DataHander::version_app, c.version);
        // A case in which no manager starts must log exactly one error, and the others none. A
        // failed fetch is therefore reported as information, not as an error.
        size_t errors = log.Count(Platform::LogLevel::Error);
        bool expectError = c.started == Started::None;
        EXPECT_EQ(errors, expectError ? 1u : 0u);
        if (std::string(c.name) == "dependency failure") {
            EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "UnavailableMissing"));
            // The dependency check comes before the defaults are registered, so a failure there
            // leaves none.
            EXPECT_TRUE(remote->defaults.empty());
        }
        ExpectNoSecretInTheLog();
    }
}

// The server sends no values, so what is applied comes from the defaults. They are kept as an
// ordered list of thirteen pairs, which is why the banner id can be checked at index 1 and the
// description at index 12.
TEST_F(Completion, DefaultsAreRegisteredInOrderAndASecondInitWarns) {
    Server(R"({"values": {}})");
    Start();
    RunRemote();
    std::vector<std::string> keys;
    for (const auto& [k, v] : remote->defaults) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"IS_ADMOB", "ADMOB_ANDROID_BANNER_ID", "ADMOB_ANDROID_INTERTITIAL_ID",
                                              "ADMOB_ANDROID_REWARDED_ID", "IS_REWARDED_INTERSTITIAL", "IS_SHOW_CROSS_ADS",
                                              "IS_SHOW_TUTORIAL", "INTER_AD_SHOW_COUNT", "TIME_INTER_AD_SHOW_DELAY",
                                              "INTER_AD_SHOW_COUNT_IN_NEW_APP", "VERSION_APP", "VERSION_APP_IOS", "DESCRIPTION_APP"}));
    EXPECT_EQ(remote->defaults[1].second, "prod/banner");
    EXPECT_EQ(remote->defaults[12].second, "New Update");
    EXPECT_EQ(DataHander::descritption_app, "New Update");

    log.Clear();
    remote->Init();
    admob->Init();
    // Gives a second fetch time to finish and log, so that the missing "Fetch" line means none was
    // started.
    Seconds(3.0);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 2u);
    EXPECT_FALSE(log.Contains(Platform::LogLevel::Info, "Fetch"));  // no second fetch
    // The defaults chose the other manager, so the first Init here is a real start without a
    // warning. The second one adds the third warning.
    ironSource->Init();
    ironSource->Init();
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 3u);
}

// The data folder is kept between the two starts. When the second fetch fails, the values
// activated in the first run are applied, so the banner id stays "remote/banner" and does not fall
// back to "prod/banner".
TEST_F(Completion, ALaterStartWithoutTheRemoteAppliesTheLastActivatedValues) {
    Server(R"({"values": )" + Values("true") + "}");
    Start();
    RunRemote();
    ASSERT_EQ(Config::AdmobAndroidBannerId(), "remote/banner");
    Server(R"({"outcome": "error"})");
    Start();
    log.Clear();
    RunRemote();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Fetch failed for unknown reason"));
    EXPECT_EQ(Config::AdmobAndroidBannerId(), "remote/banner");
    EXPECT_EQ(DataHander::version_app, "2.1.0");
    EXPECT_TRUE(admob->IsStarted());
}

// One field of the wrong type spoils the whole file: IS_ADMOB is a valid "false" in it, yet the
// default of true is what counts in the end.
TEST_F(Completion, AMalformedRemoteFileNamesTheFieldAndTheFetchFails) {
    Server(R"({"fetchSeconds": "soon", "values": {"IS_ADMOB": "false"}})");
    Start();
    RunRemote();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "RemoteServer.json: fetchSeconds"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Fetch failed for unknown reason"));
    EXPECT_TRUE(Config::IsAdmob());  // the defaults
    EXPECT_TRUE(admob->IsStarted());
}

}  // namespace
}  // namespace AdsTesting
