#pragma once
// The game backend's stand-in: a SQLite file <data folder>/backend.db (mode 0600), or memory for
// tests. Accounts are kept per title id and custom id; a statistic keeps its highest value, and
// equal values rank by who reached them first. Answers come after a latency in unscaled
// seconds, through the main-thread queue, so they always land in a later frame.
//
// assets/settings/Backend.json:
//   {"titleId": "4F2A9",   // five hex digits
//    "latency": 0.3,       // seconds (unscaled) from a call to its answer
//    "offline": false}     // every call fails as with no network
// assets/settings/BackendSeed.json, players put on a fresh title once:
//   {"players": [{"name": "Lena", "country": "DE", "level": 87}, {"name": null, "country": "US", "level": 3}]}
// A seeded player gets the display name "<name>-<country>" (none for a null name) and the
// statistics "HighScore" and "HighScore-<country>" at its level. Anything malformed logs one
// error naming the file and the entry; the settings then keep their defaults, the seed is not
// applied. A damaged database is moved aside ("backend.db.corrupt-<stamp>") and started afresh.
// The custom id is never logged.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/services/GameBackend.h"

namespace Platform {

struct BackendSeedPlayer {
    std::optional<std::string> name;
    std::string country;
    std::int32_t level = 0;
};

struct LocalGameBackendSettings {
    std::string titleId = "4F2A9";
    double latency = 0.3;
    bool offline = false;

    // Reads Backend.json; a missing file is the defaults.
    static LocalGameBackendSettings Read();
};

class LocalGameBackend final : public GameBackend, public std::enable_shared_from_this<LocalGameBackend> {
public:
    enum class Operation { Login, Profile, DisplayName, Statistics, Leaderboard };
    static constexpr int kOperationCount = 5;
    static constexpr std::size_t kMaxDisplayName = 25;

    // A stand-in on `file` (null: in memory). `seed` chooses the player ids made.
    static std::shared_ptr<LocalGameBackend> Open(std::optional<std::filesystem::path> file, std::uint64_t seed);
    // What the program installs: the data folder's backend.db, Backend.json and the seed file.
    static std::shared_ptr<LocalGameBackend> OpenForProgram();
    // Reads BackendSeed.json; none when it is missing or malformed (logged).
    static std::optional<std::vector<BackendSeedPlayer>> ReadSeed();

    ~LocalGameBackend() override;

    // Puts the players on the current title unless it was seeded before; false when it was.
    bool Seed(const std::vector<BackendSeedPlayer>& players);

    void SetLatency(double seconds);
    void SetLatency(Operation op, double seconds);
    void SetOffline(bool offline) { offline_ = offline; }
    // The next `count` calls of `op` fail.
    void FailNext(Operation op, int count);

    std::string TitleId() const override { return titleId_; }
    void SetTitleId(std::string titleId) override { titleId_ = std::move(titleId); }
    void LoginWithCustomId(const std::string& customId, bool createAccount, Done<BackendLoginResult> done,
                           Failed failed) override;
    void GetPlayerProfile(Done<BackendProfile> done, Failed failed) override;
    void UpdateUserTitleDisplayName(const std::string& displayName, Done<std::string> done, Failed failed) override;
    void UpdatePlayerStatistics(std::vector<BackendStatisticUpdate> statistics, std::function<void()> done,
                                Failed failed) override;
    void GetLeaderboard(const std::string& statisticName, int startPosition, int maxResults,
                        Done<std::vector<BackendLeaderboardEntry>> done, Failed failed) override;

    // Whether the text is a display name the backend takes: 1 to 25 printable characters.
    static bool ValidDisplayName(const std::string& name);

private:
    struct Database;
    LocalGameBackend(std::unique_ptr<Database> db, std::uint64_t seed);

    // Runs `work` after the operation's latency, or fails it as offline or as a failed call.
    void Answer(Operation op, std::function<void()> work, const Failed& failed);
    std::string NewPlayerId();

    std::unique_ptr<Database> db_;
    std::mt19937_64 ids_;
    std::string titleId_;
    std::array<double, kOperationCount> latency_{};
    std::array<int, kOperationCount> failNext_{};
    bool offline_ = false;
    std::optional<long long> session_;  // the logged-in account's row
};

}  // namespace Platform
