/*
 * Checks the text, date, duration and floating-point converters in both directions, where the
 * argument type of From picks the direction. Text that cannot be parsed gives a default value and
 * no exception, so a caller cannot tell "abc" from a real zero. The last test installs another
 * culture to show that separators come from the current one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kits/reactive/DoubleToFloatConverter.h"
#include "kits/reactive/TextConverters.h"
#include "platform/core/Culture.h"
#include "platform/core/CultureForms.h"

using namespace ReactiveExtras::Converters;
using Platform::DateTime;
using Platform::TimeSpan;

TEST(Converters, TextToNumbersInTheInvariantCulture) {
    TextToIntConverter i;
    const struct {
        const char* text;
        // Spaces around the number are accepted, but a decimal point or a group separator makes
        // the whole text invalid: "4.2" gives 0, not 4.
        int value;
    } ints[] = {{"42", 42}, {" -7 ", -7}, {"4.2", 0}, {"abc", 0}, {"", 0}, {"1,000", 0}};
    for (const auto& c : ints) EXPECT_EQ(i.From(std::string(c.text)), c.value) << c.text;
    EXPECT_EQ(i.From(42), "42");

    TextToFloatConverter f;
    EXPECT_EQ(f.From(std::string("1,000.5")), 1000.5f);
    EXPECT_EQ(f.From(std::string(" -1.5e3 ")), -1500.0f);
    EXPECT_EQ(f.From(std::string("abc")), 0.0f);
    // Floats are written with seven significant digits, so 123456789 is rounded and needs an
    // exponent. Small values change to exponent form between 0.0001 and 0.00001.
    EXPECT_EQ(f.From(123456789.0f), "1.234568E+08");
    EXPECT_EQ(f.From(0.0001f), "0.0001");
    EXPECT_EQ(f.From(0.00001f), "1E-05");
    EXPECT_EQ(f.From(1.0f / 3.0f), "0.3333333");

    TextToDoubleConverter d;
    // Doubles are written with fifteen significant digits, so text does not carry every double
    // back unchanged.
    EXPECT_EQ(d.From(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(d.From(std::string("1,000.5")), 1000.5);
    EXPECT_EQ(d.From(std::string("")), 0.0);
}

TEST(Converters, DatesAndDurations) {
    TextToDateConverter date("d");
    EXPECT_EQ(date.From(DateTime(2024, 1, 2)), "01/02/2024");
    EXPECT_EQ(date.From(std::string("2024-01-02T10:20:30")), DateTime(2024, 1, 2, 10, 20, 30));  // not the "d" form
    EXPECT_EQ(date.From(std::string("no date")), DateTime::MinValue());
    EXPECT_EQ(TextToDateConverter("").From(DateTime(2024, 1, 2, 3, 4, 5)), "01/02/2024 03:04:05");
    // A bad format throws, unlike bad input text, which falls back to MinValue.
    EXPECT_THROW(TextToDateConverter("Q").From(DateTime(2024, 1, 2)), Platform::FormatError);

    TextToTimeSpanConverter span;
    EXPECT_EQ(span.From(TimeSpan::FromMinutes(90)), "01:30:00");
    // Whole days go in front of the hours with a dot, and appear only when there are any.
    // Fractions of a second likewise appear only when needed, with seven digits, one tick being
    // the last.
    EXPECT_EQ(span.From(TimeSpan(TimeSpan::TicksPerDay + 2 * TimeSpan::TicksPerHour + 3 * TimeSpan::TicksPerMinute + 4 * TimeSpan::TicksPerSecond)),
              "1.02:03:04");
    EXPECT_EQ(span.From(TimeSpan::FromSeconds(1.5)), "00:00:01.5000000");
    // A bare number is read as days, not as seconds or ticks.
    EXPECT_EQ(span.From(std::string("5")), TimeSpan(5 * TimeSpan::TicksPerDay));
    EXPECT_EQ(span.From(std::string("abc")), TimeSpan());
}

TEST(Converters, DoubleToFloatRoundsAndOverflowsToInfinity) {
    DoubleToFloatConverter c;
    EXPECT_EQ(c.From(1e300), std::numeric_limits<float>::infinity());
    EXPECT_EQ(c.From(-1e300), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(c.From(0.1), 0.1f);
    // The excess of one part in 1e9 is far below half a float step at this size, so it rounds down
    // to max instead of overflowing.
    EXPECT_EQ(c.From(static_cast<double>(std::numeric_limits<float>::max()) * (1 + 1e-9)), std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isnan(c.From(std::nan(""))));
    // Widening is exact, so the result is the float's own value and differs from the double 0.1.
    EXPECT_EQ(c.From(0.1f), static_cast<double>(0.1f));
}

TEST(Converters, FollowTheCurrentCulture) {
    Platform::CultureInfo comma;
    comma.decimalSeparator = ",";
    comma.groupSeparator = ".";
    Platform::CultureScope scope(comma);
    TextToFloatConverter f;
    EXPECT_EQ(f.From(std::string("1.000,5")), 1000.5f);
    // Group separators are not checked for position, so "4.2" loses its dot and reads as 42.
    EXPECT_EQ(f.From(std::string("4.2")), 42.0f);  // "." groups here
    EXPECT_EQ(f.From(0.5f), "0,5");
    EXPECT_EQ(TextToDoubleConverter().From(std::string("2,25")), 2.25);
    EXPECT_EQ(TextToIntConverter().From(std::string("1.000")), 0);
}
