#pragma once
// The remote-configuration service's stand-in. The "server" is the authored file
// assets/settings/RemoteServer.json:
//   {"dependencyStatus": "Available",   // or one of the Unavailable... names below
//    "fetchSeconds": 2,                  // seconds (unscaled) from a fetch to its answer
//    "outcome": "success",               // success, error, throttled, pending or cancelled
//    "fetchesPerHour": 5,                // more requests within an hour are throttled
//    "values": {"IS_ADMOB": "true"}}     // key -> text
// A missing file is a server that answers with no values. Anything malformed logs one error
// naming the file and the field, and fetches then fail with reason Error; a value that is
// not a text logs an error naming the key and is left out.
//
// Activated values and the times of the counted fetches are kept in
// <data folder>/remote-config.json and read again at the next start; a damaged file is moved
// aside to remote-config.json.damaged with a warning. The dependency check and the fetch
// answer as a real service's threads would: through the main-thread queue, at a set time.
#include <map>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Task.h"
#include "platform/services/StandInSupport.h"

namespace Platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* ToString(DependencyStatus status);

enum class LastFetchStatus { Success, Failure, Pending };
// Why the last fetch failed; Invalid stands for every other reason (a cancelled fetch).
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    // Wall-clock time of the last successful fetch (MinValue before any).
    DateTime fetchTime;
    // Until when fetches are refused, after a throttled one.
    DateTime throttledEndTime;
};

enum class ValueSource { Static, Default, Remote };

struct ConfigValue {
    std::string stringValue;
    ValueSource source = ValueSource::Static;
};

// Raised through a faulted fetch task.
class FetchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RemoteConfigService final : public EngineModule {
public:
    static constexpr int kDefaultFetchesPerHour = 5;

    static RemoteConfigService& Require();

    // Completes (through the main-thread queue) with the server's dependency status.
    Task<DependencyStatus> CheckAndFixDependenciesAsync();
    // Replaces the defaults; the order given is kept.
    void SetDefaults(std::vector<std::pair<std::string, std::string>> defaults);
    const std::vector<std::pair<std::string, std::string>>& Defaults() const { return defaults_; }
    // Asks the server unless the last fetched values are younger than `cacheExpiration`.
    // Completes successfully for a success or a pending answer, faulted for an error or a
    // throttled one, cancelled for a cancelled one.
    Task<void> FetchAsync(TimeSpan cacheExpiration);
    const ConfigInfo& Info() const { return info_; }
    // Makes the last fetched values the active ones and keeps them on disk; false when there
    // was nothing new to activate.
    bool Activate();
    // The activated value, else the default, else an empty static one.
    ConfigValue GetValue(const std::string& key) const;
    const std::map<std::string, std::string>& Activated() const { return activated_; }

    void OnTick() override;

    std::filesystem::path CacheFile() const;

private:
    struct Server {
        DependencyStatus dependencyStatus = DependencyStatus::Available;
        double fetchSeconds = 0.0;
        std::string outcome = "success";
        long long fetchesPerHour = kDefaultFetchesPerHour;
        std::map<std::string, std::string> values;
        bool malformed = false;
    };
    Server ReadServer() const;
    void LoadCache();
    void SaveCache() const;

    DueReports reports_;
    std::vector<std::pair<std::string, std::string>> defaults_;
    std::map<std::string, std::string> activated_;
    std::map<std::string, std::string> fetched_;
    bool hasFetched_ = false;
    std::vector<DateTime> fetchTimes_;  // counted requests, oldest first
    ConfigInfo info_;
    bool cacheLoaded_ = false;
};

}  // namespace Platform
