#pragma once
// The wall clock: the device's local date and time, which the meta-game's daily and
// hourly rewards run on. Code asks Clock::Now(); tests install a FakeClock.
#include <memory>
#include <mutex>

#include "platform/core/DateTime.h"

namespace Platform {

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime Now() const = 0;     // local time
    virtual DateTime UtcNow() const = 0;
};

class SystemClock final : public WallClock {
public:
    DateTime Now() const override;
    DateTime UtcNow() const override;
};

// Stands still until told otherwise. UtcNow() is Now() minus the given UTC offset.
class FakeClock final : public WallClock {
public:
    explicit FakeClock(DateTime now = DateTime(2026, 1, 1), TimeSpan utcOffset = TimeSpan());

    DateTime Now() const override;
    DateTime UtcNow() const override;
    void Set(DateTime now);
    void Advance(TimeSpan by);

private:
    mutable std::mutex mutex_;
    DateTime now_;
    TimeSpan utcOffset_;
};

// The process-wide clock; the system clock until Set() installs another.
class Clock {
public:
    static DateTime Now();
    static DateTime UtcNow();
    // A null clock means the system clock, as after Reset().
    static void Set(std::shared_ptr<WallClock> clock);
    static void Reset();
};

}  // namespace Platform
