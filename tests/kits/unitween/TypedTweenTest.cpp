#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "kits/unitween/Easing.h"
#include "kits/unitween/Tweener.h"
#include "kits/unitween/VectorExtensions.h"
#include "platform/streams/Subject.h"
#include "TweenRecorder.h"

using namespace Kestrelvane::UniTween;
using Platform::Color;
using Platform::Vector2;
using Platform::Vector3;
using UniTweenTest::Text;
using UniTweenTest::TweenFixture;
using Lines = std::vector<std::string>;

namespace {

// Stands at one position for a second.
struct FixedShape final : ITween {
    explicit FixedShape(float p) : p(p) {}
    float CalculateFinishTime(float) const override { return 1.0f; }
    float CalculatePosition(float, float) const override { return p; }
    float p;
};

template <class T>
T First(const Stream<T>& s) {
    T out{};
    auto d = s.Take(1).Subscribe([&](const T& v) { out = v; });
    return out;
}

std::string V3(const Vector3& v) { return Text(v.x) + "," + Text(v.y) + "," + Text(v.z); }

}  // namespace

TEST_F(TweenFixture, PlayBlendsFromOneValueToAnotherWithoutClamping) {
    auto s = Record(Tweener::Play(Vector3{1, 1, 1}, Vector3{2, 3, 5}, Easing::Linear(0.5f)), V3);
    Step(3);
    EXPECT_EQ(frames, (Lines{"1,1,1", "1.5,2,3", "2,3,5", "2,3,5 done"}));

    // Overshooting shapes carry values past `to`, colours outside 0..1 included.
    Color c = First(Tweener::Play(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, std::make_shared<FixedShape>(1.375f)));
    EXPECT_FLOAT_EQ(c.r, 1.375f);
    EXPECT_FLOAT_EQ(c.a, 1.375f);
    EXPECT_FLOAT_EQ(First(Tweener::Lerp(Platform::Rx::Return(1.5f), 2.0f, 4.0f)), 5.0f);
}

TEST_F(TweenFixture, EqualEndsKeepTheValueForTheWholeDuration) {
    auto s = Record(Tweener::Play(3.0f, 3.0f, Easing::OutQuad(0.5f)));
    Step(3);
    EXPECT_EQ(frames, (Lines{"3", "3", "3", "3 done"}));
    // A speed-timed shape over no distance is over at once, at its end value.
    frames = {""};
    auto t = Record(Tweener::Play(3.0f, 3.0f, Easing::Linear(Velocity(2.0))));
    Step(2);
    EXPECT_EQ(frames, (Lines{"3", "3 done", ""}));
}

TEST(TypedTween, PathLookupAtJointsBeyondTheEndsAndOverEmptyLegs) {
    Platform::Engine engine;
    struct Case {
        std::vector<float> path;
        float p;
        float expected;
    };
    const Case cases[] = {
        {{0, 2, 6}, 1.0f / 3.0f, 2.0f},  // exactly at the joint: start of the second leg
        {{0, 2, 6}, 0.5f, 3.0f},
        {{0, 2, 6}, 1.5f, 9.0f},   // on past the last point
        {{0, 2, 6}, -0.5f, -3.0f},  // back along the first leg
        {{0, 1, 1, 3}, 1.0f / 3.0f, 1.0f},
        {{0, 1, 1, 3}, 0.5f, 1.5f},
        {{0, 1, 3, 3}, 1.0f, 3.0f},  // an empty last leg
        {{5, 5}, 0.5f, 5.0f},        // all points coincide
    };
    for (const Case& c : cases) {
        float v = First(Tweener::Play(c.path, std::make_shared<FixedShape>(c.p)));
        EXPECT_FLOAT_EQ(v, c.expected) << "p " << c.p;
        EXPECT_FALSE(std::isnan(v));
    }
}

