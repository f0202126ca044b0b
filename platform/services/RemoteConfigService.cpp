/*
 * Imitates a remote configuration service with a fetch step and an activate step. FetchAsync reads
 * the server file, applies the age check and the hourly limit, and schedules an answer that OnTick
 * later releases; a success puts the values in fetched_. Activate copies them to activated_, which
 * GetValue searches before the defaults. Activated values and fetch times survive a restart, but
 * fetched values that were not activated do not. GetValue and Activate do not load the kept file,
 * so a dependency check, SetDefaults or FetchAsync must come first.
 */
#include "platform/services/RemoteConfigService.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/TextForms.h"
#include "platform/store/DataDirectory.h"

namespace Platform {

namespace {

// Must stay in the order of DependencyStatus: ToString indexes it by enum value and ReadServer
// casts the index back. A new status also needs the loop bound of 8 there raised.
constexpr const char* kStatusNames[] = {"Available",          "UnavailableDisabled",   "UnavailableInvalid",
                                        "UnavailableMissing", "UnavailablePermission", "UnavailableUpdating",
                                        "UnavailableUpdaterequired", "UnavailableOther"};

const TimeSpan kHour = TimeSpan(TimeSpan::TicksPerHour);

}  // namespace

const char* ToString(DependencyStatus status) { return kStatusNames[static_cast<int>(status)]; }

RemoteConfigService& RemoteConfigService::Require() { return Engine::Require().GetOrAddModule<RemoteConfigService>(); }

// Runs for each check and each fetch that calls it, so edits to the file take effect without a
// restart. Fields that are absent or refused keep the defaults of Server.
RemoteConfigService::Server RemoteConfigService::ReadServer() const {
    Server s;
    SettingsFile f = SettingsFile::Read("RemoteServer.json", false);
    if (!f.doc) {
        // False for a missing file, which then acts as a working server without values; true for
        // unreadable JSON, which makes fetches fail.
        s.malformed = f.malformed;
        return s;
    }
    const auto& doc = *f.doc;
    std::string status;
    if (f.Text(doc, "dependencyStatus", status)) {
        bool known = false;
        for (int i = 0; i < 8; ++i)
            if (status == kStatusNames[i]) {
                s.dependencyStatus = static_cast<DependencyStatus>(i);
                known = true;
            }
        if (!known) f.Fail("dependencyStatus", "Available or one of the Unavailable... statuses");
    }
    f.Number(doc, "fetchSeconds", s.fetchSeconds, 0);
    std::string outcome;
    if (f.Text(doc, "outcome", outcome)) {
        if (outcome == "success" || outcome == "error" || outcome == "throttled" || outcome == "pending" ||
            outcome == "cancelled")
            s.outcome = outcome;
        else
            f.Fail("outcome", "success, error, throttled, pending or cancelled");
    }
    f.Integer(doc, "fetchesPerHour", s.fetchesPerHour, 0);
    if (doc.contains("values")) {
        const auto& values = doc["values"];
        if (!values.is_object()) {
            f.Fail("values", "an object of key -> text");
        } else {
            for (const auto& [key, v] : values.items()) {
                // Logged directly and not through Fail, so one bad value does not mark the file
                // malformed and the other keys are still delivered.
                if (v.is_string())
                    s.values[key] = v.get<std::string>();
                else
                    Log::Error(f.path + ": values." + key + ": expected a text; the key is left out");
            }
        }
    }
    // Copied last, because each field check above may have set it.
    s.malformed = f.malformed;
    return s;
}

std::filesystem::path RemoteConfigService::CacheFile() const { return DataDirectory::Path() / "remote-config.json"; }

void RemoteConfigService::LoadCache() {
    if (cacheLoaded_) return;
    // Set before reading, so a failed load is not retried and later calls cannot overwrite newer
    // state in memory.
    cacheLoaded_ = true;
    std::filesystem::path file;
    try {
        file = CacheFile();
    } catch (const std::exception& e) {
        Log::Warning(std::string("remote configuration: no data folder (") + e.what() + "); nothing is kept");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before the possible rename below, since some platforms refuse to rename an open file.
    in.close();
    // With exceptions off, a syntax error yields a discarded value, which fails the is_object test
    // like any other wrong document.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    // Collected in locals first: a single bad entry rejects the whole file, and the members stay
    // untouched. Absent fields are accepted.
    std::map<std::string, std::string> activated;
    std::vector<DateTime> times;
    std::optional<DateTime> fetchTime;
    bool ok = doc.is_object();
    if (ok && doc.contains("activated")) {
        ok = doc["activated"].is_object();
        if (ok)
            for (const auto& [k, v] : doc["activated"].items()) {
                if (!v.is_string()) ok = false;
                else activated[k] = v.get<std::string>();
            }
    }
    if (ok && doc.contains("fetchTimes")) {
        ok = doc["fetchTimes"].is_array();
        if (ok)
            for (const auto& v : doc["fetchTimes"]) {
                auto t = v.is_string() ? TextForms::ParseDateTime(v.get<std::string>()) : std::nullopt;
                if (!t) ok = false;
                else times.push_back(*t);
            }
    }
    if (ok && doc.contains("fetchTime")) {
        fetchTime = doc["fetchTime"].is_string() ? TextForms::ParseDateTime(doc["fetchTime"].get<std::string>()) : std::nullopt;
        ok = fetchTime.has_value();
    }
    if (!ok) {
        std::filesystem::path aside = file;
        aside += ".damaged";
        std::error_code ec;
        // The error_code form does not throw; a failed move only adds its reason to the warning.
        std::filesystem::rename(file, aside, ec);
        Log::Warning(file.string() + ": damaged; moved aside to " + aside.string() +
                     (ec ? " (failed: " + ec.message() + ")" : std::string()) + "; starting without kept values");
        return;
    }
    activated_ = std::move(activated);
    fetchTimes_ = std::move(times);
    if (fetchTime) info_.fetchTime = *fetchTime;
}

void RemoteConfigService::SaveCache() const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["activated"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : activated_) doc["activated"][k] = v;
    doc["fetchTimes"] = nlohmann::ordered_json::array();
    for (DateTime t : fetchTimes_) doc["fetchTimes"].push_back(TextForms::FormatDateTime(t));
    // MinValue means no successful fetch yet, so the field is left out and LoadCache keeps that
    // state.
    if (info_.fetchTime != DateTime::MinValue()) doc["fetchTime"] = TextForms::FormatDateTime(info_.fetchTime);
    try {
        std::filesystem::path file = CacheFile();
        std::filesystem::path temp = file;
        // Written beside the real file and renamed over it, so an interrupted write leaves the
        // previous cache intact. The inner block closes the stream before the rename.
        temp += ".new";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            // The replace handler substitutes invalid UTF-8, where the default one would throw.
            std::string text = doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            // Flushed first, so that errors in buffered output show up in the check below.
            out.flush();
            if (!out) throw std::runtime_error("cannot write " + temp.string());
        }
        std::filesystem::rename(temp, file);
    } catch (const std::exception& e) {
        Log::Warning(std::string("remote configuration: the fetched values are not kept: ") + e.what());
    }
}

