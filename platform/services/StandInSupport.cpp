/*
 * Provides checked reading of JSON settings and delayed delivery of callbacks. SettingsFile::Read
 * loads a document, and the typed readers copy a field out only if it is valid, recording problems
 * through Fail. DueReports holds work stored by After until its owner calls PostDue each tick,
 * which passes whatever is due to the engine's main-thread queue.
 */
#include "platform/services/StandInSupport.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Platform {

// An empty doc has two meanings: with malformed set the file is unusable, without it the file is
// merely absent and the caller's defaults apply.
SettingsFile SettingsFile::Read(const std::string& name, bool missingIsError) {
    SettingsFile f;
    Engine* engine = Engine::Current();
    // Without a running engine the path is relative to the working directory.
    std::filesystem::path file = engine ? engine->GetAssets().Root() / "settings" / name : std::filesystem::path("settings") / name;
    f.path = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (missingIsError) {
            f.malformed = true;
            Log::Error(f.path + ": cannot be read");
        }
        return f;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        f.malformed = true;
        Log::Error(f.path + ": not a JSON object");
        return f;
    }
    f.doc = std::move(doc);
    return f;
}

// Leaves doc in place, so the caller can go on and have each bad field logged in one pass.
void SettingsFile::Fail(const std::string& field, const std::string& expected) {
    malformed = true;
    Log::Error(path + ": " + field + ": expected " + expected);
}

namespace {
std::string Name(const std::string& where, const std::string& field) { return where.empty() ? field : where + "." + field; }
}  // namespace

// False covers both an absent field, which is no error, and a refused one; only malformed tells
// them apart. In both cases out keeps its value.
bool SettingsFile::Number(const nlohmann::json& in, const std::string& field, double& out, double min, const std::string& where) {
    if (!in.is_object() || !in.contains(field)) return false;
    const auto& v = in[field];
    // The type test comes first because get<double>() throws on a non-number.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min) {
        Fail(Name(where, field), "a number of at least " + std::to_string(static_cast<long long>(min)));
        return false;
    }
    out = v.get<double>();
    return true;
}

bool SettingsFile::Integer(const nlohmann::json& in, const std::string& field, long long& out, long long min,
                           const std::string& where) {
    if (!in.is_object() || !in.contains(field)) return false;
    const auto& v = in[field];
    // A number written as 5.0 is parsed as floating point and refused; 5 is accepted.
    if (!v.is_number_integer() || v.get<long long>() < min) {
        Fail(Name(where, field), "a whole number of at least " + std::to_string(min));
        return false;
    }
    out = v.get<long long>();
    return true;
}

bool SettingsFile::Text(const nlohmann::json& in, const std::string& field, std::string& out, const std::string& where) {
    if (!in.is_object() || !in.contains(field)) return false;
    const auto& v = in[field];
    if (!v.is_string()) {
        Fail(Name(where, field), "a text");
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool SettingsFile::Flag(const nlohmann::json& in, const std::string& field, bool& out, const std::string& where) {
    if (!in.is_object() || !in.contains(field)) return false;
    const auto& v = in[field];
    // No conversion: 1 or "true" in quotes is refused.
    if (!v.is_boolean()) {
        Fail(Name(where, field), "true or false");
        return false;
    }
    out = v.get<bool>();
    return true;
}

void DueReports::After(double seconds, std::function<void()> work) {
    Engine& engine = Engine::Require();
    // Negative delays count as zero. Even zero waits for the next PostDue, so work never runs
    // inside this call. The counter records call order for ties.
    reports_.push_back({engine.UnscaledElapsed() + std::max(0.0, seconds), next_++, std::move(work)});
}

void DueReports::PostDue(Engine& engine) {
    if (reports_.empty()) return;
    // A tiny tolerance so that "2 seconds" at 1/60 s a frame is due on frame 120, not 121.
    double now = engine.UnscaledElapsed() + 1e-9;
    // Due entries leave reports_ before any is posted, so adding new reports cannot disturb this
    // pass.
    std::vector<Report> due;
    for (auto it = reports_.begin(); it != reports_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = reports_.erase(it);
        } else {
            ++it;
        }
    }
    // Storage order is call order, not due order. Entries due at 2.0 (order 3), 2.0 (order 4) and
    // 1.5 (order 7) are posted as 7, 3, 4.
    std::stable_sort(due.begin(), due.end(), [](const Report& a, const Report& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& r : due) engine.GetMainThreadQueue().Post(std::move(r.work));
}

}  // namespace Platform
