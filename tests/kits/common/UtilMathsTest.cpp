/*
 * Pins down number formatting and scalar maths in Util, KU::Util and UtilEx, mostly as tables of
 * inputs and exact results. Where two classes offer the same function, both are run on the same
 * input, which shows where they agree and where only their error texts differ. Rejected input is
 * checked through the parameter name carried by the exception. The tests share no state and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "kits/common/Util.h"
#include "kits/common/UtilEx.h"
#include "kits/common/utility/Util.h"

using Velmo::Common::Util;
namespace KU = Kestrelvane::Utility;

namespace {
// Built with GMP because the exponents used below go past 2000, far beyond the built-in integer
// types.
mpz_class Pow10(unsigned long e) {
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 10, e);
    return r;
}
}  // namespace

TEST(ToAlphabet, BigIntegersTakeTheirSuffix) {
    struct Case { mpz_class n; const char* text; };
    // Digits are cut, not rounded (12345 gives 12.34K), and trailing zeros go (1500000 gives
    // 1.5M). Each suffix covers three powers of ten. Letter pairs start at 10^15, so 10^93 is pair
    // (93 - 15) / 3 = 26, the first after AZ, which is BA. 10^2040 is pair 675, the last one, ZZ.
    const Case cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1K"}, {1234, "1.23K"}, {12345, "12.34K"}, {123456, "123.45K"},
        {999999, "999.99K"}, {1000000, "1M"}, {1239999, "1.23M"}, {1500000, "1.5M"}, {1200, "1.2K"},
        {Pow10(9), "1B"}, {Pow10(12), "1T"}, {Pow10(15), "1AA"}, {999 * Pow10(15), "999AA"}, {Pow10(18), "1AB"},
        {Pow10(93), "1BA"}, {Pow10(2040), "1ZZ"}, {Pow10(2042), "100ZZ"}, {-123, "-123"}, {-1234, "-1.23K"},
        {-1000000, "-1M"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Util::ToAlphabet(c.n), c.text) << c.n.get_str();
        EXPECT_EQ(KU::Util::ToAlphabet(c.n), c.text) << c.n.get_str();
    }
    // Past the last letter pair the plain number comes back.
    mpz_class huge = Pow10(2043);
    // (2043 - 15) / 3 is 676, one more than the last pair.
    EXPECT_EQ(Util::ToAlphabet(huge), huge.get_str());
}

TEST(ToAlphabet, TextDropsTheFractionAndRejectsNonCanonicalText) {
    // The fraction is removed before the suffix is chosen, and removal goes towards zero: -999.9
    // gives -999, not -1000.
    EXPECT_EQ(Util::ToAlphabet(std::string_view("1234.5")), "1.23K");
    EXPECT_EQ(Util::ToAlphabet(std::string_view("-999.9")), "-999");
    EXPECT_EQ(Util::ToAlphabet(std::string_view("12.75")), "12");
    EXPECT_EQ(Util::ToAlphabet(std::string_view("12")), "12");
    EXPECT_EQ(KU::Util::ToAlphabet(std::string_view("1000000000")), "1B");
    for (const char* bad : {"", "-", "abc", "+12", "012", "1.", "1.2.3", "1e5", " 12"}) {
        try {
            Util::ToAlphabet(std::string_view(bad));
            // This failure is not fatal, so the remaining texts are still tried.
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const Platform::ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), "value") << bad;
        }
    }
}

namespace {
// Runs the call and returns the parameter name of the range error, or a marker when nothing was
// thrown, so that a missing error shows up as a plain text mismatch. Other exception types pass
// through and fail the test.
template <class F>
std::string RangeErrorName(F&& f) {
    try {
        f();
    } catch (const Platform::ArgumentOutOfRangeError& e) {
        return e.ParamName();
    }
    return "<none>";
}
}  // namespace

TEST(Remap, ClampRemapChecksValueThenOldThenNewRange) {
    EXPECT_FLOAT_EQ(Util::Remap(5, 0, 10, 0, 1), 0.5f);
    EXPECT_FLOAT_EQ(Util::ClampRemap(0.5f, 0, 1, 10, 20), 15.0f);
    EXPECT_FLOAT_EQ(KU::Util::ClampRemap(0.5f, 0, 1, 10, 20), 15.0f);
    EXPECT_EQ(RangeErrorName([] { Util::ClampRemap(2, 0, 1, 10, 20); }), "value out of range [0..1]");
    EXPECT_EQ(RangeErrorName([] { KU::Util::ClampRemap(2, 0, 1, 10, 20); }), "value out of range [0..1]");
    // The value 1 lies inside [1..1], so the first check passes and the empty old range is what
    // gets reported. Util prints the numbers, its twin prints fixed names.
    EXPECT_EQ(RangeErrorName([] { Util::ClampRemap(1, 1, 1, 0, 5); }), "[1..1] range not correct!");
    EXPECT_EQ(RangeErrorName([] { KU::Util::ClampRemap(1, 1, 1, 0, 5); }), "[oldMin..oldMax] range not correct!");
    EXPECT_EQ(RangeErrorName([] { Util::ClampRemap(0.5f, 0, 1, 5, 5); }), "[5..5] range not correct!");
    EXPECT_EQ(RangeErrorName([] { KU::Util::ClampRemap(0.5f, 0, 1, 5, 5); }), "[newMin..newMax] range not correct!");
    float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so a check written as min >= max would let this range
    // through.
    EXPECT_EQ(RangeErrorName([&] { Util::ClampRemap(0.5f, 0, 1, nan, 5); }), "[NaN..5] range not correct!");
    // A value outside an inverted range is reported as out of range first.
    EXPECT_EQ(RangeErrorName([] { Util::ClampRemap(3, 2, 1, 0, 5); }), "value out of range [2..1]");
}

TEST(ScalarMaths, TableOfFormulas) {
    // Three steps over 0..10 stand at 0, 5 and 10. A value halfway between two goes to the even
    // step: 2.5 is step 0.5 and goes to 0, 7.5 is step 1.5 and goes to step 2, which is 10. With
    // one step or none the minimum comes back.
    EXPECT_FLOAT_EQ(Util::StepSnap(0, 10, 4.9f, 3), 5.0f);
    EXPECT_FLOAT_EQ(Util::StepSnap(0, 10, 2.5f, 3), 0.0f);
    EXPECT_FLOAT_EQ(Util::StepSnap(0, 10, 7.5f, 3), 10.0f);
    EXPECT_FLOAT_EQ(Util::StepSnap(3, 10, 7.5f, 1), 3.0f);
    EXPECT_FLOAT_EQ(Util::StepSnap(3, 10, 7.5f, 0), 3.0f);

    EXPECT_FLOAT_EQ(Util::InverseLerpUnclamped(0, 10, 15), 1.5f);
    // An empty range is not special-cased: 1/0, -1/0 and 0/0 give the infinities and NaN.
    EXPECT_EQ(Util::InverseLerpUnclamped(2, 2, 3), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Util::InverseLerpUnclamped(2, 2, 1), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(Util::InverseLerpUnclamped(2, 2, 2)));

    // Unlike the % operator, the result is not negative for a negative input, and a length of 0
    // gives 0 instead of dividing by zero.
    EXPECT_EQ(Util::Repeat(-1, 5), 4);
    EXPECT_EQ(Util::Repeat(12, 5), 2);
    EXPECT_EQ(Util::Repeat(3, 0), 0);
    EXPECT_EQ(Util::Repeat(-10, 5), 0);

    EXPECT_FLOAT_EQ(Util::PingPong(1.5f, 1), 0.5f);
    EXPECT_FLOAT_EQ(Util::PingPong(2, 1), 0.0f);
    EXPECT_FLOAT_EQ(Util::PingPong(-0.5f, 1), 0.5f);
    EXPECT_FLOAT_EQ(Util::PingPong(0.5f, 1), 0.5f);
    // The wave has period 4 for length 2, so 3.25 is on the way down: 4 - 3.25 = 0.75.
    EXPECT_FLOAT_EQ(Util::PingPong(3.25f, 2), 0.75f);
    EXPECT_EQ(Util::PingPong(5, 0), 0.0f);

    EXPECT_FLOAT_EQ(Util::GetNormalizedBellHeight(2, 0.5f), 2.0f);
    EXPECT_FLOAT_EQ(Util::GetNormalizedBellHeight(2, 0), 0.0f);
    // The input is not clamped, so past 1 the curve drops below zero.
    EXPECT_LT(Util::GetNormalizedBellHeight(2, 1.5f), 0.0f);

    // A negative first argument gives the full factor 1; the plain formula 1 - exp(3) would be far
    // below zero.
    EXPECT_EQ(Util::DampenFactor(-1, 3), 1.0f);
    EXPECT_EQ(Util::DampenFactor(2, 0), 0.0f);
    EXPECT_FLOAT_EQ(Util::DampenFactor(1, 1), 1.0f - std::exp(-1.0f));
}

TEST(ScalarMaths, CalculateIdealCountInBothClasses) {
    struct Case { int def; int count; float size; bool fitted; };
    // With 100 units and sizes 10 to 30, the count may run from 3 to 10. A default of 5 fits; 20
    // is lowered to 10 and 1 is raised to 3, and both return false while still filling in count
    // and size.
    const Case cases[] = {{5, 5, 20.0f, true}, {20, 10, 10.0f, false}, {1, 3, 100.0f / 3.0f, false}};
    for (const Case& c : cases) {
        int count = -1;
        float size = -1;
        EXPECT_EQ(Util::CalculateIdealCount(100, 10, 30, c.def, count, size), c.fitted);
        EXPECT_EQ(count, c.count);
        EXPECT_FLOAT_EQ(size, c.size);
        EXPECT_EQ(UtilEx::CalculateIdealCount(100, 10, 30, c.def, count, size), c.fitted);
        EXPECT_EQ(count, c.count);
    }
    // A zero minimum size leaves no upper bound instead of overflowing.
    int count = 0;
    float size = 0;
    EXPECT_TRUE(Util::CalculateIdealCount(100, 0, 30, 7, count, size));
    EXPECT_EQ(count, 7);
}

TEST(ScalarMaths, NearZeroTestsUseTheSmallestPositiveValues) {
    EXPECT_TRUE(KU::Util::IsZero(0.0f));
    EXPECT_TRUE(KU::Util::IsZero(-0.0f));
    EXPECT_FALSE(KU::Util::IsZero(1e-30f));  // far below FLT_EPSILON, still not zero
    EXPECT_FALSE(KU::Util::IsZero(std::numeric_limits<float>::denorm_min()));
    // An explicit second argument replaces the tiny default tolerance.
    EXPECT_TRUE(KU::Util::IsZero(0.05f, 0.1f));
    EXPECT_TRUE(KU::Util::IsZero(0.0));
    EXPECT_FALSE(KU::Util::IsZero(std::numeric_limits<double>::denorm_min()));
    EXPECT_TRUE(KU::Util::Equal(1.5f, 1.5f));
    // Even neighbouring floats count as different here, so Equal does not forgive rounding errors
    // from earlier arithmetic.
    EXPECT_FALSE(KU::Util::Equal(1.0f, 1.0f + std::numeric_limits<float>::epsilon()));
}
