/*
 * Pins down the text forms of booleans, floats, integers and date-times, both as written and as
 * read. Formatting has one fixed result per value, while parsing is more lenient and accepts
 * surrounding spaces. The number and date parsers return an empty optional for bad text, whereas
 * ParseBool has no failure result. Tables hold the edge cases, and sweeps over float bit patterns
 * and dates check the general rules and the round trips.
 */
#include "platform/core/TextForms.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

using namespace Platform;
using namespace Platform::TextForms;

TEST(TextForms, Booleans) {
    EXPECT_EQ(FormatBool(true), "True");
    EXPECT_EQ(FormatBool(false), "False");
    struct Case {
        const char* text;
        bool expected;
    };
    // Case and surrounding white space are ignored, and whatever is not the word "true" gives
    // false. A caller therefore can't tell "false" from malformed text such as "tru" or "1".
    const Case cases[] = {
        {"True", true},   {"true", true},   {"TRUE", true},    {" true ", true}, {"\ttRuE\r\n", true},
        {"False", false}, {"false", false}, {"FALSE", false},  {"yes", false},   {"1", false},
        {"", false},      {"   ", false},   {"tru", false},    {"true1", false}, {"t rue", false},
        {"\"true\"", false},
    };
    // The quotes in the message make blank and empty inputs visible.
    for (const Case& c : cases) EXPECT_EQ(ParseBool(c.text), c.expected) << '"' << c.text << '"';
}