TEST_F(TweenFixture, PathOfFewerThanTwoPointsFailsAtSubscription) {
    auto s = Record(Tweener::Play(std::vector<float>{1.0f}, Easing::Linear(1.0f)));
    Step();
    EXPECT_EQ(frames, (Lines{"error", ""}));
    EXPECT_THROW(std::rethrow_exception(lastError), std::out_of_range);

    // From a start value the point comes first; with nothing after it the walk fails too.
    frames = {""};
    auto t = Record(Vector1Extensions::Play(1.0f, std::vector<float>{}, Easing::Linear(1.0f)));
    EXPECT_EQ(frames, (Lines{"error"}));
}

TEST_F(TweenFixture, InLegGoesOnAtTheSpeedItEndedWith) {
    std::vector<std::pair<float, float>> seen;  // (engine time, value)
    bool done = false;
    driver.SetDelta(0.125);
    auto s = Tweener::PlayIn(0.0f, 1.0f, 3.0f, Easing::InQuad(1.0f))
                 .Subscribe([&](const float& v) { seen.emplace_back(Platform::Time::Elapsed(), v); }, [&] { done = true; });
    driver.StepUntil([&] { return done; }, 100);
    ASSERT_TRUE(done);
    auto at = [&](float t) {
        for (auto& [time, v] : seen)
            if (time == t) return v;
        return NAN;
    };
    EXPECT_NEAR(at(1.0f), 1.0f, 1e-3);
    EXPECT_NEAR(at(1.5f), 2.0f, 1e-2);
    EXPECT_EQ(seen.back().second, 3.0f);
    // The joining speed is an estimate, so the end falls on the frame at about 2 s.
    EXPECT_GE(seen.back().first, 2.0f);
    EXPECT_LE(seen.back().first, 2.125f);
}

TEST_F(TweenFixture, OutLegStartsAtTheSpeedTheOutShapeStartsWith) {
    // Linear 1 s over 2 starts at 2 per second, so the first leg of 1 takes 0.5 s.
    auto s = Record(Tweener::PlayOut(0.0f, 1.0f, 3.0f, Easing::Linear(1.0f)));
    Step(6);
    ASSERT_EQ(frames.size(), 7u);
    EXPECT_EQ(frames[1], "0.5");
    EXPECT_EQ(frames[2], "1");
    EXPECT_EQ(frames[4], "2");
    EXPECT_EQ(frames[6], "3");
    EXPECT_EQ(frames[7 - 1], "3");
}

TEST_F(TweenFixture, InOutMiddleLegUniformWhenSpeedsMatchAcceleratingOtherwise) {
    auto doneFrame = [&] {
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i].find("done") != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    // The joining speeds are finite-difference estimates in single precision, a little off 1.
    // Both ends move at 1 per second: a uniform middle leg of 2 at that speed.
    auto same = Record(Tweener::PlayInOut(0.0f, 1.0f, 3.0f, 4.0f, Easing::Linear(1.0f), Easing::Linear(1.0f)));
    Step(20);
    EXPECT_EQ(frames[4], "1");
    EXPECT_NEAR(std::stof(frames[8]), 2.0f, 1e-2);
    EXPECT_NEAR(std::stof(frames[12]), 3.0f, 1e-2);
    EXPECT_EQ(doneFrame(), 16);  // 4 s in, just short of it
    EXPECT_EQ(frames[16], "4 done");

    // In at 1, out at 3: the middle leg of 4 accelerates at 1 and lasts 2 s.
    frames = {""};
    auto differ = Record(Tweener::PlayInOut(0.0f, 1.0f, 5.0f, 6.5f, Easing::Linear(1.0f), Easing::Linear(0.5f)));
    Step(20);
    EXPECT_NEAR(std::stof(frames[8]), 2.5f, 1e-2);  // 1 s into the middle leg: 1 + 1 + 0.5
    EXPECT_NEAR(std::stof(frames[12]), 5.0f, 1e-2);
    EXPECT_EQ(doneFrame(), 14);
    EXPECT_NEAR(std::stof(frames[14]), 6.5f, 1e-5);  // the end, as near as float legs add up
}

