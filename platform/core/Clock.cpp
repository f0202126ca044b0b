/*
 * Answers each static Clock call from one replaceable clock in a shared slot. The caller copies
 * the shared pointer under a mutex and asks the clock after releasing it, so a clock replaced
 * meanwhile lives until the call returns. The system clock converts real time into a DateTime,
 * while the fake one returns a stored local time under its own mutex.
 */
#include "platform/core/Clock.h"

#include <algorithm>
#include <ctime>
#include <stdexcept>
#include <string>
#include <utility>

namespace Platform {
namespace {

// tm_sec may read 60 during a leap second; the calendar has no such second.
DateTime FromBrokenDown(const std::tm& tm, long nanoseconds) {
    // A tick is 100 ns, so 123456789 ns adds 1234567 ticks and the remainder is dropped.
    return DateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59))
        .AddTicks(nanoseconds / 100);
}

template <typename Convert>
DateTime ReadSystemClock(Convert convert, const char* what) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    // The converters passed in fill this local tm, so concurrent calls share no buffer.
    if (convert(&ts.tv_sec, &tm) == nullptr) throw std::runtime_error(std::string("The system clock gave no ") + what + " time.");
    return FromBrokenDown(tm, ts.tv_nsec);
}

std::mutex& CurrentMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<WallClock>& CurrentSlot() {
    static std::shared_ptr<WallClock> clock = std::make_shared<SystemClock>();
    return clock;
}

std::shared_ptr<WallClock> Current() {
    std::lock_guard lock(CurrentMutex());
    return CurrentSlot();
}

}  // namespace

DateTime SystemClock::Now() const { return ReadSystemClock(localtime_r, "local"); }
DateTime SystemClock::UtcNow() const { return ReadSystemClock(gmtime_r, "UTC"); }

FakeClock::FakeClock(DateTime now, TimeSpan utcOffset) : now_(now), utcOffset_(utcOffset) {}

DateTime FakeClock::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

DateTime FakeClock::UtcNow() const {
    std::lock_guard lock(mutex_);
    // With an offset of two hours, a stored 12:00 gives 10:00.
    return now_ - utcOffset_;
}

void FakeClock::Set(DateTime now) {
    std::lock_guard lock(mutex_);
    now_ = now;
}

void FakeClock::Advance(TimeSpan by) {
    std::lock_guard lock(mutex_);
    now_ = now_ + by;
}

DateTime Clock::Now() { return Current()->Now(); }
DateTime Clock::UtcNow() { return Current()->UtcNow(); }

void Clock::Set(std::shared_ptr<WallClock> clock) {
    // Replacing null here keeps the slot filled, so callers can dereference Current() unchecked.
    if (!clock) clock = std::make_shared<SystemClock>();
    std::lock_guard lock(CurrentMutex());
    CurrentSlot() = std::move(clock);
}

void Clock::Reset() { Set(nullptr); }

}  // namespace Platform
