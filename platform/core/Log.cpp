/*
 * Sends each entry to every live recorder, and to stderr when no recorder exists or echo is on.
 * The public writing calls all end in WriteEntry, which appends directly to the recorders' own
 * lists. One mutex guards the recorder list, the echo flag and those appends. A recorder registers
 * in its constructor and leaves in its destructor, so its lifetime is the recording window.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace Platform {
namespace {

// Function-local statics are built on first use, so logging also works from another file's static
// initialisers.
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
std::vector<LogRecorder*>& Recorders() {
    static std::vector<LogRecorder*> r;
    return r;
}
bool& Echo() {
    static bool echo = false;
    return echo;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "log";
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::SetEcho(bool echo) {
    std::lock_guard lock(LogMutex());
    Echo() = echo;
}

void Log::Write(LogLevel level, std::string_view message) { WriteEntry(level, message, nullptr); }

void Log::Exception(std::string_view message, std::exception_ptr inner) {
    WriteEntry(LogLevel::Exception, message, std::move(inner));
}

void Log::WriteEntry(LogLevel level, std::string_view message, std::exception_ptr inner) {
    std::lock_guard lock(LogMutex());
    auto& recorders = Recorders();
    // The view is copied into an owned string, and inner is copied rather than moved because
    // several recorders may need it.
    for (LogRecorder* r : recorders) r->entries_.push_back({level, std::string(message), inner});
    if (recorders.empty() || Echo()) {
        // A string_view need not be zero-terminated, so its length goes in as the precision, which
        // printf expects as an int.
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
}

LogRecorder::LogRecorder() {
    std::lock_guard lock(LogMutex());
    Recorders().push_back(this);
}

LogRecorder::~LogRecorder() {
    std::lock_guard lock(LogMutex());
    auto& r = Recorders();
    // Removal is by address, so recorders may be destroyed in any order.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::vector<std::string> LogRecorder::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e.message);
    return out;
}

bool LogRecorder::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(fragment) != std::string::npos;
    });
}

size_t LogRecorder::Count(LogLevel level) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace Platform
