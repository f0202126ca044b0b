/*
 * Pins down the calendar and tick arithmetic of DateTime and TimeSpan. Both types hold a signed
 * 64-bit count of ticks; for DateTime it starts at 0 on 0001-01-01 and ends with the year 9999.
 * Known instants and boundary tables cover single cases, while one loop walks the whole calendar
 * against a separately written day count. The remaining tests cover rounding of double arguments,
 * sign handling, and which error is raised when a result leaves the range.
 */
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/core/Errors.h"

using namespace Platform;

namespace {

// An independent day count (days since 1970-01-01 of a proleptic Gregorian date), written
// with March-based years so that it shares no step with the class under test.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the very end of a year.
    y -= m <= 2;
    // Integer division truncates toward zero, so negative years are shifted by 399 first to round
    // down: year -1 gives -400 / 400 = -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days before the month, counted from March: March gives 2 / 5 = 0, April gives 155 / 5 = 31.
    // The day of the month is then added from zero.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 moves day 0 to 1970-01-01. For that date y is
    // 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// The ticks in the 719162 days from 0001-01-01 to 1970-01-01.
constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

}  // namespace

TEST(DateTime, FieldsOfAKnownInstant) {
    const DateTime d(2026, 12, 18, 7, 53, 16, 250);
    EXPECT_EQ(d.Year(), 2026);
    EXPECT_EQ(d.Month(), 12);
    EXPECT_EQ(d.Day(), 18);
    EXPECT_EQ(d.Hour(), 7);
    EXPECT_EQ(d.Minute(), 53);
    EXPECT_EQ(d.Second(), 16);
    EXPECT_EQ(d.Millisecond(), 250);
    EXPECT_EQ(d.DayOfWeek(), 5);  // a Friday
    EXPECT_EQ(d.DayOfYear(), 352);
    EXPECT_EQ(d.Date(), DateTime(2026, 12, 18));
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), UnixEpochTicks);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), 1);  // a Monday
}

TEST(DateTime, MinAndMaxValue) {
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    EXPECT_EQ(DateTime().Ticks(), 0);
    const DateTime max = DateTime::MaxValue();
    // One tick short of the year 10000, which would begin after 3652059 full days.
    EXPECT_EQ(max.Ticks(), 3'155'378'975'999'999'999);
    EXPECT_EQ(max.Year(), 9999);
    EXPECT_EQ(max.Month(), 12);
    EXPECT_EQ(max.Day(), 31);
    EXPECT_EQ(max.Hour(), 23);
    EXPECT_EQ(max.Minute(), 59);
    EXPECT_EQ(max.Second(), 59);
    EXPECT_EQ(max.Millisecond(), 999);
    EXPECT_EQ(max.DayOfYear(), 365);
    EXPECT_THROW(DateTime(max.Ticks() + 1), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(int64_t{-1}), ArgumentOutOfRangeError);
}

// Every day of the calendar, against the independent count: the fields read back, the
// fields rebuild the same instant, and the weekday turns once per day.
TEST(DateTime, EveryDayAgreesWithAnIndependentCalendar) {
    // The division drops the time of day, so the loop bound is the index of 9999-12-31 and must be
    // included.
    const int64_t lastDay = DateTime::MaxValue().Ticks() / TimeSpan::TicksPerDay;
    const int64_t epochDay = UnixEpochTicks / TimeSpan::TicksPerDay;
    for (int64_t n = 0; n <= lastDay; ++n) {
        // The 13 hours make sure that the date fields ignore the time of day; at midnight a mix-up
        // of the two could go unnoticed.
        const DateTime d(n * TimeSpan::TicksPerDay + 13 * TimeSpan::TicksPerHour);
        const int y = d.Year(), m = d.Month(), day = d.Day();
        ASSERT_EQ(DaysFromCivil(y, m, day), n - epochDay) << y << "-" << m << "-" << day;
        // Rebuilding from the date alone gives midnight, hence no 13 hours on the expected side.
        ASSERT_EQ(DateTime(y, m, day).Ticks(), n * TimeSpan::TicksPerDay) << y << "-" << m << "-" << day;
        // Day 0 is a Monday and Sunday counts as 0, so day 0 gives 1 and day 6 gives 7 % 7 = 0.
        ASSERT_EQ(d.DayOfWeek(), (n + 1) % 7);
        ASSERT_EQ(d.Hour(), 13);
    }
}

