#pragma once
// The game backend: accounts by custom id, a display name, statistics and leaderboards. The
// game talks only to this interface; answers always come on the main thread in a later frame,
// never inside the call, through exactly one of the two callbacks given.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct GameBackendError {
    // The readable report of what went wrong.
    std::string report;
    const std::string& GenerateErrorReport() const { return report; }
};

struct BackendLoginResult {
    std::string playerId;   // 16 hex digits
    bool newlyCreated = false;
};

struct BackendProfile {
    std::string playerId;
    std::optional<std::string> displayName;  // none until one is set
};

struct BackendStatisticUpdate {
    std::string statisticName;
    std::int32_t value = 0;
};

struct BackendLeaderboardEntry {
    std::optional<std::string> displayName;
    int position = 0;          // 0-based, best first
    std::int32_t statValue = 0;
};

class GameBackend {
public:
    // The largest leaderboard window one request may ask for.
    static constexpr int kMaxLeaderboardResults = 100;

    template <class T>
    using Done = std::function<void(const T&)>;
    using Failed = std::function<void(const GameBackendError&)>;

    virtual ~GameBackend() = default;

    // The title the next requests belong to (empty before one is set).
    virtual std::string TitleId() const = 0;
    virtual void SetTitleId(std::string titleId) = 0;

    // Logs in the account of `customId` under the current title, creating it when
    // `createAccount` is set; the session then belongs to that account.
    virtual void LoginWithCustomId(const std::string& customId, bool createAccount, Done<BackendLoginResult> done,
                                   Failed failed) = 0;
    // The logged-in player's profile.
    virtual void GetPlayerProfile(Done<BackendProfile> done, Failed failed) = 0;
    // Answers with the name as stored.
    virtual void UpdateUserTitleDisplayName(const std::string& displayName, Done<std::string> done, Failed failed) = 0;
    virtual void UpdatePlayerStatistics(std::vector<BackendStatisticUpdate> statistics, std::function<void()> done,
                                        Failed failed) = 0;
    // Entries from `startPosition` on, at most `maxResults` (1 to 100).
    virtual void GetLeaderboard(const std::string& statisticName, int startPosition, int maxResults,
                                Done<std::vector<BackendLeaderboardEntry>> done, Failed failed) = 0;

    // Installs the process's backend; null forgets it.
    static void Use(std::shared_ptr<GameBackend> backend);
    static bool HasBackend();
    // The installed backend; when none was, an in-memory stand-in, with one warning.
    static std::shared_ptr<GameBackend> Current();
};

}  // namespace Platform
