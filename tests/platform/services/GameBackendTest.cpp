// The game backend's stand-in: accounts, highest values with first-reached ties, leaderboard
// windows, hostile names, answer timing, offline and failing calls, the file and its seed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/LocalGameBackend.h"
#include "platform/store/DataDirectory.h"
#include "tests/platform/store/TempFolder.h"

using namespace Platform;
using Op = LocalGameBackend::Operation;

namespace {

class Backend : public ::testing::Test {
protected:
    Backend() {
        // The folder has to exist before Settings() can write a file into it.
        std::filesystem::create_directories(assets / "settings");
        Clock::Set(clock);
        engine = std::make_unique<Engine>(EngineOptions{.assetsRoot = assets.Path()});
        driver.emplace(*engine);
        backend = LocalGameBackend::Open(std::nullopt, 7);
        backend->SetTitleId("4F2A9");
        backend->SetLatency(0.0);
    }
    ~Backend() override {
        backend.reset();
        driver.reset();
        engine.reset();
        Clock::Reset();
    }
    void Settings(const std::string& name, const std::string& json) { WriteFile(assets / ("settings/" + name), json); }

    // Runs frames until the call has answered; the answer's error text, if it failed.
    template <class Call>
    std::optional<std::string> Await(LocalGameBackend& b, Call call) {
        bool answered = false;
        std::optional<std::string> error;
        call(b, [&] { answered = true; }, [&](const GameBackendError& e) {
            answered = true;
            error = e.GenerateErrorReport();
        });
        // An answer must not arrive while the call is still on the stack. Callers may rely on
        // their own code after the call running first.
        EXPECT_FALSE(answered) << "answered inside the call";
        // The limit of 600 turns an answer that never comes into a failed expectation instead of
        // an endless loop.
        EXPECT_TRUE(driver->StepUntil([&] { return answered; }, 600));
        return error;
    }
    std::optional<std::string> Login(LocalGameBackend& b, const std::string& id, std::string* playerId = nullptr) {
        return Await(b, [&](LocalGameBackend& be, auto ok, auto fail) {
            // Passing true creates the account when the id is unknown. The pointer and ok are
            // captured by copy because the surrounding lambda has returned by the time the answer
            // arrives.
            be.LoginWithCustomId(id, true, [=](const BackendLoginResult& r) { if (playerId) *playerId = r.playerId; ok(); }, fail);
        });
    }
    std::optional<std::string> Post(LocalGameBackend& b, std::vector<BackendStatisticUpdate> stats) {
        return Await(b, [&](LocalGameBackend& be, auto ok, auto fail) { be.UpdatePlayerStatistics(stats, ok, fail); });
    }
    std::optional<std::string> Name(LocalGameBackend& b, const std::string& name) {
        return Await(b, [&](LocalGameBackend& be, auto ok, auto fail) {
            be.UpdateUserTitleDisplayName(name, [=](const std::string&) { ok(); }, fail);
        });
    }
    // Defaults to the largest window, 100 entries from the top. A failed call also leaves the list
    // empty, so a test that must tell failure from an empty board has to pass error.
    std::vector<BackendLeaderboardEntry> Board(LocalGameBackend& b, const std::string& stat, int start = 0, int max = 100,
                                               std::optional<std::string>* error = nullptr) {
        std::vector<BackendLeaderboardEntry> out;
        auto e = Await(b, [&](LocalGameBackend& be, auto ok, auto fail) {
            // ok is copied since it is a parameter of a lambda that has already returned when the
            // list arrives. out can be held by reference because Board() stays in Await() until
            // then.
            be.GetLeaderboard(stat, start, max, [&, ok](const std::vector<BackendLeaderboardEntry>& list) { out = list; ok(); }, fail);
        });
        if (error) *error = e;
        return out;
    }
    // One player: logged in, named, posting.
    void Player(const std::string& id, const std::string& name, std::int32_t value, const std::string& stat = "HighScore") {
        ASSERT_FALSE(Login(*backend, id));
        ASSERT_FALSE(Name(*backend, name));
        ASSERT_FALSE(Post(*backend, {{stat, value}}));
    }
    static std::vector<std::string> Names(const std::vector<BackendLeaderboardEntry>& list) {
        std::vector<std::string> out;
        for (const auto& e : list) out.push_back(e.displayName.value_or("<none>") + ":" + std::to_string(e.statValue));
        return out;
    }

    // Declared first and therefore destroyed last, after everything that may still use files in
    // these folders.
    TempFolder assets, data;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime(2026, 12, 18, 7, 53, 16));
    std::unique_ptr<Engine> engine;
    // Optional because it needs the engine, which exists only once the constructor body has run.
    std::optional<FixedStepDriver> driver;
    std::shared_ptr<LocalGameBackend> backend;
};