TEST(DateTime, RejectsFieldsOutOfRange) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
    };
    // Each row breaks a single field and keeps the others valid, so a throw can be blamed on that
    // field. 1900 is no leap year because it divides by 100 but not by 400.
    const Case invalid[] = {
        {0, 1, 1, 0, 0, 0, 0},        {10000, 1, 1, 0, 0, 0, 0},    {2026, 0, 1, 0, 0, 0, 0},
        {2026, 13, 1, 0, 0, 0, 0},    {2026, 1, 0, 0, 0, 0, 0},     {2026, 1, 32, 0, 0, 0, 0},
        {2026, 2, 29, 0, 0, 0, 0},    {1900, 2, 29, 0, 0, 0, 0},    {2026, 4, 31, 0, 0, 0, 0},
        {2026, 1, 1, 24, 0, 0, 0},    {2026, 1, 1, -1, 0, 0, 0},    {2026, 1, 1, 0, 60, 0, 0},
        {2026, 1, 1, 0, 0, 60, 0},    {2026, 1, 1, 0, 0, 0, 1000},  {2026, 1, 1, 0, 0, 0, -1},
    };
    for (const Case& c : invalid)
        EXPECT_THROW(DateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms), ArgumentOutOfRangeError)
            << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s << "." << c.ms;
    EXPECT_NO_THROW(DateTime(2024, 2, 29));
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    EXPECT_NO_THROW(DateTime(9999, 12, 31, 23, 59, 59, 999));
}

TEST(DateTime, ArithmeticAcrossMonthYearAndLeapBoundaries) {
    struct Case {
        DateTime from;
        double days;
        DateTime expected;
    };
    // Whole days keep the time of day, and fractions and negative counts are allowed. In the last
    // row 365 days lead to 2027-01-31 and one more crosses into February.
    const Case cases[] = {
        {DateTime(2026, 12, 31, 23, 0, 0), 1, DateTime(2027, 1, 1, 23, 0, 0)},
        {DateTime(2024, 2, 28), 1, DateTime(2024, 2, 29)},
        {DateTime(2026, 2, 28), 1, DateTime(2026, 3, 1)},
        {DateTime(2100, 2, 28), 1, DateTime(2100, 3, 1)},
        {DateTime(2000, 2, 28), 1, DateTime(2000, 2, 29)},
        {DateTime(2024, 3, 1), -1, DateTime(2024, 2, 29)},
        {DateTime(2027, 1, 1), -0.5, DateTime(2026, 12, 31, 12, 0, 0)},
        {DateTime(2026, 1, 31), 366, DateTime(2027, 2, 1)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.from.AddDays(c.days), c.expected) << c.days;

    const DateTime newYear(2027, 1, 1);
    EXPECT_EQ(newYear.AddHours(-1), DateTime(2026, 12, 31, 23, 0, 0));
    EXPECT_EQ(newYear.AddMinutes(-1), DateTime(2026, 12, 31, 23, 59, 0));
    EXPECT_EQ(newYear.AddSeconds(-1), DateTime(2026, 12, 31, 23, 59, 59));
    EXPECT_EQ(newYear.AddTicks(-1).Millisecond(), 999);
    EXPECT_EQ(newYear + TimeSpan::FromHours(36), DateTime(2027, 1, 2, 12, 0, 0));
    EXPECT_EQ(newYear - TimeSpan::FromDays(1), DateTime(2026, 12, 31));
    // The double forms round to the nearest millisecond.
    EXPECT_EQ(newYear.AddSeconds(1.0004).Ticks() - newYear.Ticks(), 1000 * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(newYear.AddSeconds(1.0006).Ticks() - newYear.Ticks(), 1001 * TimeSpan::TicksPerMillisecond);
    // Rounding has to work on negative values too: -1000.6 ms becomes -1001, where truncation
    // would give -1000.
    EXPECT_EQ(newYear.AddSeconds(-1.0006).Ticks() - newYear.Ticks(), -1001 * TimeSpan::TicksPerMillisecond);
}

TEST(DateTime, ArithmeticOutsideTheCalendarThrows) {
    const DateTime max = DateTime::MaxValue();
    EXPECT_THROW(max.AddTicks(1), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), ArgumentOutOfRangeError);
    // NaN compares false with both bounds, so a test for "too small or too large" alone would let
    // it through.
    EXPECT_THROW(DateTime::MinValue().AddDays(std::nan("")), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::MinValue().AddDays(std::numeric_limits<double>::infinity()), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::MinValue().AddHours(1e300), ArgumentOutOfRangeError);
    // The sum would not fit in 64 bits, so the range must be checked without relying on a wrapped
    // result.
    EXPECT_THROW(max.AddTicks(std::numeric_limits<int64_t>::max()), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::MinValue().AddTicks(std::numeric_limits<int64_t>::min()), ArgumentOutOfRangeError);
    // The lowest 64-bit value has no positive counterpart, so this subtraction cannot be done by
    // negating the span and adding it.
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(std::numeric_limits<int64_t>::min()), ArgumentOutOfRangeError);
    EXPECT_THROW(max - TimeSpan(-1), ArgumentOutOfRangeError);
    EXPECT_EQ(max.AddTicks(-max.Ticks()), DateTime::MinValue());
}

