// The backend client on the local stand-in: login and the one-time display name, both
// statistics and lists, the error flags, and the mended name change that fails.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game/flow/DataHander.h"
#include "game/flow/DataKey.h"
#include "game/services/PlayFabManager.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/LocalGameBackend.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"

using Op = Platform::LocalGameBackend::Operation;
using Quellbrook::Data::DataHander;

namespace {

// Runs the backend client against a local backend that answers after a delay, so a test sends a
// request, steps the engine and then reads the client's flags and lists. Each test logs in before
// it posts scores or asks for lists. The backend and the preference store are installed globally
// for the length of one test, and the backend can be told to fail a given operation or go offline.
class Client : public ::testing::Test {
protected:
    // The store goes in before Reset, and the backend before the client is created, so neither the
    // reset nor the client meets whatever was installed earlier.
    Client() {
        Platform::Prefs::Use(std::make_shared<Platform::MemoryStore>());
        DataHander::Reset();
        backend = Platform::LocalGameBackend::Open(std::nullopt, 11);
        backend->SetLatency(0.3);
        Platform::GameBackend::Use(backend);
        driver.emplace(engine);
        client = Platform::SceneObject::Create("Managers")->AddComponent<PlayFabManager>();
    }
    ~Client() override {
        // Ends the stepping before the backend and store are taken away, so no step runs without
        // them.
        driver.reset();
        Platform::GameBackend::Use(nullptr);
        Platform::Prefs::Use(nullptr);
        DataHander::Reset();
    }
    // Steps until the given flag is true, at most 120 times, and tells whether it got there. It
    // cannot wait for a flag to clear.
    bool Until(bool PlayFabManager::*flag) {
        return driver->StepUntil([&] { return client->*flag; }, 120);
    }
    // Runs the full 120 steps, for answers that raise no flag, such as errors and the name change
    // after a login.
    void Settle() { driver->Step(120); }

    Platform::Engine engine;
    std::optional<Platform::FixedStepDriver> driver;
    std::shared_ptr<Platform::LocalGameBackend> backend;
    PlayFabManager* client = nullptr;
};

TEST_F(Client, LoginNamesTheAccountOncePostsBothStatisticsAndGetsBothLists) {
    DataHander::userName = "Abc";
    DataHander::countryCode = "DE";
    Platform::LogRecorder log;
    client->RequestLogin();
    // Already true before any answer has come.
    EXPECT_TRUE(client->IsUpdate);
    EXPECT_EQ(backend->TitleId(), "4F2A9");
    ASSERT_TRUE(Until(&PlayFabManager::IsLogined));
    // The login flag rises before the name change is done, so the test waits further for that.
    Settle();
    EXPECT_TRUE(client->IsUpdate);
    EXPECT_EQ(DataHander::playerID.size(), 16u);
    EXPECT_EQ(Platform::Prefs::GetString(Quellbrook::Data::DataKey::KEY_PLAYER_ID), DataHander::playerID);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "login sucess"));
    // The ID used to log in must not show up in any log message.
    for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find(DataHander::CustomID()), std::string::npos);

    client->SubmitScoreWorld(42);
    client->SubmitScoreCountry(42);
    ASSERT_TRUE(driver->StepUntil([&] { return client->IsSubmitedWorld && client->IsSubmitedCountry; }, 120));
    client->RequestLeaderboardWorld();
    client->RequestLeaderboardCountry();
    ASSERT_TRUE(driver->StepUntil([&] { return client->IsLoadedWolrd && client->IsLoadedCountry; }, 120));
    ASSERT_EQ(client->listPlayerLeaderBoardWorld.size(), 1u);
    // The display name is the user name and country code joined by a dash.
    EXPECT_EQ(*client->listPlayerLeaderBoardWorld[0].displayName, "Abc-DE");
    EXPECT_EQ(client->listPlayerLeaderBoardCountry[0].statValue, 42);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "got data country"));

    // A second login keeps the name it has.
    DataHander::userName = "Other";
    client->RequestLogin();
    // A new login clears the loaded flag at once, so the wait below cannot pass on the old list.
    EXPECT_FALSE(client->IsLoadedWolrd);
    ASSERT_TRUE(Until(&PlayFabManager::IsLogined));
    Settle();
    client->RequestLeaderboardWorld();
    ASSERT_TRUE(Until(&PlayFabManager::IsLoadedWolrd));
    EXPECT_EQ(*client->listPlayerLeaderBoardWorld[0].displayName, "Abc-DE");
}

TEST_F(Client, ErrorsClearTheirPairOfFlagsAndLogTheReport) {
    DataHander::countryCode = "US";
    client->RequestLogin();
    ASSERT_TRUE(Until(&PlayFabManager::IsLogined));
    client->SubmitScoreWorld(3);
    // Raises the world flag first, so the failed country post can be seen to clear it as well.
    ASSERT_TRUE(Until(&PlayFabManager::IsSubmitedWorld));
    Platform::LogRecorder log;
    backend->FailNext(Op::Statistics, 1);
    client->SubmitScoreCountry(3);
    Settle();
    EXPECT_FALSE(client->IsSubmitedWorld);
    EXPECT_FALSE(client->IsSubmitedCountry);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "something went wrong with your API call"));
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1u);

    client->RequestLeaderboardWorld();
    ASSERT_TRUE(Until(&PlayFabManager::IsLoadedWolrd));
    // The same pairing holds for the lists: a failed country request also drops the loaded world
    // flag.
    backend->FailNext(Op::Leaderboard, 1);
    client->RequestLeaderboardCountry();
    Settle();
    EXPECT_FALSE(client->IsLoadedWolrd || client->IsLoadedCountry);

    backend->SetOffline(true);
    // The client is still logged in from before, so this shows that a failed login clears the
    // flag.
    client->RequestLogin();
    Settle();
    EXPECT_FALSE(client->IsLogined);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "login fail"));
}

TEST_F(Client, AFailedNameChangeLetsTheFetchGoOnAndTheNextLoginTriesAgain) {
    DataHander::userName = "Abc";
    DataHander::countryCode = "DE";
    // Armed before the login, because the client sends the name change by itself once logged in.
    backend->FailNext(Op::DisplayName, 1);
    Platform::LogRecorder log;
    client->RequestLogin();
    ASSERT_TRUE(Until(&PlayFabManager::IsLogined));
    Settle();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "update user display error"));
    EXPECT_TRUE(client->IsUpdate);

    // Only one failure was armed, so this login's name change goes through.
    client->RequestLogin();
    Settle();
    // The list has an entry to read the name from only after a score is posted.
    client->SubmitScoreWorld(5);
    Settle();
    client->RequestLeaderboardWorld();
    ASSERT_TRUE(Until(&PlayFabManager::IsLoadedWolrd));
    EXPECT_EQ(*client->listPlayerLeaderBoardWorld[0].displayName, "Abc-DE");
}

}  // namespace
