#pragma once
// The leaderboard's backend client. It logs in with the installation's custom id, gives the
// account its display name ("<name>-<country code>") once, posts the level as the statistics
// "HighScore" and "HighScore-<code>", and asks for both top-100 lists. Every answer only sets
// flags and stores lists; the leaderboard popup polls them each frame.
#include <string>
#include <vector>

#include "game/flow/Singleton.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/GameBackend.h"

class PlayFabManager : public Quellbrook::Pattern::Singleton<PlayFabManager> {
public:
    static constexpr const char* STATICSTIC_NAME = "HighScore";
    static constexpr int kTopCount = 100;

    // Authored.
    /// The backend title id (five hex digits), given to the backend when it has none.
    std::string titleId = "4F2A9";

    // Run-time state, all false at creation.
    bool IsLogined = false;
    bool IsLoadedWolrd = false;
    bool IsLoadedCountry = false;
    bool IsSubmitedWorld = false;
    bool IsSubmitedCountry = false;
    // Set by every login request; cleared while the display name is on its way.
    bool IsUpdate = false;
    std::vector<Platform::BackendLeaderboardEntry> listPlayerLeaderBoardWorld;
    std::vector<Platform::BackendLeaderboardEntry> listPlayerLeaderBoardCountry;

    void RequestLogin();
    void SubmitScoreWorld(int playerScore);
    void SubmitScoreCountry(int playerScore);
    void RequestLeaderboardWorld();
    void RequestLeaderboardCountry();

    const std::vector<Platform::BackendLeaderboardEntry>& GetDataPlayerLeaderBoardWorld() const {
        return listPlayerLeaderBoardWorld;
    }
    const std::vector<Platform::BackendLeaderboardEntry>& GetDataPlayerLeaderBoardCountry() const {
        return listPlayerLeaderBoardCountry;
    }
    void ResetRequest();
    void ResetRun();

    static void Describe(Platform::TypeBuilder<PlayFabManager>& t);

private:
    static std::string CountryStatistic();
    void RequestProfile();
    void OnSubmitError(const Platform::GameBackendError& error);
    void OnListError(const Platform::GameBackendError& error);
    static void LogApiError(const Platform::GameBackendError& error);

    // A profile or a name change has shown the account with a display name.
    bool accountNamed_ = false;
};