TEST(DateTime, DifferenceIsATimeSpan) {
    // 16:06:44 leads from 07:53:16 to midnight, then 13 whole days remain until January 1.
    const TimeSpan span = DateTime(2027, 1, 1) - DateTime(2026, 12, 18, 7, 53, 16);
    EXPECT_EQ(span.Days(), 13);
    EXPECT_EQ(span.Hours(), 16);
    EXPECT_EQ(span.Minutes(), 6);
    EXPECT_EQ(span.Seconds(), 44);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 13 * 86400 + 16 * 3600 + 6 * 60 + 44);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), span.TotalSeconds() / 60);
    EXPECT_DOUBLE_EQ(span.TotalHours(), span.TotalSeconds() / 3600);
    EXPECT_DOUBLE_EQ(span.TotalDays(), span.TotalSeconds() / 86400);

    // Components of a negative span carry its sign.
    const TimeSpan back = DateTime(2026, 12, 18, 7, 53, 16) - DateTime(2027, 1, 1);
    EXPECT_EQ(back, -span);
    EXPECT_EQ(back.Days(), -13);
    EXPECT_EQ(back.Hours(), -16);
    EXPECT_EQ(back.Seconds(), -44);
    EXPECT_LT(back, TimeSpan());
    EXPECT_LT(DateTime(2026, 12, 18), DateTime(2026, 12, 18).AddTicks(1));
}

TEST(TimeSpan, FactoriesRoundToMillisecondsAndRejectNaNAndOverflow) {
    EXPECT_EQ(TimeSpan::FromHours(1.5), TimeSpan::FromMinutes(90));
    EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan::FromSeconds(86400));
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004), TimeSpan());
    // An exact half millisecond rounds away from zero, to 1 ms here and to -1 ms for the negative
    // argument below.
    EXPECT_EQ(TimeSpan::FromSeconds(0.0005).Ticks(), TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(TimeSpan::FromSeconds(-0.0005).Ticks(), -TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(TimeSpan::FromMinutes(-2.5).TotalSeconds(), -150);
    // NaN is a bad argument, while a value too large for the ticks is an overflow. Callers that
    // catch one do not get the other.
    EXPECT_THROW(TimeSpan::FromDays(std::nan("")), ArgumentError);
    EXPECT_THROW(TimeSpan::FromDays(1e300), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromSeconds(-std::numeric_limits<double>::infinity()), std::overflow_error);

    const TimeSpan max(std::numeric_limits<int64_t>::max());
    const TimeSpan min(std::numeric_limits<int64_t>::min());
    EXPECT_THROW(max + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(min - TimeSpan(1), std::overflow_error);
    EXPECT_THROW(-min, std::overflow_error);
    TimeSpan sum = TimeSpan::FromHours(1);
    sum += TimeSpan::FromMinutes(30);
    sum -= TimeSpan::FromSeconds(60);
    EXPECT_EQ(sum, TimeSpan::FromMinutes(89));
}