Task<DependencyStatus> RemoteConfigService::CheckAndFixDependenciesAsync() {
    LoadCache();
    TaskCompletionSource<DependencyStatus> tcs;
    DependencyStatus status = ReadServer().dependencyStatus;
    reports_.After(0.0, [tcs, status]() mutable { tcs.TrySetResult(status); });
    return tcs.GetTask();
}

void RemoteConfigService::SetDefaults(std::vector<std::pair<std::string, std::string>> defaults) {
    LoadCache();
    defaults_ = std::move(defaults);
}

Task<void> RemoteConfigService::FetchAsync(TimeSpan cacheExpiration) {
    LoadCache();
    TaskCompletionSource<void> tcs;
    Server server = ReadServer();
    DateTime now = Clock::Now();
    // An expiration of zero skips this shortcut and asks the server. With 12 hours, a fetch 11
    // hours old is reused and one exactly 12 hours old is not. Nothing new becomes available to
    // Activate on this path.
    if (cacheExpiration > TimeSpan() && info_.fetchTime != DateTime::MinValue() &&
        now - info_.fetchTime < cacheExpiration) {
        // Young enough: answered from what was fetched, without asking the server.
        reports_.After(0.0, [tcs]() mutable { tcs.TrySetResult(); });
        return tcs.GetTask();
    }
    // The hourly limit: requests of the last hour count.
    while (!fetchTimes_.empty() && now - fetchTimes_.front() >= kHour) fetchTimes_.erase(fetchTimes_.begin());
    // With a limit of 5 and requests at 10:00, 10:10, 10:20, 10:30 and 10:40, one at 10:50 is
    // refused until 11:00, when the oldest drops out. A limit of 0 refuses every request that gets
    // here; the list may then be empty, hence the now + kHour case.
    bool overLimit = static_cast<long long>(fetchTimes_.size()) >= server.fetchesPerHour;
    DateTime throttleEnd = overLimit ? (fetchTimes_.empty() ? now + kHour : fetchTimes_.front() + kHour) : now + kHour;
    if (!overLimit) {
        // Counted when sent, whatever the answer, and saved at once so that a restart does not
        // reset the limit. Refused requests are not counted.
        fetchTimes_.push_back(now);
        SaveCache();
    }
    // A malformed file outranks the limit, and the limit outranks the configured outcome.
    std::string outcome = server.malformed ? "error" : (overLimit ? "throttled" : server.outcome);
    double delay = overLimit ? 0.0 : server.fetchSeconds;
    reports_.After(delay, [this, tcs, outcome, throttleEnd, values = std::move(server.values)]() mutable {
        if (outcome == "success") {
            // Replaces the whole set, so a key missing from this answer disappears on activation.
            // GetValue sees none of it until then.
            fetched_ = std::move(values);
            hasFetched_ = true;
            // Info is updated before the task completes, so code waiting on the task reads the new
            // state. The failure reason is not reset and only has meaning while the status is
            // Failure.
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.fetchTime = Clock::Now();
            tcs.TrySetResult();
        } else if (outcome == "pending") {
            info_.lastFetchStatus = LastFetchStatus::Pending;
            tcs.TrySetResult();
        } else if (outcome == "cancelled") {
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Invalid;
            tcs.TrySetCanceled();
        } else if (outcome == "throttled") {
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Throttled;
            info_.throttledEndTime = throttleEnd;
            tcs.TrySetException(std::make_exception_ptr(FetchError("fetch throttled")));
        } else {
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
            tcs.TrySetException(std::make_exception_ptr(FetchError("the remote configuration could not be fetched")));
        }
    });
    return tcs.GetTask();
}

bool RemoteConfigService::Activate() {
    if (!hasFetched_) return false;
    // Each successful fetch can be activated once; a second call returns false until another one
    // succeeds.
    hasFetched_ = false;
    // Compares whole maps: fetching the same values again returns false, yet the save below still
    // records the newer fetch time.
    bool changed = fetched_ != activated_;
    activated_ = fetched_;
    SaveCache();
    return changed;
}

ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
    if (auto it = activated_.find(key); it != activated_.end()) return {it->second, ValueSource::Remote};
    // Searched in the order given, so the first of two defaults with the same key wins.
    for (const auto& [k, v] : defaults_)
        if (k == key) return {v, ValueSource::Default};
    return {};
}

void RemoteConfigService::OnTick() { reports_.PostDue(Engine::Require()); }

}  // namespace Platform
