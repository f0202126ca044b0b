/*
 * Implements spans and calendar dates as a single 64-bit count of ticks, from which the calendar
 * fields are worked out on demand. A date counts from midnight on 1 January of year 1, and the
 * constructors keep it between 0 and MaxTicks, which the field getters rely on. They turn year,
 * month and day into days and then ticks, while CivilDate goes the other way. Arithmetic that
 * would leave the range raises an error and does not wrap around.
 */
#include "platform/core/DateTime.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/core/Errors.h"

namespace Platform {
namespace {

// Cycle lengths with their leap days: 400 * 365 + 97, 100 * 365 + 24 and 4 * 365 + 1.
constexpr int64_t DaysPer400Years = 146'097;
constexpr int64_t DaysPer100Years = 36'524;
constexpr int64_t DaysPer4Years = 1'461;
// Days in the years 1 to 9999. One tick less than this span is the last representable moment.
constexpr int64_t DaysTo10000 = 3'652'059;
constexpr int64_t MaxTicks = DaysTo10000 * TimeSpan::TicksPerDay - 1;
constexpr int64_t MaxMilliseconds = DaysTo10000 * 86'400'000;

// Entry m holds the days before month m + 1, and entry 12 the length of the year. The difference
// of two neighbours is a month's length: 60 - 31 = 29 for February in a leap year.
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

const char* const Unrepresentable = "The added or subtracted value results in an un-representable DateTime.";
const char* const TooLong = "TimeSpan overflowed because the duration is too long.";

// Adds a leap day for each earlier year divisible by 4, removes the centuries and restores every
// fourth one. For 2001: 730000 + 500 - 20 + 5 = 730485.
int64_t DaysBeforeYear(int year) {
    const int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

// Rounds to whole milliseconds, halves away from zero: 0.0625 seconds is 62.5 and becomes 63, and
// the negative value becomes -63. Infinities fail the limit test, which also keeps the
// multiplication into ticks from overflowing.
TimeSpan Interval(double value, double millisecondsPerUnit) {
    if (std::isnan(value)) throw ArgumentError("TimeSpan does not accept floating point Not-a-Number values.");
    const double millis = std::trunc(value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5));
    constexpr double limit = static_cast<double>(std::numeric_limits<int64_t>::max() / TimeSpan::TicksPerMillisecond);
    if (!(millis <= limit && millis >= -limit)) throw std::overflow_error(TooLong);
    return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

}  // namespace

TimeSpan TimeSpan::FromDays(double value) { return Interval(value, 86'400'000.0); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, 3'600'000.0); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, 60'000.0); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, 1'000.0); }

double TimeSpan::TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
double TimeSpan::TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
double TimeSpan::TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
double TimeSpan::TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }

