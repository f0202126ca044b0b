#pragma once
// Calendar time and durations in 100-nanosecond ticks. A DateTime is a local wall-clock
// reading on the proleptic Gregorian calendar from 0001-01-01 00:00:00 to the last tick of
// 9999-12-31; it carries no time zone. Stored texts go through TextForms.
#include <compare>
#include <cstdint>

namespace Platform {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

    // Rounded to the nearest millisecond. A NaN throws ArgumentError, a span beyond
    // the tick range std::overflow_error.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);

    constexpr int64_t Ticks() const { return ticks_; }
    // Components truncate toward zero and carry the sign of the span.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    double TotalDays() const;
    double TotalHours() const;
    double TotalMinutes() const;
    double TotalSeconds() const;

    // Arithmetic beyond the tick range throws std::overflow_error.
    TimeSpan operator-() const;
    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
    friend constexpr bool operator==(TimeSpan, TimeSpan) = default;

private:
    int64_t ticks_ = 0;
};

class DateTime {
public:
    // MinValue: midnight of 1 January 0001.
    constexpr DateTime() = default;
    // Out-of-range ticks or fields throw ArgumentOutOfRangeError.
    explicit DateTime(int64_t ticks);
    DateTime(int year, int month, int day);
    DateTime(int year, int month, int day, int hour, int minute, int second);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 0 = Sunday
    int DayOfYear() const;  // 1 = 1 January
    DateTime Date() const;  // midnight of the same day

    // The double forms round to the nearest millisecond. A result outside
    // MinValue..MaxValue throws ArgumentOutOfRangeError.
    DateTime AddDays(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddTicks(int64_t value) const;

    friend DateTime operator+(DateTime d, TimeSpan t) { return d.AddTicks(t.Ticks()); }
    friend DateTime operator-(DateTime d, TimeSpan t);
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }

    friend constexpr auto operator<=>(DateTime, DateTime) = default;
    friend constexpr bool operator==(DateTime, DateTime) = default;

private:
    struct Civil {
        int year, month, day;
    };
    Civil CivilDate() const;
    DateTime AddMilliseconds(double value, int64_t millisecondsPerUnit) const;

    int64_t ticks_ = 0;
};

}  // namespace Platform
