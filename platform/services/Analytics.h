#pragma once
// The analytics service's stand-in: events by name with ordered parameters (text or 64-bit
// integer), each written as one JSON object a line to <data folder>/analytics.jsonl:
//   {"time": "12/18/2026 07:53:16", "name": "PLAYER_WIN", "parameters": {"LEVEL": "level_1-level_1"}}
// The time is the wall clock's local time. A file that would grow past 1 MiB is renamed to
// analytics.1.jsonl (the one old file kept) and started afresh. A failed write warns once per
// engine and is otherwise ignored: a send never fails visibly. AnalyticsRecorder captures the
// events for tests, also when the file cannot be written. Main thread only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"

namespace Platform {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t> value;

    static AnalyticsParameter Text(std::string name, std::string value) { return {std::move(name), std::move(value)}; }
    static AnalyticsParameter Integer(std::string name, std::int64_t value) { return {std::move(name), value}; }
    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
    DateTime time;
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

class AnalyticsService final : public EngineModule {
public:
    // Bytes after which the file is rotated.
    static constexpr std::uintmax_t kRotateBytes = 1024 * 1024;

    // The running engine's service, made on first use.
    static AnalyticsService& Require();
    // Sends through the running engine's service; without an engine only recorders see it.
    static void Send(const std::string& name, std::vector<AnalyticsParameter> parameters = {});

    void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters = {});

    // The folder the file goes to; empty (the default) is the data folder.
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    std::filesystem::path File() const;
    std::filesystem::path OldFile() const;

    // One line of the file, without its newline.
    static std::string Line(const AnalyticsEvent& e);

private:
    void Write(const AnalyticsEvent& e);
    std::filesystem::path folder_;
    bool warned_ = false;
};

// Captures every event sent while it lives; recorders nest like the log's.
class AnalyticsRecorder {
public:
    AnalyticsRecorder();
    ~AnalyticsRecorder();
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    std::vector<std::string> Names() const;
    // The events with that name.
    std::vector<AnalyticsEvent> Named(const std::string& name) const;
    void Clear() { events_.clear(); }

private:
    friend class AnalyticsService;
    static void Record(const AnalyticsEvent& e);
    std::vector<AnalyticsEvent> events_;
};

}  // namespace Platform