TEST_F(TweenFixture, ChainedFormsStartTheirTweenWhenTheSourceCompletes) {
    auto first = Tweener::Play(0.0f, 1.0f, Easing::Linear(0.25f));
    auto s = Record(Tweener::Play(first, 10.0f, 20.0f, Easing::Linear(0.5f)));
    Step(5);
    EXPECT_EQ(frames, (Lines{"0", "1", "1 10", "15", "20", "20 done"}));

    // Continuing from the last value: the chained tween starts where the first one ended.
    frames = {""};
    auto c = Record(Tweener::Play(first, 3.0f, Easing::Linear(0.25f)));
    Step(4);
    EXPECT_EQ(frames, (Lines{"0", "1", "1 1", "3", "3 done"}));

    frames = {""};
    auto r = Record(Tweener::PlayRelative(first, 2.0f, Easing::Linear(0.25f)));
    Step(4);
    EXPECT_EQ(frames, (Lines{"0", "1", "1 1", "3", "3 done"}));

    frames = {""};
    auto e = Record(Tweener::Play(Platform::Rx::Empty<float>(), 3.0f, Easing::Linear(0.25f)));
    EXPECT_EQ(frames, (Lines{"done"}));
}

TEST_F(TweenFixture, PathPerValueRestartsOnEveryNewValue) {
    Platform::Rx::Subject<float> source;
    auto s = Record(Tweener::Play(source.AsObservable(), std::vector<float>{10.0f}, Easing::Linear(0.5f)));
    source.OnNext(0.0f);
    Step();
    source.OnNext(4.0f);
    Step(3);
    source.OnCompleted();  // the walk has finished, so this ends the result
    Step();
    // Each value comes twice: once itself, once as the walk's first value.
    EXPECT_EQ(frames, (Lines{"0 0", "5 4 4", "7", "10", "10 done", ""}));
}

TEST_F(TweenFixture, RelativeAndStartValueForms) {
    auto s = Record(Tweener::PlayRelative(Vector2{1, 1}, Vector2{2, 0}, Easing::Linear(0.25f)),
                    [](const Vector2& v) { return Text(v.x) + "," + Text(v.y); });
    Step(2);
    EXPECT_EQ(frames, (Lines{"1,1", "3,1", "3,1 done"}));

    EXPECT_FLOAT_EQ(First(Vector1Extensions::Play(2.0f, std::vector<float>{4.0f, 8.0f}, std::make_shared<FixedShape>(0.5f))),
                    5.0f);  // halfway along [2, 4, 8]
    EXPECT_FLOAT_EQ(First(Vector1Extensions::PlayRelative(2.0f, 4.0f, std::make_shared<FixedShape>(0.5f))), 4.0f);
}

TEST(TypedTween, SumOfListsStartsFromZero) {
    EXPECT_EQ(First(Vector1Extensions::Sum(Platform::Rx::Return(std::vector<float>{1.5f, 2.5f}))), 4.0f);
    EXPECT_EQ(First(Vector1Extensions::Sum(Platform::Rx::Return(std::vector<float>{}))), 0.0f);
    auto v = First(Vector3Extensions::Sum(Platform::Rx::Return(std::array<Vector3, 2>{Vector3{1, 2, 3}, Vector3{1, 1, 1}})));
    EXPECT_EQ(v, (Vector3{2, 3, 4}));
}

TEST_F(TweenFixture, StayAndChainedStay) {
    auto s = Record(Tweener::Stay(Tweener::Stay(1.0f), 2.0f));
    EXPECT_EQ(frames, (Lines{"1 2 done"}));
    frames = {""};
    // A source that ends inside its subscribe call passes through the hold untouched.
    auto h = Record(Tweener::Sleep(Tweener::Stay(5.0f), 1.0f));
    Step();
    EXPECT_EQ(frames, (Lines{"5 done", ""}));
    frames = {""};
    auto e = Record(Tweener::Sleep(Platform::Rx::Empty<float>(), 1.0f));
    EXPECT_EQ(frames, (Lines{"done"}));
}