TEST_F(Backend, LoginCreatesOneAccountPerTitleAndCustomIdWithASixteenHexDigitId) {
    std::string first, again, otherTitle;
    ASSERT_FALSE(Login(*backend, "guid-1 time: 12/18/2026", &first));
    ASSERT_FALSE(Login(*backend, "guid-1 time: 12/18/2026", &again));
    EXPECT_EQ(first, again);
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(first.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    // The same custom id under another title must lead to a different account.
    backend->SetTitleId("0000A");
    ASSERT_FALSE(Login(*backend, "guid-1 time: 12/18/2026", &otherTitle));
    EXPECT_NE(otherTitle, first);

    BackendProfile profile;
    ASSERT_FALSE(Await(*backend, [&](LocalGameBackend& b, auto ok, auto fail) {
        b.GetPlayerProfile([&, ok](const BackendProfile& p) { profile = p; ok(); }, fail);
    }));
    // The profile belongs to the most recent login, the one under the second title, and has no
    // name because none was set.
    EXPECT_EQ(profile.playerId, otherTitle);
    EXPECT_FALSE(profile.displayName);

    // With creation switched off, an id that has no account is an error and not a silent sign-up.
    EXPECT_TRUE(Await(*backend, [&](LocalGameBackend& b, auto ok, auto fail) {
        b.LoginWithCustomId("unknown", false, [ok](const BackendLoginResult&) { ok(); }, fail);
    }));
}

TEST_F(Backend, CallsBeforeALoginFail) {
    EXPECT_TRUE(Post(*backend, {{"HighScore", 3}}));
    EXPECT_TRUE(Name(*backend, "Abc-DE"));
}

TEST_F(Backend, DisplayNamesAreOneToTwentyFivePrintableCharacters) {
    ASSERT_FALSE(Login(*backend, "a"));
    // The cases sit on both sides of each rule: 25 and 26 characters, and none at all. C3 AB is
    // one complete UTF-8 letter, while C3 alone is a sequence cut short. Tab and 7F are control
    // characters.
    struct Case {
        std::string name;
        bool ok;
    } cases[] = {{"Abc-DE", true},         {std::string(25, 'x'), true}, {std::string(26, 'x'), false}, {"", false},
                 {"tab\there", false},      {"Zo\xC3\xAB-FR", true},      {"bad\xC3", false},             {"\x7F", false}};
    for (const auto& c : cases) EXPECT_EQ(!Name(*backend, c.name).has_value(), c.ok) << c.name;
}

TEST_F(Backend, AStatisticKeepsItsHighestValueAndTiesRankByWhoReachedThemFirst) {
    Player("a", "Ann-US", 10);
    Player("b", "Bob-DE", 12);
    Player("c", "Cid-DE", 10);
    ASSERT_FALSE(Login(*backend, "a"));
    ASSERT_FALSE(Post(*backend, {{"HighScore", 4}}));   // lower: kept at 10, still first to reach it
    ASSERT_FALSE(Login(*backend, "c"));
    ASSERT_FALSE(Post(*backend, {{"HighScore", 10}}));  // equal: does not move ahead of Ann
    EXPECT_EQ(Names(Board(*backend, "HighScore")), (std::vector<std::string>{"Bob-DE:12", "Ann-US:10", "Cid-DE:10"}));
    ASSERT_FALSE(Login(*backend, "a"));
    // A new best of 13 lifts Ann from second to first; the values of the other two stay as they
    // were.
    ASSERT_FALSE(Post(*backend, {{"HighScore", 13}}));
    auto board = Board(*backend, "HighScore");
    EXPECT_EQ(Names(board), (std::vector<std::string>{"Ann-US:13", "Bob-DE:12", "Cid-DE:10"}));
    // Positions count from zero, so the third entry has position 2.
    EXPECT_EQ(board[2].position, 2);
}

TEST_F(Backend, WindowsStartWhereAskedAndHoldAtMostAHundred) {
    // This player never posts, so the board below holds just the 150 seeded ones.
    ASSERT_FALSE(Login(*backend, "x"));
    backend->Seed([] {
        std::vector<BackendSeedPlayer> players;
        // Values fall from 150 to 1 without a tie, so player i lands at position i. Every tenth
        // player, starting with the first, has no name.
        for (int i = 0; i < 150; ++i) players.push_back({i % 10 == 0 ? std::nullopt : std::optional<std::string>("P" + std::to_string(i)), "US", 150 - i});
        return players;
    }());
    auto top = Board(*backend, "HighScore");
    ASSERT_EQ(top.size(), 100u);
    // A player without a name is still ranked and keeps the top place.
    EXPECT_FALSE(top[0].displayName);
    // The shown name joins the seeded name and country with a hyphen: "P1" and "US".
    EXPECT_EQ(*top[1].displayName, "P1-US");
    auto tail = Board(*backend, "HighScore", 140, 100);
    // From position 140 only 140..149 are left, so the window is shorter than the 100 asked for,
    // and its last value is 150 - 149 = 1.
    ASSERT_EQ(tail.size(), 10u);
    EXPECT_EQ(tail[0].position, 140);
    EXPECT_EQ(tail[9].statValue, 1);
    EXPECT_TRUE(Board(*backend, "HighScore-ZZ").empty());
    // One above the largest window, an empty window and a negative start are refused with an
    // error, not cut down to a valid range.
    for (auto [start, max] : {std::pair{0, 101}, {0, 0}, {-1, 10}}) {
        std::optional<std::string> error;
        Board(*backend, "HighScore", start, max, &error);
        EXPECT_TRUE(error) << start << " " << max;
    }
    EXPECT_FALSE(backend->Seed({{"Late", "US", 1}}));  // seeded once
}

TEST_F(Backend, HostileStatisticNamesAreKeptAsTheyAre) {
    const std::string hostile = "x'); DROP TABLE statistics; --";
    Player("a", "Ann-US", 5, hostile);
    EXPECT_EQ(Names(Board(*backend, hostile)), (std::vector<std::string>{"Ann-US:5"}));
    // Pasted into a query, this text would turn the condition true for every row and bring back
    // Ann's entry. An empty board shows it was compared as a plain name.
    EXPECT_TRUE(Board(*backend, "x' OR '1'='1").empty());
    // Odd characters are accepted but the length is not free: 65 characters and an empty name are
    // both refused.
    EXPECT_TRUE(Post(*backend, {{std::string(65, 's'), 1}}));
    EXPECT_TRUE(Post(*backend, {{"", 1}}));
}

TEST_F(Backend, AnswersComeAfterTheLatencyAndZeroLatencyInTheNextFrame) {
    ASSERT_FALSE(Login(*backend, "a"));
    bool done = false;
    // Called directly and not through Post(), because Await() runs as many frames as it needs and
    // would hide the count tested here.
    backend->UpdatePlayerStatistics({{"HighScore", 1}}, [&] { done = true; }, [](const GameBackendError&) {});
    EXPECT_FALSE(done);
    driver->Step(2);  // handed over in the first frame's tick, run in the next frame
    EXPECT_TRUE(done);

    // Overrides the delay of one operation and leaves the others at zero. The answer is still open
    // after 30 frames and arrives with the 31st, so a different step length or hand-over frame
    // changes these counts.
    backend->SetLatency(Op::Leaderboard, 0.5);
    done = false;
    backend->GetLeaderboard("HighScore", 0, 10, [&](const auto&) { done = true; }, [](const GameBackendError&) {});
    driver->Step(30);
    EXPECT_FALSE(done);
    driver->Step(1);
    EXPECT_TRUE(done);
}

TEST_F(Backend, OfflineAndFailNextGiveErrorsThenCallsWorkAgain) {
    backend->SetOffline(true);
    // EXPECT_TRUE means an error came back; being offline is reported through the failure callback
    // and still needs frames to arrive.
    EXPECT_TRUE(Login(*backend, "a"));
    backend->SetOffline(false);
    ASSERT_FALSE(Login(*backend, "a"));
    // The count is used up call by call: two posts fail and the third goes through without any
    // reset.
    backend->FailNext(Op::Statistics, 2);
    EXPECT_TRUE(Post(*backend, {{"HighScore", 1}}));
    EXPECT_TRUE(Post(*backend, {{"HighScore", 1}}));
    EXPECT_FALSE(Post(*backend, {{"HighScore", 1}}));
    EXPECT_FALSE(Name(*backend, "Ann-US"));  // other operations were not affected
}

TEST_F(Backend, AnAnswerDueAfterTheStandInIsGoneDoesNothing) {
    bool answered = false;
    // Both callbacks set the flag, so neither a success nor a failure may arrive late.
    backend->LoginWithCustomId("a", true, [&](const auto&) { answered = true; }, [&](const auto&) { answered = true; });
    backend.reset();
    // At zero latency an answer takes two frames, so three are enough for a stray one to show up.
    driver->Step(3);
    EXPECT_FALSE(answered);
}

TEST_F(Backend, TheFileIsPrivateKeptOverAReopenAndADamagedOneIsMovedAside) {
    const auto file = data / "backend.db";
    std::string id;
    {
        auto b = LocalGameBackend::Open(file, 1);
        b->SetTitleId("4F2A9");
        b->SetLatency(0.0);
        ASSERT_FALSE(Login(*b, "me", &id));
        ASSERT_FALSE(Name(*b, "Abc-DE"));
        ASSERT_FALSE(Post(*b, {{"HighScore", 9}}));
    }
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask strips the file type bits. What remains must be read and write for the owner and
    // nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600);
    {
        // Opened with a different second argument than before, so the matching id below cannot
        // depend on repeating it.
        auto b = LocalGameBackend::Open(file, 2);
        b->SetTitleId("4F2A9");
        b->SetLatency(0.0);
        std::string again;
        ASSERT_FALSE(Login(*b, "me", &again));
        // Login() creates missing accounts and would succeed even if the data were lost. The equal
        // id and the kept board entry are the real proof.
        EXPECT_EQ(again, id);
        EXPECT_EQ(Names(Board(*b, "HighScore")), (std::vector<std::string>{"Abc-DE:9"}));
    }
    // Replaces the whole content with text that is no database.
    WriteFile(file, std::string(4096, 'z'));
    // The recorder has to exist before Open(), which logs the damage while opening.
    LogRecorder log;
    auto b = LocalGameBackend::Open(file, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "backend.db"));
    int aside = 0;
    // The end of the moved file's name is not fixed, so files are counted by prefix; rfind with
    // start 0 matches only at the beginning. Exactly one copy may appear.
    for (const auto& e : std::filesystem::directory_iterator(data.Path()))
        if (e.path().filename().string().rfind("backend.db.corrupt-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1);
    b->SetTitleId("4F2A9");
    b->SetLatency(0.0);
    EXPECT_FALSE(Login(*b, "me"));
}

TEST_F(Backend, SettingsAndSeedFilesAreCheckedWithOneErrorNamingFileAndEntry) {
    Settings("Backend.json", R"({"titleId": "ABCDE", "latency": 0.25, "offline": true})");
    auto s = LocalGameBackendSettings::Read();
    EXPECT_EQ(s.titleId, "ABCDE");
    EXPECT_DOUBLE_EQ(s.latency, 0.25);
    EXPECT_TRUE(s.offline);
    {
        // A recorder of its own limits the error count to this one read.
        LogRecorder log;
        Settings("Backend.json", R"({"titleId": "XYZ", "latency": 0.25})");
        s = LocalGameBackendSettings::Read();
        EXPECT_EQ(s.titleId, LocalGameBackendSettings{}.titleId);
        // One bad field rejects the whole file: latency is valid here, yet it falls back to its
        // default along with titleId.
        EXPECT_DOUBLE_EQ(s.latency, LocalGameBackendSettings{}.latency);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Backend.json: titleId"));
    }
    Settings("BackendSeed.json", R"({"players": [{"name": "Lena", "country": "DE", "level": 87}, {"name": null, "country": "US", "level": 3}]})");
    auto seed = LocalGameBackend::ReadSeed();
    ASSERT_TRUE(seed);
    ASSERT_EQ(seed->size(), 2u);
    // A null name is allowed and gives a player without a name.
    EXPECT_FALSE((*seed)[1].name);
    // Each text breaks one rule: a hyphen in the name, which is also what joins name and country,
    // a country that is not a two-letter code, a level below 1, and players that is not a list.
    for (const char* bad : {R"({"players": [{"name": "A-B", "country": "DE", "level": 1}]})",
                            R"({"players": [{"name": "A", "country": "Germany", "level": 1}]})",
                            R"({"players": [{"name": "A", "country": "DE", "level": 0}]})", R"({"players": 3})"}) {
        LogRecorder log;
        Settings("BackendSeed.json", bad);
        // A bad file yields no seed at all, which differs from a valid but empty list.
        EXPECT_FALSE(LocalGameBackend::ReadSeed()) << bad;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "BackendSeed.json")) << bad;
    }
}

}  // namespace

namespace {

TEST(BackendShipped, TheCommittedSettingsAndSeedReadWithoutAnError) {
    Engine engine;  // the repository's assets
    // Set up after the engine, so the count at the end covers the two reads below and not the
    // engine's start.
    LogRecorder log;
    EXPECT_EQ(LocalGameBackendSettings::Read().titleId.size(), 5u);
    auto seed = LocalGameBackend::ReadSeed();
    ASSERT_TRUE(seed);
    // At least 150 players fill more than one leaderboard window of 100.
    EXPECT_GE(seed->size(), 150u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
