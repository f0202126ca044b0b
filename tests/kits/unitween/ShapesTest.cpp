/*
 * Checks the shapes that are not plain easing curves: motion by acceleration or constant speed,
 * sampled animation curves, random jitter, and a composite that joins shapes into legs. It also
 * checks the speeds estimated at a shape's two ends. Expected numbers come from simple kinematics,
 * with positions given as fractions of the distance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kits/unitween/CompositeTween.h"
#include "kits/unitween/Easing.h"
#include "kits/unitween/TweenExtensions.h"
#include "kits/unitween/TweenMotion.h"

using namespace Kestrelvane::UniTween;

TEST(TweenMotion, AccelerationAndUniform) {
    auto acc = TweenMotion::Acceleration(2.0f);
    // From rest, 1 = 0.5 * 2 * t^2 gives t = 1. Half that time covers a quarter of the distance.
    EXPECT_FLOAT_EQ(acc->CalculateFinishTime(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(acc->CalculatePosition(0.5f, 1.0f), 0.25f);
    EXPECT_EQ(acc->CalculatePosition(5.0f, 1.0f), 1.0f);
    // Starting at speed 1 with acceleration 2 over 2: 2 = t^2 + t, so t = 1.
    auto moving = TweenMotion::Acceleration(2.0f, 1.0f);
    EXPECT_FLOAT_EQ(moving->CalculateFinishTime(2.0f), 1.0f);

    auto uni = TweenMotion::Uniform(2.0f);
    EXPECT_FLOAT_EQ(uni->CalculateFinishTime(10.0f), 5.0f);
    EXPECT_FLOAT_EQ(uni->CalculatePosition(2.5f, 10.0f), 0.5f);
    // No distance counts as already arrived, so the result is 1 and not 0 / 0.
    EXPECT_EQ(uni->CalculatePosition(0.0f, 0.0f), 1.0f);
}

TEST(TweenMotion, CurveShapeIsNotClamped) {
    // The curve climbs 2 per unit of its own time. Elapsed time is divided by the duration and
    // read off the curve as it is, so 1 s of 2 s reads the curve at 0.5 and gives 1.
    auto shape = TweenMotion::From(Platform::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f), 2.0f);
    EXPECT_EQ(shape->CalculateFinishTime(7.0f), 2.0f);
    EXPECT_FLOAT_EQ(shape->CalculatePosition(3.0f, 1.0f), 3.0f);  // the curve at 1.5
    EXPECT_FLOAT_EQ(shape->CalculatePosition(1.0f, 1.0f), 1.0f);
}

TEST(TweenMotion, RandomJittersInsideItsRangeAndEndsAtZero) {
    auto shape = TweenMotion::Random(1.0f, -0.5f, 0.5f);
    // At the finish time the jitter must be exactly 0, so that a shake leaves its target where it
    // began.
    EXPECT_EQ(shape->CalculatePosition(1.0f, 1.0f), 0.0f);
    bool varied = false;
    float first = shape->CalculatePosition(0.1f, 1.0f);
    for (int i = 0; i < 50; ++i) {
        float v = shape->CalculatePosition(0.2f, 1.0f);
        EXPECT_GE(v, -0.5f);
        EXPECT_LE(v, 0.5f);
        varied |= v != first;
    }
    EXPECT_TRUE(varied);
}

TEST(CompositeTween, LegsAreWeightedByDistanceAndTiesStayInTheirLeg) {
    // Total weight is 8, so the first leg ends at 2 / 8 = 0.25 although it takes half of the time.
    CompositeTween shape({{Easing::Linear(1.0f), 2.0f}, {Easing::Linear(1.0f), 6.0f}});
    EXPECT_FLOAT_EQ(shape.CalculateFinishTime(123.0f), 2.0f);
    EXPECT_FLOAT_EQ(shape.CalculatePosition(0.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(shape.CalculatePosition(0.5f, 0.0f), 0.125f);
    EXPECT_FLOAT_EQ(shape.CalculatePosition(1.0f, 0.0f), 0.25f);
    // Halfway through the second leg: (2 + 0.5 * 6) / 8 = 0.625.
    EXPECT_FLOAT_EQ(shape.CalculatePosition(1.5f, 0.0f), 0.625f);
    EXPECT_FLOAT_EQ(shape.CalculatePosition(9.0f, 0.0f), 1.0f);  // the last leg takes the rest, clamped by its shape
    EXPECT_THROW(CompositeTween({}), std::invalid_argument);
}

TEST(TweenExtensions, StartAndFinishSpeeds) {
    auto linear = Easing::Linear(2.0f);
    EXPECT_NEAR(TweenExtensions::CalculateStartVelocity(linear, 10.0f).PerSecond, 5.0, 0.01);
    EXPECT_NEAR(TweenExtensions::CalculateFinishVelocity(linear, 10.0f).PerSecond, 5.0, 0.01);
    // InQuad over 1 s and distance 1 has slope 2t: 0 at the start and 2 at the end. The tolerances
    // allow for a slope estimated from nearby positions.
    EXPECT_NEAR(TweenExtensions::CalculateStartVelocity(Easing::InQuad(1.0f), 1.0f).PerSecond, 0.0, 1e-3);
    EXPECT_NEAR(TweenExtensions::CalculateFinishVelocity(Easing::InQuad(1.0f), 1.0f).PerSecond, 2.0, 0.01);
}
