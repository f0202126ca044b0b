/*
 * Checks how the press strategies scale an element, how the factory picks a strategy and how scene
 * data creates one. A strategy is given the rest scale with every MotionDown or MotionUp, and its
 * tweens then move the element as the fixture's driver steps. Most tests therefore read the scale
 * right after the call and again after each frame. With the default step a tenth of a second takes
 * four frames to reach its target, and a fifth to complete.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "UniUiFixture.h"
#include "kits/uniui/MotionFactory.h"
#include "kits/uniui/MotionImmediate.h"
#include "kits/uniui/TweenPressMotion.h"
#include "kits/unitween/TimeScheduler.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

using namespace Kestrelvane::UniUI;
using Kestrelvane::UniTween::Easing;
using Platform::RectTransform;
using Platform::Vector3;
using UniUiTest::ExpectNear;
using UniUiTest::UniUiFixture;

namespace {

struct PressMotion : UniUiFixture {
    static Vector3 Scale(RectTransform* element) { return element->GetTransform().LocalScale(); }
    // Samples are taken after each step, so the scale left by the call itself is not among them;
    // tests that care read it before running.
    std::vector<Vector3> Run(RectTransform* element, int frames) {
        std::vector<Vector3> samples;
        for (int i = 0; i < frames; ++i) {
            driver.Step();
            samples.push_back(Scale(element));
        }
        return samples;
    }
    static void Expect(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected) {
        // The assertion leaves only this helper, and it keeps the loop from indexing past the
        // shorter list.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) ExpectNear(actual[i], expected[i], ("frame " + std::to_string(i + 1)).c_str());
    }
};

// Out-quad is 1 - (1 - t)^2, so a quarter of the way gives 1 - 0.5625 = 0.4375.
constexpr float Q1 = 0.4375f, Q2 = 0.75f, Q3 = 0.9375f;  // out-quad at the quarters

// Does no easing of its own: pass the eased fraction, such as Q1, for an eased tween and the plain
// one for a linear tween.
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }

}  // namespace

TEST_F(PressMotion, EaseShrinksAndRestoresOverATenthOfASecondOfUnscaledTime) {
    // With scaled time stopped, only a tween on unscaled time can move the element.
    engine.SetTimeScale(0.0f);
    auto motion = std::make_shared<MotionEase>();
    RectTransform* element = MakeElement();
    // The pressed depth is 0, so z runs the whole way from 1 to 0 while x and y lose only 0.08.
    const Vector3 rest{1, 1, 1}, pressed{0.92f, 0.92f, 0};
    motion->MotionDown(rest, element);
    // The call alone moves nothing; the first change comes with the next frame, where x is 1 -
    // 0.08 * 0.4375 = 0.965.
    EXPECT_EQ(Scale(element), rest);
    Expect(Run(element, 5), {Lerp(rest, pressed, Q1), Lerp(rest, pressed, Q2), Lerp(rest, pressed, Q3), pressed, pressed});
    motion->MotionUp(rest, element);
    Expect(Run(element, 5), {Lerp(pressed, rest, Q1), Lerp(pressed, rest, Q2), Lerp(pressed, rest, Q3), rest, rest});

    EXPECT_NE(motion->UnuseScaleScheduler(), nullptr);
    // The scheduler is kept per strategy: asking again gives the same one, and another strategy
    // has its own.
    EXPECT_EQ(motion->UnuseScaleScheduler(), motion->UnuseScaleScheduler());
    EXPECT_NE(dynamic_cast<Kestrelvane::UniTween::UnscaledTimeScheduler*>(motion->UnuseScaleScheduler().get()), nullptr);
    EXPECT_NE(std::make_shared<MotionEase>()->UnuseScaleScheduler(), motion->UnuseScaleScheduler());
}

TEST_F(PressMotion, AReleaseMidPressTurnsBackFromWhereTheScaleIs) {
    auto motion = std::make_shared<MotionEase>();
    RectTransform* element = MakeElement();
    const Vector3 rest{1, 1, 1}, pressed{0.92f, 0.92f, 0};
    motion->MotionDown(rest, element);
    Run(element, 2);
    // Two of four frames is t = 0.5, eased to 0.75: x is 1 - 0.08 * 0.75 = 0.94 and z is 0.25.
    const Vector3 half = Lerp(rest, pressed, Q2);
    ExpectNear(Scale(element), half);
    motion->MotionUp(rest, element);
    ExpectNear(Scale(element), half);
    // The release starts from the current scale and not from the full press, which would show as a
    // jump. It still takes its whole duration although the way back is shorter.
    Expect(Run(element, 5), {Lerp(half, rest, Q1), Lerp(half, rest, Q2), Lerp(half, rest, Q3), rest, rest});
}

TEST_F(PressMotion, EachStrategyScalesOnItsOwnEntryPoint) {
    // For each of the two calls: the scale right after it, the widest scale seen, and the scale
    // once the motion has settled.
    struct Case {
        EUIMotionType type;
        Vector3 afterDownCall, downPeak, afterDown;  // rest scale (2, 2, 2)
        Vector3 afterUpCall, upPeak, afterUp;
    };
    // A rest scale other than 1 shows that the factors multiply it: 2 * 0.92 = 1.84 and 2 * 1.15 =
    // 2.3.
    const Vector3 rest{2, 2, 2}, shrunk{1.84f, 1.84f, 0}, popped{2.3f, 2.3f, 0};
    // Immediate and the Normal types hold the press until MotionUp. The Uniform types grow and
    // return on MotionDown and ignore MotionUp; the Late types do the reverse.
    const Case cases[] = {
        {EUIMotionType::Immediate, {1.9f, 1.9f, 0}, {1.9f, 1.9f, 0}, {1.9f, 1.9f, 0}, rest, rest, rest},
        {EUIMotionType::NormalEase, rest, rest, shrunk, shrunk, rest, rest},
        // The flat default curves jump to the end with the first value.
        {EUIMotionType::NormalCurve, shrunk, shrunk, shrunk, rest, rest, rest},
        {EUIMotionType::UniformEase, rest, popped, rest, rest, rest, rest},
        {EUIMotionType::UniformCurve, {2.3f, 2.3f, 1}, {2.3f, 2.3f, 1}, rest, rest, rest, rest},
        {EUIMotionType::LateEase, rest, rest, rest, rest, popped, rest},
        {EUIMotionType::LateCurve, rest, rest, rest, popped, popped, rest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)));
        std::shared_ptr<IMotion> motion = MotionFactory::Create(c.type);
        ASSERT_NE(motion, nullptr);
        // A fresh element and strategy for each row, so no scale or running tween carries over.
        RectTransform* element = MakeElement(rest);
        // The widest scale seen, starting with the one the call left.
        auto peak = [](const std::vector<Vector3>& samples, Vector3 widest) {
            // Width is judged by x alone. The search starts from the scale after the call because
            // a curve type can reach its peak there, before any frame; on a tie the earlier sample
            // stays.
            for (const Vector3& s : samples)
                if (s.x > widest.x) widest = s;
            return widest;
        };
        motion->MotionDown(rest, element);
        const Vector3 downCall = Scale(element);
        ExpectNear(downCall, c.afterDownCall, "after MotionDown");
        // Twelve frames have to cover both halves of a pop, or the settled scale would be read too
        // early.
        auto down = Run(element, 12);
        ExpectNear(peak(down, downCall), c.downPeak, "press peak");
        ExpectNear(down.back(), c.afterDown, "after the press");
        motion->MotionUp(rest, element);
        const Vector3 upCall = Scale(element);
        ExpectNear(upCall, c.afterUpCall, "after MotionUp");
        auto up = Run(element, 12);
        ExpectNear(peak(up, upCall), c.upPeak, "release peak");
        ExpectNear(up.back(), c.afterUp, "after the release");
        EXPECT_EQ(motion->PercentScaleDown().x, c.type == EUIMotionType::Immediate ? 0.95f
                                                : (c.type == EUIMotionType::NormalEase || c.type == EUIMotionType::NormalCurve)
                                                    ? 0.92f
                                                    : 1.15f);
    }
}

TEST_F(PressMotion, APopGrowsThenComesBackFromWhereTheFirstHalfLeftIt) {
    // A thirty-second of a second is exact in binary, and four of them make the 0.125 second half.
    // Each linear frame then covers a quarter: x rises by 0.5 * 0.25 = 0.125.
    driver.SetDelta(1.0 / 32);
    auto motion = std::make_shared<UniformMotionEase>();
    motion->percentScaleDown = {1.5f, 1.5f, 1};
    motion->easeDown = motion->easeUp = Easing::Type::Linear;
    motion->durationDown = motion->durationUp = 0.125f;
    RectTransform* element = MakeElement();
    motion->MotionDown({1, 1, 1}, element);
    // Four frames out, the completing frame, then four frames back and the completing frame.
    Expect(Run(element, 10), {{1.125f, 1.125f, 0.75f},
                              {1.25f, 1.25f, 0.5f},
                              {1.375f, 1.375f, 0.25f},
                              {1.5f, 1.5f, 0},
                              {1.5f, 1.5f, 0},
                              {1.375f, 1.375f, 0.25f},
                              {1.25f, 1.25f, 0.5f},
                              {1.125f, 1.125f, 0.75f},
                              {1, 1, 1},
                              {1, 1, 1}});

    // Popping again halfway: the cut first half does not go on to a second half of its own.
    motion->MotionDown({1, 1, 1}, element);
    Run(element, 2);
    // Two frames into the new pop, so x is 1.25 and z is 0.5. The next growth starts here, and its
    // first frame gives 1.25 + 0.25 * 0.25 = 1.3125.
    const Vector3 cut = Scale(element);
    motion->MotionDown({1, 1, 1}, element);
    const Vector3 top{1.5f, 1.5f, 0};
    Expect(Run(element, 10), {Lerp(cut, top, 0.25f), Lerp(cut, top, 0.5f), Lerp(cut, top, 0.75f), top, top,
                              Lerp(top, {1, 1, 1}, 0.25f), Lerp(top, {1, 1, 1}, 0.5f), Lerp(top, {1, 1, 1}, 0.75f),
                              {1, 1, 1}, {1, 1, 1}});
}

TEST_F(PressMotion, ADestroyedElementEndsItsMotionAndRaisesOnTheNextCall) {
    Platform::LogRecorder log;
    auto ease = std::make_shared<MotionEase>();
    auto pop = std::make_shared<LateMotionEase>();
    RectTransform* element = MakeElement();
    // Taken while the element lives, so that it can still be passed in after the element is
    // destroyed.
    const Platform::Ref<RectTransform> gone = element;
    ease->MotionDown({1, 1, 1}, element);
    driver.Step(2);
    // Both strategies now work on one element, and it is destroyed two frames into this pop.
    pop->MotionUp({1, 1, 1}, element);
    driver.Step(2);
    Platform::Destroy(&element->GetSceneObject());
    // A tween that outlived its element would get twenty chances to touch it; the log must stay
    // free of errors.
    driver.Step(20);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0u);

    // Unlike a motion already running, a new call on a dead element raises to its caller at once.
    EXPECT_THROW(ease->MotionUp({1, 1, 1}, gone), Platform::DestroyedObjectError);
    EXPECT_THROW(pop->MotionUp({1, 1, 1}, gone), Platform::DestroyedObjectError);

    // The same strategies go on serving a live element.
    RectTransform* next = MakeElement();
    pop->MotionUp({1, 1, 1}, next);
    driver.Step(12);
    ExpectNear(Scale(next), {1, 1, 1});
    ease->MotionDown({1, 1, 1}, next);
    driver.Step(5);
    ExpectNear(Scale(next), {0.92f, 0.92f, 0});
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0u);
}

namespace {
// Adds nothing to its base, so a dynamic_cast to MotionEase would accept it and only a comparison
// of exact types tells them apart.
struct CustomEase final : MotionEase {};
}  // namespace

TEST(MotionFactory, KeepsAHeldStrategyOnlyWhenItsClassIsExactlyTheRequiredOne) {
    auto authored = std::make_shared<MotionEase>();
    // Differs from the default 0.1, so an authored strategy can be told from a newly made one.
    authored->durationDown = 0.3f;
    struct Case {
        EUIMotionType type;
        std::shared_ptr<IMotion> held;
        // Whether the pointer is the same after Prepare, which also holds for an empty one that
        // stays empty.
        bool kept;
        const std::type_info* after;  // null: stays empty
    };
    // The values 2 and 5 name no strategy, so Prepare leaves the holder as it is, filled or empty.
    // In the other rows anything but the exact class is replaced.
    const Case cases[] = {
        {EUIMotionType::NormalEase, authored, true, &typeid(MotionEase)},
        {EUIMotionType::NormalCurve, authored, false, &typeid(MotionCurve)},
        {EUIMotionType::NormalEase, std::make_shared<CustomEase>(), false, &typeid(MotionEase)},
        {EUIMotionType::Immediate, nullptr, false, &typeid(MotionImmediate)},
        {EUIMotionType::UniformEase, nullptr, false, &typeid(UniformMotionEase)},
        {EUIMotionType::UniformCurve, authored, false, &typeid(UniformMotionCurve)},
        {EUIMotionType::LateEase, nullptr, false, &typeid(LateMotionEase)},
        {EUIMotionType::LateCurve, nullptr, false, &typeid(LateMotionCurve)},
        {static_cast<EUIMotionType>(2), authored, true, &typeid(MotionEase)},
        {static_cast<EUIMotionType>(5), nullptr, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)));
        // Prepare swaps the pointer in place, so it gets a copy and the row keeps the original for
        // comparison.
        std::shared_ptr<IMotion> held = c.held;
        MotionFactory::Prepare(c.type, held);
        EXPECT_EQ(held == c.held, c.kept);
        if (c.after == nullptr) {
            EXPECT_EQ(held, nullptr);
            continue;
        }
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(typeid(*held), *c.after);
        // The replacement starts from defaults; nothing is copied from the strategy it displaces.
        if (!c.kept && c.type == EUIMotionType::NormalEase) EXPECT_EQ(dynamic_cast<MotionEase&>(*held).durationDown, 0.1f);
    }
    // Rows that rejected the authored strategy only let go of it, without changing its values.
    EXPECT_EQ(dynamic_cast<MotionEase&>(*authored).durationDown, 0.3f);
    for (int unused : {2, 3, 5, 7, 8}) EXPECT_EQ(MotionFactory::Create(static_cast<EUIMotionType>(unused)), nullptr);
}

namespace {
// The smallest type with a motion field, standing in for a control so that the scene reader can be
// tried without one.
struct MotionHolder {
    std::shared_ptr<IMotion> _motion;
    // The registered name has to match the key in the JSON below.
    static void Describe(Platform::TypeBuilder<MotionHolder>& t) { t.Field("_motion", &MotionHolder::_motion); }
};
}  // namespace

TEST(MotionSceneData, StrategiesAreMadeByTypeNameWithTheirAuthoredValues) {
    // Reads the text into a temporary holder through its described fields. The motion outlives the
    // holder because the returned pointer shares ownership.
    auto read = [](const std::string& text) {
        MotionHolder h;
        Platform::ReadContext ctx("Button.json");
        Platform::TypeOf<MotionHolder>().ReadFields(&h, nlohmann::json::parse(text), ctx);
        return h._motion;
    };
    const std::pair<const char*, const std::type_info*> names[] = {
        {"MotionImmediate", &typeid(MotionImmediate)},       {"MotionEase", &typeid(MotionEase)},
        {"MotionCurve", &typeid(MotionCurve)},               {"UniformMotionEase", &typeid(UniformMotionEase)},
        {"UniformMotionCurve", &typeid(UniformMotionCurve)}, {"LateMotionEase", &typeid(LateMotionEase)},
        {"LateMotionCurve", &typeid(LateMotionCurve)},
    };
    for (const auto& [name, type] : names) {
        auto motion = read(std::string(R"({"_motion": {"type": "Kestrelvane.UniUI.)") + name + R"("}})");
        ASSERT_NE(motion, nullptr) << name;
        // Compares exact types, so a base or derived strategy under the wrong name would fail.
        EXPECT_EQ(typeid(*motion), *type) << name;
    }

    // Easings are authored as numbers: 18 reads as Linear and 19 as InQuad.
    auto ease = read(R"({"_motion": {"type": "Kestrelvane.UniUI.MotionEase", "fields": {
        "percentScaleDown": [0.8, 0.7, 1], "durationDown": 0.2, "easeDown": 18, "durationUp": 0.3, "easeUp": 19}}})");
    auto& e = dynamic_cast<MotionEase&>(*ease);
    EXPECT_EQ(e.PercentScaleDown(), (Vector3{0.8f, 0.7f, 1}));
    EXPECT_EQ(e.durationDown, 0.2f);
    EXPECT_EQ(e.easeDown, Easing::Type::Linear);
    EXPECT_EQ(e.durationUp, 0.3f);
    EXPECT_EQ(e.easeUp, Easing::Type::InQuad);

    auto curve = read(R"({"_motion": {"type": "Kestrelvane.UniUI.LateMotionCurve", "fields": {
        "curveUp": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]}}})");
    auto& c = dynamic_cast<LateMotionCurve&>(*curve);
    // Two keys with tangents of 1 make a straight line, so the middle gives 0.5. The other curve
    // was not authored and keeps its flat default, which is 1 at the same point.
    EXPECT_EQ(c.curveUp.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(c.curveDown.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(c.PercentScaleDown(), (Vector3{1.15f, 1.15f, 1}));

    // A type name that yields no motion raises an asset error instead of leaving the field empty.
    EXPECT_THROW(read(R"({"_motion": {"type": "Kestrelvane.UniUI.UniPopupBase"}})"), Platform::AssetError);
}
