/*
 * Checks easing curves at two levels: the bare functions that turn progress into position, and the
 * shapes built on them, which take elapsed time and distance. The table feeds the first two tests,
 * which compare each curve with double-precision references and with the shape the selector
 * returns for the same kind. The remaining tests pin the edges: the ends of the exponential
 * curves, kind numbers outside the table, durations of zero or less, and a distance of zero.
 * Shapes timed by duration ignore the distance, while shapes timed by speed derive their finish
 * time from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kits/unitween/Easing.h"

using namespace Kestrelvane::UniTween;

namespace {

// Ties one kind to its bare function, so the same row can test the function directly and the
// selector that has to find it.
struct Row {
    Easing::Type type;
    float (*curve)(float);
    // Ordered like the progress values in the table test, so expected[1] belongs to progress 0.25.
    // Kept in double so that the reference adds no rounding of its own at single precision.
    double expected[5];
};

// Reference values at 0, 0.25, 0.5, 0.75 and 1, generated once with the npm package
// `eases` 1.0.8 (Node 20, double precision). Its Back curves use an overshoot constant, so
// those three rows are the closed forms p^3 - p sin(p pi) and their mirrors evaluated in
// double precision by the same script.
const std::vector<Row> kTable = {
    {Easing::Type::InBack, &Easing::InBackFunction, {0.0000000000000000, -0.16115169529663687, -0.37500000000000000, -0.10845508588991071, 0.99999999999999989}},
    {Easing::Type::OutBack, &Easing::OutBackFunction, {2.2204460492503131e-16, 1.1084550858899107, 1.3750000000000000, 1.1611516952966370, 1.0000000000000000}},
    {Easing::Type::InOutBack, &Easing::InOutBackFunction, {0.0000000000000000, -0.18750000000000000, 0.50000000000000000, 1.1875000000000000, 1.0000000000000000}},
    {Easing::Type::InBounce, &Easing::InBounceFunction, {-1.7763568394002505e-15, 0.041135734072021535, 0.28125000000000044, 0.52734375000000000, 1.0000000000000000}},
    {Easing::Type::OutBounce, &Easing::OutBounceFunction, {0.0000000000000000, 0.47265625000000000, 0.71874999999999956, 0.95886426592797847, 1.0000000000000018}},
    {Easing::Type::InOutBounce, &Easing::InOutBounceFunction, {-8.8817841970012523e-16, 0.14062500000000022, 0.50000000000000000, 0.85937499999999978, 1.0000000000000009}},
    {Easing::Type::InCirc, &Easing::InCircFunction, {0.0000000000000000, 0.031754163448145745, 0.13397459621556140, 0.33856217223385232, 1.0000000000000000}},
    {Easing::Type::OutCirc, &Easing::OutCircFunction, {0.0000000000000000, 0.66143782776614768, 0.86602540378443860, 0.96824583655185426, 1.0000000000000000}},
    {Easing::Type::InOutCirc, &Easing::InOutCircFunction, {0.0000000000000000, 0.066987298107780702, 0.50000000000000000, 0.93301270189221930, 1.0000000000000000}},
    {Easing::Type::InCubic, &Easing::InCubicFunction, {0.0000000000000000, 0.015625000000000000, 0.12500000000000000, 0.42187500000000000, 1.0000000000000000}},
    {Easing::Type::OutCubic, &Easing::OutCubicFunction, {0.0000000000000000, 0.57812500000000000, 0.87500000000000000, 0.98437500000000000, 1.0000000000000000}},
    {Easing::Type::InOutCubic, &Easing::InOutCubicFunction, {0.0000000000000000, 0.062500000000000000, 0.50000000000000000, 0.93750000000000000, 1.0000000000000000}},
    {Easing::Type::InElastic, &Easing::InElasticFunction, {0.0000000000000000, -0.0051037615815483443, -0.022097086912079622, 0.067649512518274779, 1.0000000000000000}},
    {Easing::Type::OutElastic, &Easing::OutElasticFunction, {0.0000000000000000, 0.93235048748172578, 1.0220970869120796, 1.0051037615815483, 1.0000000000000000}},
    {Easing::Type::InOutElastic, &Easing::InOutElasticFunction, {0.0000000000000000, -0.011048543456039811, 0.50000000000000000, 1.0110485434560399, 1.0000000000000000}},
    {Easing::Type::InExpo, &Easing::InExpoFunction, {0.0000000000000000, 0.0055242717280199020, 0.031250000000000000, 0.17677669529663687, 1.0000000000000000}},
    {Easing::Type::OutExpo, &Easing::OutExpoFunction, {0.0000000000000000, 0.82322330470336313, 0.96875000000000000, 0.99447572827198005, 1.0000000000000000}},
    {Easing::Type::InOutExpo, &Easing::InOutExpoFunction, {0.0000000000000000, 0.015625000000000000, 0.50000000000000000, 0.98437500000000000, 1.0000000000000000}},
    {Easing::Type::Linear, &Easing::LinearFunction, {0.0000000000000000, 0.25000000000000000, 0.50000000000000000, 0.75000000000000000, 1.0000000000000000}},
    {Easing::Type::InQuad, &Easing::InQuadFunction, {0.0000000000000000, 0.062500000000000000, 0.25000000000000000, 0.56250000000000000, 1.0000000000000000}},
    {Easing::Type::OutQuad, &Easing::OutQuadFunction, {0.0000000000000000, 0.43750000000000000, 0.75000000000000000, 0.93750000000000000, 1.0000000000000000}},
    {Easing::Type::InOutQuad, &Easing::InOutQuadFunction, {0.0000000000000000, 0.12500000000000000, 0.50000000000000000, 0.87500000000000000, 1.0000000000000000}},
    {Easing::Type::InQuart, &Easing::InQuartFunction, {0.0000000000000000, 0.0039062500000000000, 0.062500000000000000, 0.31640625000000000, 1.0000000000000000}},
    {Easing::Type::OutQuart, &Easing::OutQuartFunction, {0.0000000000000000, 0.68359375000000000, 0.93750000000000000, 0.99609375000000000, 1.0000000000000000}},
    {Easing::Type::InOutQuart, &Easing::InOutQuartFunction, {0.0000000000000000, 0.031250000000000000, 0.50000000000000000, 0.96875000000000000, 1.0000000000000000}},
    {Easing::Type::InQuint, &Easing::InQuintFunction, {0.0000000000000000, 0.00097656250000000000, 0.031250000000000000, 0.23730468750000000, 1.0000000000000000}},
    {Easing::Type::OutQuint, &Easing::OutQuintFunction, {0.0000000000000000, 0.76269531250000000, 0.96875000000000000, 0.99902343750000000, 1.0000000000000000}},
    {Easing::Type::InOutQuint, &Easing::InOutQuintFunction, {0.0000000000000000, 0.015625000000000000, 0.50000000000000000, 0.98437500000000000, 1.0000000000000000}},
    {Easing::Type::InSine, &Easing::InSineFunction, {0.0000000000000000, 0.076120467488713262, 0.29289321881345243, 0.61731656763491016, 1.0000000000000000}},
    {Easing::Type::OutSine, &Easing::OutSineFunction, {0.0000000000000000, 0.38268343236508978, 0.70710678118654746, 0.92387953251128674, 1.0000000000000000}},
    {Easing::Type::InOutSine, &Easing::InOutSineFunction, {0.0000000000000000, 0.14644660940672621, 0.49999999999999994, 0.85355339059327373, 1.0000000000000000}},
};

}  // namespace

// Runs 31 curves at five points each, then asks the selector for the same kind. A row whose kind
// and function disagree passes the first check and fails the second, except where two curves
// happen to meet at 0.75.
TEST(Easing, EveryCurveMatchesTheReferenceTable) {
    // One row per kind, numbered 0 to 30. A new curve needs both a row and a new count here; the
    // assertion ends the test early, since a partial table would prove little.
    ASSERT_EQ(kTable.size(), 31u);
    // These five values are exact in binary floating point, so the input adds no error and the
    // tolerance covers the curve alone.
    const float ps[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (const Row& row : kTable) {
        for (int i = 0; i < 5; ++i) {
            // Single precision on slightly rounded constants against a double reference.
            EXPECT_NEAR(row.curve(ps[i]), row.expected[i], 1e-5)
                << "curve " << static_cast<int>(row.type) << " at " << ps[i];
        }
        // The selector finds the same curve: a 1 s shape at time p is the curve at p.
        auto shape = Easing::Interpolate(row.type, 1.0f);
        // Exact equality is fair here: 0.75 s of a 1 s shape is progress 0.75 without rounding, so
        // both sides evaluate the same function on the same input.
        EXPECT_EQ(shape->CalculatePosition(0.75f, 1.0f), row.curve(0.75f)) << static_cast<int>(row.type);
    }
}

// Ends get a tolerance because some formulas only come close to them: the reference for OutBack at
// 0 is about 2.2e-16, and InBounce at 0 is slightly negative.
TEST(Easing, EndsAndLandmarks) {
    for (const Row& row : kTable) {
        EXPECT_NEAR(row.curve(0.0f), 0.0f, 1e-6) << static_cast<int>(row.type);
        EXPECT_NEAR(row.curve(1.0f), 1.0f, 1e-6) << static_cast<int>(row.type);
    }
    // Powers of two keep these two exact: 8 * 0.5^4 = 0.5, and 1 - 8 * 0.25^4 = 1 - 0.03125 =
    // 0.96875.
    EXPECT_EQ(Easing::InOutQuartFunction(0.5f), 0.5f);
    EXPECT_EQ(Easing::InOutQuartFunction(0.75f), 0.96875f);
    // No tolerance on this bound: this curve must not pass 1 even by a rounding step, unlike the
    // Back and Elastic kinds, which overshoot by design.
    for (int i = 0; i <= 100; ++i) EXPECT_LE(Easing::InOutQuartFunction(i / 100.0f), 1.0f);
    // p^3 - p sin(p pi) at 0.5 is 0.125 - 0.5 = -0.375, and the mirrored curve gives 1 + 0.375 =
    // 1.375.
    EXPECT_NEAR(Easing::InBackFunction(0.5f), -0.375f, 1e-6);
    EXPECT_NEAR(Easing::OutBackFunction(0.5f), 1.375f, 1e-6);
    EXPECT_NEAR(Easing::InElasticFunction(0.5f), -0.0221f, 1e-4);
    // Already on the second piece: 9.075 * 0.25 - 9.9 * 0.5 + 3.4 = 2.26875 - 4.95 + 3.4 =
    // 0.71875.
    EXPECT_FLOAT_EQ(Easing::OutBounceFunction(0.5f), 0.71875f);
    // Exactly 4/11 takes the second piece; both pieces give 1 there.
    const float joint = 4.0f / 11.0f;
    // A tolerance of zero demands the very float that the second piece yields, so regrouping the
    // terms in the curve or in this expression can fail the check through rounding alone.
    EXPECT_NEAR(Easing::OutBounceFunction(joint), 9.075f * joint * joint - 9.9f * joint + 3.4f, 0.0f);
    EXPECT_NEAR(Easing::OutBounceFunction(joint), 1.0f, 1e-6);
}

// The bare formula 2^(10(p - 1)) gives about 0.00098 at 0 instead of 0, so a tween would start
// with a small jump. The ends are therefore special cases, and the checks on them are exact.
TEST(Easing, ExpoCurvesPassTheirEndsThroughUnchanged) {
    EXPECT_EQ(Easing::InExpoFunction(0.0f), 0.0f);  // not 2^-10
    EXPECT_EQ(Easing::OutExpoFunction(1.0f), 1.0f);
    EXPECT_EQ(Easing::InOutExpoFunction(0.0f), 0.0f);
    EXPECT_EQ(Easing::InOutExpoFunction(1.0f), 1.0f);
    // Near 0 the tolerance is a few denormals, so a tiny progress already takes the curve.
    EXPECT_NEAR(Easing::InExpoFunction(1e-7f), std::exp2(-10.0f), 1e-6);
}

TEST(Easing, InterpolateFallsBackToLinearOutsideTheKinds) {
    // -1 and 31 lie just outside the numbering on either side, and 18 is where Linear stands in
    // the table counted from 0. All three must behave alike, in both the duration and the speed
    // overload.
    for (int kind : {-1, 31, 18}) {
        auto shape = Easing::Interpolate(static_cast<Easing::Type>(kind), 2.0f);
        // 0.5 s of a 2 s duration is a quarter of the way, and a straight line returns that
        // progress as it is.
        EXPECT_FLOAT_EQ(shape->CalculatePosition(0.5f, 1.0f), 0.25f) << kind;
        EXPECT_EQ(shape->CalculateFinishTime(1.0f), 2.0f);
        auto bySpeed = Easing::Interpolate(static_cast<Easing::Type>(kind), Velocity(4.0));
        // Speed 4 over distance 2 takes 0.5 s, so 0.25 s is halfway.
        EXPECT_FLOAT_EQ(bySpeed->CalculateFinishTime(2.0f), 0.5f) << kind;
        EXPECT_FLOAT_EQ(bySpeed->CalculatePosition(0.25f, 2.0f), 0.5f) << kind;
    }
    // OutQuad is row 20 of the table. Using the bare number fixes the numbering itself, so
    // reordering the kinds fails here even if the table is reordered along with them.
    auto outQuad = Easing::Interpolate(static_cast<Easing::Type>(20), 1.0f);
    EXPECT_EQ(outQuad->CalculatePosition(0.5f, 1.0f), Easing::OutQuadFunction(0.5f));
}

// A duration of zero or less becomes the smallest positive float. Progress at time 0 is then 0
// rather than the undefined 0 / 0, and any later time is already the end.
TEST(Easing, DurationShapesClampAndNeverLastZero) {
    auto zero = Easing::Linear(0.0f);
    EXPECT_EQ(zero->CalculateFinishTime(5.0f), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(zero->CalculatePosition(0.0f, 1.0f), 0.0f);
    EXPECT_EQ(zero->CalculatePosition(std::numeric_limits<float>::denorm_min(), 1.0f), 1.0f);
    // 0.01 over the smallest denormal exceeds the float range, so a plain quotient would be
    // infinite; the clamp has to bring it to 1 before the curve sees it.
    EXPECT_EQ(zero->CalculatePosition(0.01f, 1.0f), 1.0f);
    EXPECT_EQ(Easing::Linear(-3.0f)->CalculateFinishTime(1.0f), std::numeric_limits<float>::denorm_min());

    auto back = Easing::OutBack(2.0f);
    // Time is clamped, not the result: OutBack rises above 1 on its way, and limiting the position
    // would cut that off. The expected values are the curve's own ends, because those may differ
    // from 0 and 1 by rounding.
    EXPECT_EQ(back->CalculatePosition(3.0f, 1.0f), Easing::OutBackFunction(1.0f));
    EXPECT_EQ(back->CalculatePosition(-1.0f, 1.0f), Easing::OutBackFunction(0.0f));
    EXPECT_EQ(back->CalculateFinishTime(100.0f), 2.0f);  // distance ignored
}

// With no distance to cover, a speed shape finishes at exactly 0, not at the tiny positive time a
// duration shape uses. Its position is then 1, the end value, where dividing by the finish time
// would give NaN.
TEST(Easing, SpeedShapesOfNoDistanceAreFinishedAtOnce) {
    auto shape = Easing::InQuad(Velocity::FromPerSecond(3.0));
    EXPECT_EQ(shape->CalculateFinishTime(0.0f), 0.0f);
    EXPECT_EQ(shape->CalculatePosition(0.0f, 0.0f), 1.0f);
    EXPECT_FALSE(std::isnan(shape->CalculatePosition(0.0f, 0.0f)));
    // 3 per second over 6 takes 2 s, so 1 s is progress 0.5, and squaring it gives 0.25.
    EXPECT_FLOAT_EQ(shape->CalculatePosition(1.0f, 6.0f), 0.25f);
}