TEST(TextForms, FloatsInTheGeneralFormWithSevenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // Trailing zeros are dropped and the sign of zero is lost. The exponent form starts where
    // seven digits no longer reach the units: 1234567 stays plain, while 12345678 becomes
    // 1.234568E+07. On the small side 0.0001 is still plain and 1E-05 is not. For halves,
    // 1234568.5 is the telling case: away from zero gives 1234569, to even would give 1234568.
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {-312.5f, "-312.5"},
        {0.4375f, "0.4375"},
        {0.1f, "0.1"},
        {1.5f, "1.5"},
        {100.0f, "100"},
        {300.0f, "300"},
        {-120.5f, "-120.5"},
        {0.35f, "0.35"},
        {1e7f, "1E+07"},
        {1e-5f, "1E-05"},
        {1e-4f, "0.0001"},
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},
        {-2.5e-7f, "-2.5E-07"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {16777215.0f, "1.677722E+07"},
        {1.9999999f, "2"},               // the rounding carries into a new digit
        {0.99999994f, "0.9999999"},
        {1234567.5f, "1234568"},         // halves round away from zero
        {1234568.5f, "1234569"},
        {-1234568.5f, "-1234569"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::min(), "1.175494E-38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text);
}

// The C library's "%.7G" shares the layout rule (exponent below -4 or from the precision
// up); it rounds exact halves to even, so those are left to the table above.
TEST(TextForms, FloatFormMatchesTheCLibraryOverASweepOfBitPatterns) {
    // snprintf takes its decimal point from the locale, so under another one the expected text
    // could hold a comma.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    int compared = 0;
    // Starts at the smallest positive float and ends just below the pattern of infinity, so the
    // sweep covers subnormals but neither zero nor NaN. The stride gives about 270,000 values.
    for (uint32_t bits = 1; bits < 0x7F800000u; bits += 7919) {
        const float value = std::bit_cast<float>(bits);
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.7G", static_cast<double>(value));
        char eightDigits[64];
        // Despite the buffer's name this prints 41 significant digits, enough to see what follows
        // the eighth.
        std::snprintf(eightDigits, sizeof eightDigits, "%.40E", static_cast<double>(value));
        const std::string exact(eightDigits);
        // Index 8 is the eighth significant digit, the first one dropped, because index 1 is the
        // decimal point. The value counts as a half if that digit is 5 and only zeros follow up to
        // the E: 1234568.5 prints as 1.2345685000...E+06 and is skipped.
        const bool half = exact[8] == '5' && exact.find_first_not_of('0', 9) == exact.find('E');
        if (half) continue;
        ASSERT_EQ(FormatFloat(value), expected) << exact;
        // A plain minus sign is right for every value here, since zero is not in the sweep.
        ASSERT_EQ(FormatFloat(-value), std::string("-") + expected);
        ++compared;
    }
    // Guards against a skip condition that lets too many values through uncompared.
    EXPECT_GT(compared, 200000);
}

TEST(TextForms, FloatsReadBack) {
    struct Case {
        const char* text;
        float expected;
    };
    const Case cases[] = {
        {"0", 0.0f},           {"-312.5", -312.5f},     {"0.4375", 0.4375f},  {"0.1", 0.1f},
        {"1.5", 1.5f},         {"100", 100.0f},         {"1E+07", 1e7f},      {"1E-05", 1e-5f},
        {"1e-5", 1e-5f},       {" 0.35 ", 0.35f},       {"+2", 2.0f},         {".5", 0.5f},
        {"5.", 5.0f},          {"-0.3333333", -0.3333333f},                   {"3.402823E+38", 3.402823e38f},
        {"1e-50", 0.0f},       {"00012.50", 12.5f},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseFloat(c.text);
        // Must stop the test on failure, because the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
    // A value too small for a float becomes zero but keeps its sign. Comparing with == would not
    // show this, as -0 equals 0.
    EXPECT_TRUE(std::signbit(*ParseFloat("-1e-50")));
    // NaN is unequal to itself, so it can't go into the table above.
    EXPECT_TRUE(std::isnan(*ParseFloat("NaN")));
    EXPECT_EQ(*ParseFloat("Infinity"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(*ParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());

    // The special names are accepted only in the exact spelling that FormatFloat writes, so "nan"
    // and "infinity" fail. Overflow is an error although underflow is not: 3.4028236e38 lies just
    // far enough above the largest float to round to infinity. The last entry is a digit outside
    // ASCII.
    const char* const invalid[] = {"", " ", ".", "-", "+", "1,5", "1 000", "1,000.5", "abc", "1e", "e5", "1e+",
                                   "--1", "+-1", "0x10", "inf", "nan", "infinity", "1.5f", "1..5", "1e5.5",
                                   "1e39", "-1e39", "3.4028236e38", "٣"};
    for (const char* text : invalid) EXPECT_FALSE(ParseFloat(text).has_value()) << '"' << text << '"';
}

TEST(TextForms, FloatRoundTrips) {
    // A building's placement: every value comes back exactly.
    for (float value : {-120.5f, 300.0f, 0.0f, 0.35f, 1.0f, -312.5f, 0.4375f, 0.1f, 1e7f, 1e-5f, 123.456f})
        EXPECT_EQ(ParseFloat(FormatFloat(value)), value) << FormatFloat(value);
    // Seven digits cannot hold every float, but the text is stable after one round.
    for (uint32_t bits = 1; bits < 0x7F800000u; bits += 104729) {
        // The first formatting may lose digits, the second must not. For example 16777215 gives
        // 1.677722E+07, which reads back as 16777220 and prints as the same text.
        const std::string once = FormatFloat(std::bit_cast<float>(bits));
        const auto parsed = ParseFloat(once);
        ASSERT_TRUE(parsed.has_value()) << once;
        ASSERT_EQ(FormatFloat(*parsed), once);
    }
}

TEST(TextForms, Integers) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-42), "-42");
    // The smallest int has no positive counterpart, so negating it before printing would overflow.
    EXPECT_EQ(FormatInt(std::numeric_limits<int>::min()), "-2147483648");
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {{"42", 42},   {" -7 ", -7}, {"+8", 8}, {"007", 7}, {"-0", 0},
                          {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()}};
    // An empty optional never equals an int, so a failed parse is reported here too.
    for (const Case& c : cases) EXPECT_EQ(ParseInt(c.text), c.expected) << c.text;
    // The two ten-digit numbers lie one past each end of the int range, and the twenty-digit one
    // does not fit into 64 bits either.
    const char* const invalid[] = {"", " ", "+", "-", "+-1", "-+1", "1 2", "1.0", "1e3", "0x1", "2147483648",
                                   "-2147483649", "99999999999999999999", "12a", "1,000"};
    for (const char* text : invalid) EXPECT_FALSE(ParseInt(text).has_value()) << '"' << text << '"';
}

TEST(TextForms, DateTimesInTheMonthDayYearForm) {
    EXPECT_EQ(FormatDateTime(DateTime(2026, 12, 18, 7, 53, 16)), "12/18/2026 07:53:16");
    // Milliseconds are cut off, not rounded: 5.999 seconds is written as 05.
    EXPECT_EQ(FormatDateTime(DateTime(2027, 1, 2, 23, 4, 5, 999)), "01/02/2027 23:04:05");
    EXPECT_EQ(FormatDateTime(DateTime::MinValue()), "01/01/0001 00:00:00");
    EXPECT_EQ(FormatDateTime(DateTime::MaxValue()), "12/31/9999 23:59:59");

    struct Case {
        const char* text;
        DateTime expected;
    };
    // Month, day and hour may have a single digit, and extra spaces between date and time are
    // allowed. A missing time means midnight and missing seconds mean zero.
    const Case cases[] = {
        {"12/18/2026 07:53:16", DateTime(2026, 12, 18, 7, 53, 16)},
        {"1/2/2026 3:04:05", DateTime(2026, 1, 2, 3, 4, 5)},
        {" 12/18/2026  7:53:16\n", DateTime(2026, 12, 18, 7, 53, 16)},
        {"12/18/2026", DateTime(2026, 12, 18)},
        {"12/18/2026 07:53", DateTime(2026, 12, 18, 7, 53, 0)},
        {"02/29/2024 00:00:00", DateTime(2024, 2, 29)},
        {"01/01/0001 00:00:00", DateTime::MinValue()},
        {"12/31/9999 23:59:59", DateTime(9999, 12, 31, 23, 59, 59)},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDateTime(c.text), c.expected) << c.text;

    // Ranges follow the calendar, so February 29 fails in 2026 although 2024 accepts it above. The
    // year needs exactly four digits, a month of three digits is refused even with a leading zero,
    // and an hour can't stand without its minutes.
    const char* const invalid[] = {
        "",                      "garbage",              "13/01/2026 00:00:00",  "00/10/2026 00:00:00",
        "12/00/2026 00:00:00",   "02/29/2026 00:00:00",  "04/31/2026 00:00:00",  "12/18/0000 00:00:00",
        "12/18/2026 24:00:00",   "12/18/2026 07:60:00",  "12/18/2026 07:53:60",  "12/18/26 07:53:16",
        "2026-12-18 07:53:16",   "18.12.2026 07:53:16",  "12/18/2026T07:53:16",  "12/18/2026 07:53:16 PM",
        "12/18/2026 07:53:16.5", "12/18/2026 07:53:16:00", "012/18/2026 07:53:16", "12/18/20260 07:53:16",
        "12/18/2026 07",         "12/18/2026 07:",       "12//2026",             "-1/18/2026",
    };
    for (const char* text : invalid) EXPECT_FALSE(ParseDateTime(text).has_value()) << '"' << text << '"';

    // Steps of 7 hours 15 minutes vary both hour and minute and cross two year ends and a leap
    // day. The start has no milliseconds, so the text loses nothing and equality can be exact.
    for (DateTime d = DateTime(2023, 12, 30, 1, 2, 3); d < DateTime(2025, 1, 3); d = d.AddHours(7.25))
        ASSERT_EQ(ParseDateTime(FormatDateTime(d)), d) << FormatDateTime(d);
}
