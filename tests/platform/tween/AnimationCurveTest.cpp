/*
 * Evaluates curves against values worked out by hand, edits their keys, and takes a curve through
 * JSON and cloning. Keys are written as time, value, incoming slope and outgoing slope. The last
 * test puts a curve in a small described type, whose one description drives reading, writing and
 * copying, so the curve is exercised as an ordinary field.
 */
#include "platform/tween/AnimationCurve.h"
#include "platform/core/TypeBuilder.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Platform;

TEST(AnimationCurve, HermiteBetweenKeysAndClampedOutside) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Slope 1 leaving the first key, -1 arriving at the second: a hump that comes back to 0.
    const AnimationCurve hump({Keyframe{0, 0, 0, 1}, Keyframe{1, 0, -1, 0}});
    // With flat ends the smooth curve is 3t² - 2t³, so 0.25 gives 0.1875 - 0.03125 = 0.15625. Both
    // end values of the hump are 0, so its slopes alone shape it: at 0.5 each adds 0.125, giving
    // 0.25.
    struct Case {
        const AnimationCurve* curve;
        float time, expected;
    } cases[] = {
        {&line, -5.0f, 0.0f},  {&line, 0.5f, 1.0f},      {&line, 1.0f, 2.0f},      {&line, 9.0f, 4.0f},
        {&smooth, 0.25f, 0.15625f}, {&smooth, 0.5f, 0.5f}, {&smooth, 0.75f, 0.84375f},
        {&hump, 0.5f, 0.25f},  {&hump, 0.25f, 0.1875f},  {&hump, 2.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-6f);
    }
}

TEST(AnimationCurve, DegenerateCurves) {
    // A curve without keys gives 0, and one with a single key gives that key's value on both sides
    // of it.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe{3, 7}}).Evaluate(-1.0f), 7.0f);
    EXPECT_EQ(AnimationCurve({Keyframe{3, 7}}).Evaluate(10.0f), 7.0f);
    // The press motions' flat default: the value is 1 at every time.
    const AnimationCurve flat = AnimationCurve::Constant(0, 1, 1);
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f}) EXPECT_EQ(flat.Evaluate(t), 1.0f);
    // An infinite tangent holds the left key's value up to the next key.
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite slope put into the cubic would give infinity or NaN, so such a segment needs its
    // own path. The right key takes over exactly at its own time.
    const AnimationCurve step({Keyframe{0, 1, 0, inf}, Keyframe{1, 5, 0, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
    // NaN compares false with any key time, so a search by comparison cannot place it; the result
    // must still be an ordinary number.
    EXPECT_EQ(step.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
    // Keys given out of order are sorted; a key added later lands in time order.
    AnimationCurve c({Keyframe{1, 10}, Keyframe{0, 0}});
    EXPECT_EQ(c.Keys().front().time, 0.0f);
    // The result is the index of the new key: 0.5 lands between 0 and 1, at index 1.
    EXPECT_EQ(c.AddKey(Keyframe{0.5f, 20}), 1u);
    EXPECT_EQ(c.Evaluate(0.5f), 20.0f);
    c.RemoveKey(1);
    EXPECT_EQ(c.Length(), 2u);
    // Two keys are left, so index 2 is one past the end.
    EXPECT_THROW(c.RemoveKey(2), ArgumentOutOfRangeError);
}

namespace {
struct Motion {
    float duration = 0.1f;
    AnimationCurve curve = AnimationCurve::Constant(0, 1, 1);
    // The names given here are the keys looked up in the JSON.
    static void Describe(TypeBuilder<Motion>& t) { t.Field("duration", &Motion::duration).Field("curve", &Motion::curve); }
};
}  // namespace

TEST(AnimationCurve, AuthoredAsATemplateField) {
    ReadContext ctx("button.json");
    Motion m;
    // The keys arrive in reverse time order and must come out sorted; slopes left out are read as
    // 0.
    TypeOf<Motion>().ReadFields(
        &m, nlohmann::json::parse(R"({"curve": [{"time": 1, "value": 1}, {"time": 0, "value": 0, "outTangent": 2}]})"), ctx);
    ASSERT_EQ(m.curve.Length(), 2u);
    EXPECT_EQ(m.curve.Keys()[0], (Keyframe{0, 0, 0, 2}));
    EXPECT_EQ(m.curve.Keys()[1], (Keyframe{1, 1, 0, 0}));

    Motion back;
    // Wraps the written keys in an object under "keys", a second accepted form beside the bare
    // array above.
    TypeOf<Motion>().ReadFields(&back, nlohmann::json{{"curve", {{"keys", TypeOf<Motion>().WriteFields(&m)["curve"]}}}}, ctx);
    EXPECT_EQ(back.curve, m.curve);

    // A clone copies the curve.
    CloneContext clone;
    Motion copy;
    TypeOf<Motion>().CopyFields(&m, &copy, clone);
    EXPECT_EQ(copy.curve, m.curve);

    // The rows are a number in place of a curve, a misspelt "keys", text as a time, and an unknown
    // key property. Unknown names must fail, not be ignored, and the message has to give both the
    // file and the field.
    for (const char* bad : {R"({"curve": 3})", R"({"curve": {"key": []}})", R"({"curve": [{"time": "soon"}]})",
                            R"({"curve": [{"time": 0, "tangent": 1}]})"}) {
        try {
            TypeOf<Motion>().ReadFields(&m, nlohmann::json::parse(bad), ctx);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const AssetError& err) {
            EXPECT_NE(std::string(err.what()).find("button.json"), std::string::npos) << err.what();
            EXPECT_NE(std::string(err.what()).find("curve"), std::string::npos) << err.what();
        }
    }
}
