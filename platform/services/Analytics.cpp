/*
 * Stamps events with the clock's time, hands them to the live recorders and appends them to a file
 * of JSON lines. Send goes through the engine's service when an engine is running and otherwise
 * reaches the recorders only. LogEvent records first and writes second, so a disk problem cannot
 * hide an event from a recorder. The recorders share one process-wide list without a lock.
 */
#include "platform/services/Analytics.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/TextForms.h"
#include "platform/store/DataDirectory.h"

namespace Platform {

namespace {
// Holds plain pointers to recorders it does not own; each one adds itself on construction and
// removes itself on destruction.
std::vector<AnalyticsRecorder*>& Recorders() {
    static std::vector<AnalyticsRecorder*> r;
    return r;
}
}  // namespace

AnalyticsService& AnalyticsService::Require() { return Engine::Require().GetOrAddModule<AnalyticsService>(); }

void AnalyticsService::Send(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    if (Engine::Current() != nullptr) {
        Require().LogEvent(name, std::move(parameters));
        return;
    }
    AnalyticsRecorder::Record({Clock::Now(), name, std::move(parameters)});
}

void AnalyticsService::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    AnalyticsEvent e{Clock::Now(), name, std::move(parameters)};
    AnalyticsRecorder::Record(e);
    Write(e);
}

// Worked out again on each call, so a changed folder applies from the next write.
std::filesystem::path AnalyticsService::File() const {
    return (folder_.empty() ? DataDirectory::Path() : folder_) / "analytics.jsonl";
}

std::filesystem::path AnalyticsService::OldFile() const {
    return (folder_.empty() ? DataDirectory::Path() : folder_) / "analytics.1.jsonl";
}

// The ordered JSON type keeps parameters in the order given. A repeated parameter name keeps its
// first place but takes the last value. Line breaks inside texts are escaped by the dump, so an
// event stays on one line.
std::string AnalyticsService::Line(const AnalyticsEvent& e) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& p : e.parameters) {
        if (const auto* text = std::get_if<std::string>(&p.value))
            parameters[p.name] = *text;
        else
            parameters[p.name] = std::get<std::int64_t>(p.value);
    }
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = TextForms::FormatDateTime(e.time);
    line["name"] = e.name;
    line["parameters"] = std::move(parameters);
    // Invalid UTF-8 in a name or value is replaced rather than ending the send.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsService::Write(const AnalyticsEvent& e) {
    std::string line = Line(e) + "\n";
    std::string problem;
    try {
        std::filesystem::path file = File();
        std::error_code ec;
        // A missing file sets ec, which skips the rotation, and the append below creates the file.
        auto size = std::filesystem::file_size(file, ec);
        // With the limit at 1048576 bytes, a file of 1048500 still takes a line of 76 bytes, while
        // one of 77 rotates it first. If the rename fails, the line is dropped, so the file does
        // not outgrow the limit.
        if (!ec && size + line.size() > kRotateBytes) {
            std::filesystem::rename(file, OldFile(), ec);
            if (ec) problem = "cannot rotate " + file.string() + ": " + ec.message();
        }
        if (problem.empty()) {
            std::ofstream out(file, std::ios::binary | std::ios::app);
            out.write(line.data(), static_cast<std::streamsize>(line.size()));
            // Flushing before the check makes a failed write show in the stream's state, not later
            // in the destructor, where it would go unnoticed.
            out.flush();
            if (!out) problem = "cannot write " + file.string();
        }
    } catch (const std::exception& ex) {
        problem = ex.what();
    }
    if (!problem.empty() && !warned_) {
        warned_ = true;
        Log::Warning("analytics: " + problem + "; events are not kept on disk for the rest of this run");
    }
}

AnalyticsRecorder::AnalyticsRecorder() { Recorders().push_back(this); }

AnalyticsRecorder::~AnalyticsRecorder() {
    auto& r = Recorders();
    // Removal is by address, so recorders may end in any order.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void AnalyticsRecorder::Record(const AnalyticsEvent& e) {
    for (AnalyticsRecorder* r : Recorders()) r->events_.push_back(e);
}

std::vector<std::string> AnalyticsRecorder::Names() const {
    std::vector<std::string> out;
    for (const auto& e : events_) out.push_back(e.name);
    return out;
}

std::vector<AnalyticsEvent> AnalyticsRecorder::Named(const std::string& name) const {
    std::vector<AnalyticsEvent> out;
    for (const auto& e : events_)
        if (e.name == name) out.push_back(e);
    return out;
}

}  // namespace Platform
