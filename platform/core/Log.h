#pragma once
// The debug log: info, warnings and errors go to stderr; tests record them.
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Exception entries carry an error's message and the error it wraps.
enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level;
    std::string message;
    // Exception entries only: the inner error, empty when there is none.
    std::exception_ptr inner{};
};

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    // An exception entry for an error with this message wrapping `inner` (may be empty).
    static void Exception(std::string_view message, std::exception_ptr inner = nullptr);

    // Whether entries also go to stderr while a recorder listens (default: no).
    static void SetEcho(bool echo);

private:
    static void WriteEntry(LogLevel level, std::string_view message, std::exception_ptr inner);
};

// Captures every entry written while it lives; recorders nest (the innermost sees all,
// and so do the outer ones). Entries still go to stderr when no recorder is active.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
};

}  // namespace Platform
