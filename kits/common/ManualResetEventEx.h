#pragma once
// A manual-reset event: Set releases every waiter and later waits return at once until
// Reset. May be waited on and set from different threads.
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Velmo::Common {

class ManualResetEventEx {
public:
    ManualResetEventEx() = default;
    ManualResetEventEx(const ManualResetEventEx&) = delete;
    ManualResetEventEx& operator=(const ManualResetEventEx&) = delete;

    void Wait();
    // True when the event was signalled within `ms` milliseconds (negative: no limit).
    bool Wait(std::int32_t ms);
    void Set();
    void Reset();
    // Nothing to release beyond the object itself; kept for callers written against it.
    void Dispose() {}

private:
    std::mutex mutex_;
    std::condition_variable signalled_;
    bool set_ = false;
};

}  // namespace Velmo::Common