TimeSpan TimeSpan::operator-() const {
    // The minimum has no positive counterpart in 64 bits, and negating it would be undefined
    // behaviour.
    if (ticks_ == std::numeric_limits<int64_t>::min())
        throw std::overflow_error("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-ticks_);
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    int64_t sum = 0;
    // The builtin reports overflow without performing a signed addition that overflows, which
    // would be undefined.
    if (__builtin_add_overflow(a.ticks_, b.ticks_, &sum)) throw std::overflow_error(TooLong);
    return TimeSpan(sum);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    int64_t difference = 0;
    if (__builtin_sub_overflow(a.ticks_, b.ticks_, &difference)) throw std::overflow_error(TooLong);
    return TimeSpan(difference);
}

DateTime::DateTime(int64_t ticks) : ticks_(ticks) {
    if (ticks < 0 || ticks > MaxTicks)
        throw ArgumentOutOfRangeError("ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day) {
    // DaysInMonth comes last because it throws its own errors for a bad year or month; the earlier
    // tests keep it from being reached with one.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        throw ArgumentOutOfRangeError("", "Year, Month, and Day parameters describe an un-representable DateTime.");
    const int* daysToMonth = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    // For 1 March 2024 this is 738885 days before the year, 60 before the month and 0 within it.
    ticks_ = (DaysBeforeYear(year) + daysToMonth[month - 1] + day - 1) * TimeSpan::TicksPerDay;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) : DateTime(year, month, day) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw ArgumentOutOfRangeError("", "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    ticks_ += hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
    : DateTime(year, month, day, hour, minute, second) {
    if (millisecond < 0 || millisecond > 999)
        throw ArgumentOutOfRangeError("millisecond", "Valid values are between 0 and 999, inclusive.");
    ticks_ += millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::MaxValue() { return DateTime(MaxTicks); }

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) throw ArgumentOutOfRangeError("year", "Year must be between 1 and 9999.");
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw ArgumentOutOfRangeError("month", "Month must be between one and twelve.");
    const int* daysToMonth = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    return daysToMonth[month] - daysToMonth[month - 1];
}

// Peels off whole 400-, 100-, 4- and 1-year cycles; the last year of a 100- or 1-year
// cycle is one day longer, hence the clamps at 3.
DateTime::Civil DateTime::CivilDate() const {
    // For 31 December 2000 n starts at 730484. The 400-year step leaves 146096, y100 is clamped
    // from 4 to 3 leaving 36524, y4 is 24 leaving 1460, and y1 is clamped to 3 leaving 365, the
    // last day of a leap year.
    int64_t n = ticks_ / TimeSpan::TicksPerDay;
    const int64_t y400 = n / DaysPer400Years;
    n -= y400 * DaysPer400Years;
    int64_t y100 = n / DaysPer100Years;
    if (y100 == 4) y100 = 3;
    n -= y100 * DaysPer100Years;
    const int64_t y4 = n / DaysPer4Years;
    n -= y4 * DaysPer4Years;
    int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    // The fourth year of a cycle is leap unless it closes a century, and a century's last year is
    // leap only in the fourth century: 2000 is, 1900 is not.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* daysToMonth = leap ? DaysToMonth366 : DaysToMonth365;
    int month = 1;
    while (n >= daysToMonth[month]) ++month;
    return {static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1), month,
            static_cast<int>(n - daysToMonth[month - 1] + 1)};
}

int DateTime::Year() const { return CivilDate().year; }
int DateTime::Month() const { return CivilDate().month; }
int DateTime::Day() const { return CivilDate().day; }
// Plain division and remainder are enough in these getters because ticks_ is never negative.
int DateTime::Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
int DateTime::Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
int DateTime::Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
int DateTime::Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
// 1 January 0001 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }

int DateTime::DayOfYear() const {
    const Civil c = CivilDate();
    // Both counts start at zero, so 1 January gives 0 and needs the final 1 added.
    return static_cast<int>(ticks_ / TimeSpan::TicksPerDay - DaysBeforeYear(c.year)) + 1;
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay); }

// Rounds to the nearest millisecond, halves away from zero, so finer steps need AddTicks. NaN
// fails both comparisons, which is why the range test is written as a negation.
DateTime DateTime::AddMilliseconds(double value, int64_t millisecondsPerUnit) const {
    // Checked in double so that NaN and huge values never reach the integer conversion.
    const double millis = std::trunc(value * static_cast<double>(millisecondsPerUnit) + (value >= 0 ? 0.5 : -0.5));
    constexpr double limit = static_cast<double>(MaxMilliseconds);
    if (!(millis > -limit && millis < limit)) throw ArgumentOutOfRangeError("value", "Value to add was out of range.");
    return AddTicks(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddDays(double value) const { return AddMilliseconds(value, 86'400'000); }
DateTime DateTime::AddHours(double value) const { return AddMilliseconds(value, 3'600'000); }
DateTime DateTime::AddMinutes(double value) const { return AddMilliseconds(value, 60'000); }
DateTime DateTime::AddSeconds(double value) const { return AddMilliseconds(value, 1'000); }

DateTime DateTime::AddTicks(int64_t value) const {
    // Compares against the room left on each side before adding, so that a huge value cannot
    // overflow the sum.
    if (value > MaxTicks - ticks_ || value < -ticks_) throw ArgumentOutOfRangeError("value", Unrepresentable);
    return DateTime(ticks_ + value);
}

DateTime operator-(DateTime d, TimeSpan t) {
    // Bounds t directly and does not pass -t to AddTicks, because the most negative span cannot be
    // negated.
    if (t.Ticks() < d.ticks_ - MaxTicks || t.Ticks() > d.ticks_) throw ArgumentOutOfRangeError("t", Unrepresentable);
    return DateTime(d.ticks_ - t.Ticks());
}

}  // namespace Platform
