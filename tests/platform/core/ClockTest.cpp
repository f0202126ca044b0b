/*
 * Tests the process-wide clock that can be swapped for a fake, and the system clock's view of the
 * local time zone. Both the installed clock and the TZ variable are global state, so guards put
 * them back when a test leaves its scope, also after a failed assertion.
 */
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

using namespace Platform;

namespace {

struct ClockGuard {
    ~ClockGuard() { Clock::Reset(); }
};

// Sets TZ for the life of the guard.
class TimeZoneGuard {
public:
    explicit TimeZoneGuard(const char* tz) {
        // Copied into a string, since the pointer from getenv may no longer hold once setenv
        // changes the variable. An unset TZ leaves old_ empty, and the destructor then removes the
        // variable again.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again.
        tzset();
    }
    ~TimeZoneGuard() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

}  // namespace

TEST(Clock, AnInstalledFakeClockDrivesNowUntilReset) {
    ClockGuard guard;
    // The fake is given local time and its offset from UTC, so UtcNow is 07:53:16 less two hours.
    const auto fake = std::make_shared<FakeClock>(DateTime(2026, 12, 18, 7, 53, 16), TimeSpan::FromHours(2));
    Clock::Set(fake);
    EXPECT_EQ(Clock::Now(), DateTime(2026, 12, 18, 7, 53, 16));
    EXPECT_EQ(Clock::UtcNow(), DateTime(2026, 12, 18, 5, 53, 16));

    fake->Advance(TimeSpan::FromHours(17));
    EXPECT_EQ(Clock::Now(), DateTime(2026, 12, 19, 0, 53, 16));
    fake->Set(DateTime(2027, 1, 1));
    EXPECT_EQ(Clock::Now(), DateTime(2027, 1, 1));
    EXPECT_EQ(Clock::Now(), Clock::Now()) << "a fake clock stands still";

    Clock::Reset();
    EXPECT_GE(Clock::Now().Year(), 2025) << "back on the system clock";
    Clock::Set(fake);
    Clock::Set(nullptr);
    EXPECT_GE(Clock::Now().Year(), 2025) << "a null clock means the system clock";
}

// Local time follows the zone; UTC does not.
TEST(Clock, SystemClockLocalTimeFollowsTheTimeZone) {
    SystemClock clock;
    const auto offsetMinutes = [&] {
        const DateTime utc = clock.UtcNow();
        const DateTime local = clock.Now();
        // The clock is read twice, a moment apart, so the difference is rounded to whole minutes.
        return std::lround((local - utc).TotalMinutes());
    };
    {
        TimeZoneGuard zone("XYZ-5:30");  // POSIX sign: east of Greenwich
        EXPECT_EQ(offsetMinutes(), 330);
    }
    {
        TimeZoneGuard zone("UTC0");
        EXPECT_EQ(offsetMinutes(), 0);
    }
}
