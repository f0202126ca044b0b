/*
 * Tests how numbers, durations and dates are written and read under a culture, which sets the
 * separators and date patterns. Number output is held against reference tables, while parsing is
 * checked through accepted texts and through bad ones that must give an empty optional. Bad date
 * patterns throw instead. Calls that name no culture use the current one, which a CultureScope
 * replaces for the length of a block.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/CultureForms.h"

using namespace Platform;
using namespace Platform::CultureForms;

namespace {

// Reference texts of the general number forms, written once by glibc's printf with "%.7G"
// (floats, widened to double) and "%.15G" (doubles) under setlocale(LC_ALL, "C"); the values
// are hexadecimal literals so they are exact.
struct FloatCase {
    float value;
    const char* text;
};
// Seven significant digits. Plain notation lasts while the number fits them, so 1234567 stays
// plain but the next power of ten gives 1.234568E+07. On the small side 0.0001 is plain and
// 0.00001 becomes 1E-05.
const FloatCase FloatReference[] = {
    {0x0p+0f, "0"},
    {-0x0p+0f, "-0"},
    {0x1p+0f, "1"},
    {-0x1p+0f, "-1"},
    {0x1p-1f, "0.5"},
    {0x1.d6f346p+26f, "1.234568E+08"},
    {0x1.a36e2ep-14f, "0.0001"},
    {0x1.4f8b58p-17f, "1E-05"},
    {0x1.555556p-2f, "0.3333333"},
    {0x1.555556p-1f, "0.6666667"},
    {0x1.2d687p+20f, "1234567"},
    {0x1.78c29cp+23f, "1.234568E+07"},
    {0x1.312cfep+23f, "9999999"},
    {0x1.7d783ep+26f, "9.999999E+07"},
    {0x1.921fb6p+1f, "3.141593"},
    {-0x1.388p+8f, "-312.5"},
    {0x1.cp-2f, "0.4375"},
    {0x1.312dp+23f, "1E+07"},
    {0x1.4f8b58p-17f, "1E-05"},
    {0x1.a36e2ep-14f, "0.0001"},
    {0x1.9p+6f, "100"},
    {0x1.49da7ep-33f, "1.5E-10"},
    {0x1.fffffep+127f, "3.402823E+38"},
    {0x1p-126f, "1.175494E-38"},
    {0x1p-149f, "1.401298E-45"},
    {0x1.99999ap-4f, "0.1"},
    {0x1.99999ap-3f, "0.2"},
    {0x1p+24f, "1.677722E+07"},
    {0x1.f44p+9f, "1000.5"},
    {-0x1.77p+10f, "-1500"},
    {0x1.5p+5f, "42"},
    {0x1.ffcp+15f, "65504"},
};
struct DoubleCase {
    double value;
    const char* text;
};
// Fifteen digits here, so 123456789012345 is plain and one digit more brings the exponent. The
// value 0x1.c6bf52633fffcp+49 is 999999999999999.5, whose rounding carries through all the nines
// and ends as 1E+15.
const DoubleCase DoubleReference[] = {
    {0x0p+0, "0"},
    {0x1p+0, "1"},
    {-0x1p+0, "-1"},
    {0x1.5555555555555p-2, "0.333333333333333"},
    {0x1.5555555555555p-1, "0.666666666666667"},
    {0x1.999999999999ap-4, "0.1"},
    {0x1.999999999999ap-3, "0.2"},
    {0x1.3333333333334p-2, "0.3"},
    {0x1.c12218377de4p+46, "123456789012345"},
    {0x1.18b54f22aebp+50, "1.23456789012346E+15"},
    {0x1.c6bf52634p+49, "1E+15"},
    {0x1.1c37937e08p+53, "1E+16"},
    {0x1.4f8b588e368f1p-17, "1E-05"},
    {0x1.a36e2eb1c432dp-14, "0.0001"},
    {0x1.921fb54442d18p+1, "3.14159265358979"},
    {-0x1.388p+8, "-312.5"},
    {0x1.7e43c8800759cp+996, "1E+300"},
    {0x1p-1022, "2.2250738585072E-308"},
    {0x0.0000000000001p-1022, "4.94065645841247E-324"},
    {0x1.fffffffffffffp+1023, "1.79769313486232E+308"},
    {0x1.f44p+9, "1000.5"},
    {0x1.d6f3454p+26, "123456789"},
    {0x1.c6bf52633fffcp+49, "1E+15"},
    {0x1.02e85be180b74p-13, "0.000123456789012346"},
    {0x1.5p+5, "42"},
};

// A culture that writes "1.234,5" and "02.01.2024".
CultureInfo CommaCulture() {
    CultureInfo c;
    c.name = "test-comma";
    c.decimalSeparator = ",";
    c.groupSeparator = ".";
    c.dateSeparator = ".";
    // The slash stands for the culture's date separator, so with "." the pattern writes
    // 02.01.2024.
    c.shortDatePattern = "dd/MM/yyyy";
    c.longTimePattern = "HH:mm:ss";
    return c;
}

}  // namespace

TEST(CultureForms, GeneralFormsMatchTheCReferenceTable) {
    for (const auto& c : FloatReference) EXPECT_EQ(FormatFloat(c.value, CultureInfo::Invariant()), c.text) << c.text;
    for (const auto& c : DoubleReference) EXPECT_EQ(FormatDouble(c.value, CultureInfo::Invariant()), c.text) << c.text;
    EXPECT_EQ(FormatFloat(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(FormatDouble(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(FormatDouble(std::nan("")), "NaN");
}

TEST(CultureForms, CurrentCultureIsInvariantUntilSetAndScopesRestoreIt) {
    // Holds only if no earlier test left another culture in place, which is why changes go through
    // a scope.
    EXPECT_EQ(CultureInfo::Current().decimalSeparator, ".");
    EXPECT_EQ(CultureInfo::Current().shortDatePattern, "MM/dd/yyyy");
    {
        CultureScope scope(CommaCulture());
        EXPECT_EQ(FormatDouble(1.0 / 3.0), "0,333333333333333");
        EXPECT_EQ(FormatFloat(123456789.0f), "1,234568E+08");
        EXPECT_EQ(ParseDouble("1.000,5"), 1000.5);
        // Here the comma is the decimal sign and the point groups digits, and a group separator
        // after the decimal sign is refused.
        EXPECT_EQ(ParseDouble("1,000.5"), std::nullopt);
        EXPECT_EQ(FormatDate(DateTime(2024, 1, 2), "d"), "02.01.2024");
        EXPECT_EQ(ParseDate("2.1.2024"), DateTime(2024, 1, 2));
        // A tick is 100 ns, so 15,000,000 ticks are 1.5 s. The fraction follows the culture's
        // decimal sign as well.
        EXPECT_EQ(ParseTimeSpan("00:00:01,5"), TimeSpan(15'000'000));
    }
    EXPECT_EQ(CultureInfo::Current().name, "");
}

TEST(CultureForms, NumbersParseWithBlanksSignsGroupsAndExponents) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {" -1.5e3 ", -1500.0}, {"1,000.5", 1000.5}, {"+4.2", 4.2},  {".5", 0.5},     {"5.", 5.0},
        {"1,000", 1000.0},     {"abc", std::nullopt}, {"", std::nullopt}, {",5", std::nullopt}, {"1e", std::nullopt},
        {"1 000", std::nullopt}, {"1e400", std::numeric_limits<double>::infinity()}, {"-1e-400", -0.0},
    };
    // A number too large gives infinity and one too small gives zero, not a failed parse. The
    // comparison treats -0.0 and 0.0 as equal. A group separator needs a digit before it, so ",5"
    // fails while ".5" is fine.
    for (const auto& c : cases) EXPECT_EQ(ParseDouble(c.text, CultureInfo::Invariant()), c.value) << c.text;
    EXPECT_EQ(ParseFloat("0.1"), 0.1f);
    EXPECT_EQ(ParseFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseInt(" -7 "), -7);
    // Integers take blanks and a sign but no groups or fraction, and 2147483648 is one more than
    // an int can hold.
    for (const char* bad : {"4.2", "abc", "", "1,000", "2147483648", "+"}) EXPECT_EQ(ParseInt(bad), std::nullopt) << bad;
}

TEST(CultureForms, DurationsFormAndParse) {
    const struct {
        TimeSpan value;
        const char* text;
    } forms[] = {
        {TimeSpan::FromMinutes(90), "01:30:00"},
        {TimeSpan(TimeSpan::TicksPerDay + 2 * TimeSpan::TicksPerHour + 3 * TimeSpan::TicksPerMinute + 4 * TimeSpan::TicksPerSecond), "1.02:03:04"},
        {TimeSpan::FromSeconds(1.5), "00:00:01.5000000"},
        {TimeSpan(), "00:00:00"},
        {-TimeSpan::FromSeconds(61), "-00:01:01"},
        {TimeSpan(std::numeric_limits<std::int64_t>::min()), "-10675199.02:48:05.4775808"},
    };
    // Each form must also read back to the same value. The fraction shows only when it is not
    // zero, and then with seven digits, one tick being the last. The smallest value is there
    // because its magnitude has no positive counterpart in 64 bits, so simply negating it would
    // overflow.
    for (const auto& f : forms) {
        EXPECT_EQ(FormatTimeSpan(f.value), f.text);
        EXPECT_EQ(ParseTimeSpan(f.text), f.value) << f.text;
    }
    // A lone number counts days, while two parts are hours and minutes.
    EXPECT_EQ(ParseTimeSpan("5"), TimeSpan(5 * TimeSpan::TicksPerDay));
    EXPECT_EQ(ParseTimeSpan(" 1:2 "), TimeSpan(TimeSpan::TicksPerHour + 2 * TimeSpan::TicksPerMinute));
    EXPECT_EQ(ParseTimeSpan("0:0:0.25"), TimeSpan::FromSeconds(0.25));
    // Parts must stay in range: hours below 24, minutes below 60. Days are set off by a point, so
    // four parts joined by colons fail, and so does an eighth decimal, which is finer than a tick.
    for (const char* bad : {"abc", "", "24:00", "1:60", "1:2:3:4", "1:2:3.12345678", "-"}) EXPECT_EQ(ParseTimeSpan(bad), std::nullopt) << bad;
}

TEST(CultureForms, DatePatterns) {
    const DateTime d(2024, 1, 2, 15, 4, 5, 60);
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"d", "01/02/2024"},
        {"G", "01/02/2024 15:04:05"},
        {"", "01/02/2024 15:04:05"},
        {"yyyy-MM-dd HH:mm:ss.fff", "2024-01-02 15:04:05.060"},
        {"d/M/yy h:m tt", "2/1/24 3:4 PM"},
        {"dddd, MMMM d", "Tuesday, January 2"},
        {"ddd MMM", "Tue Jan"},
        {"%d", "2"},
        {"'day' d \\'", "day 2 '"},
        {"ss.FFF", "05.06"},
        {"s", "2024-01-02T15:04:05"},
        {"o", "2024-01-02T15:04:05.0600000"},
    };
    // A single letter names a whole standard form, so "d" gives the short date; "%d" forces the
    // custom reading and gives just the day. Text in quotes or after a backslash is copied. F
    // drops trailing zeros, so 060 milliseconds become "06".
    for (const auto& c : cases) EXPECT_EQ(FormatDate(d, c.pattern, CultureInfo::Invariant()), c.text) << c.pattern;
    // With no fraction at all, the point before FFF disappears as well.
    EXPECT_EQ(FormatDate(DateTime(2024, 1, 2, 0, 0, 5), "ss.FFF"), "05");
    // These fail for different reasons: an unknown letter, an open quote, more than seven fraction
    // digits, or a "%" or backslash with nothing after it.
    for (const char* bad : {"Q", "'open", "ffffffff", "%", "\\", "zz"}) EXPECT_THROW(FormatDate(d, bad), FormatError) << bad;
}

TEST(CultureForms, DatesParseInTheCultureFormsAndIso) {
    const struct {
        const char* text;
        std::optional<DateTime> value;
    } cases[] = {
        {"01/02/2024", DateTime(2024, 1, 2)},
        {" 1/2/2024 ", DateTime(2024, 1, 2)},
        {"01/02/2024 15:04:05", DateTime(2024, 1, 2, 15, 4, 5)},
        {"01/02/2024 15:04", DateTime(2024, 1, 2, 15, 4, 0)},
        {"2024-01-02", DateTime(2024, 1, 2)},
        {"2024-01-02T15:04:05.5", DateTime(2024, 1, 2, 15, 4, 5, 500)},
        {"Tuesday, 02 January 2024", DateTime(2024, 1, 2)},
        {"02/30/2024", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"2024-13-01", std::nullopt},
    };
    // Slashed dates are read month first, with leading zeros optional, and seconds left out count
    // as zero. A day that does not exist, such as 02/30, is refused and not carried over into
    // March.
    for (const auto& c : cases) EXPECT_EQ(ParseDate(c.text, CultureInfo::Invariant()), c.value) << c.text;
}
