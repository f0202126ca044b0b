/*
 * Runs the easing functions over their whole range, compares chosen points with known results, and
 * reads and writes an ease as a JSON field. Names link the parts: the same text serves lookup,
 * JSON and the failure messages of the loops.
 */
#include "platform/tween/Ease.h"
#include "platform/core/TypeBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneAndHasAName) {
    // Casting each number works because the enumerators run from 0 to EaseCount - 1 without gaps.
    for (int i = 0; i < EaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        const std::string name(Easing::Name(e));
        SCOPED_TRACE(name);
        EXPECT_NEAR(Easing::Evaluate(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(e, 1.0f), 1.0f, 1e-6f);
        // Sixteenths add up exactly in binary, so the loop ends on p = 1 itself, its 17th point.
        for (float p = 0.0f; p <= 1.0f; p += 0.0625f) EXPECT_TRUE(std::isfinite(Easing::Evaluate(e, p)));
        // Has to be an ASSERT, since the next line dereferences the result.
        ASSERT_TRUE(Easing::FromName(name).has_value());
        EXPECT_EQ(*Easing::FromName(name), e);
    }
    // Lookup is case-sensitive: only the spelling "OutQuad" is found.
    EXPECT_FALSE(Easing::FromName("outquad").has_value());
    EXPECT_EQ(DefaultEase, Ease::OutQuad);
}

TEST(Ease, KnownValuesInsideTheMove) {
    // OutQuad at 0.25 is 1 - 0.75² = 0.4375, and InOutQuart at 0.75 is 1 - 8 * 0.25⁴ = 0.96875.
    // The Back and Elastic rows leave the 0 to 1 range on purpose, so results must not be clamped.
    // OutBack mirrors InBack: 1 + 0.0876975.
    struct Case {
        Ease ease;
        float p, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutQuart, 0.5f, 0.5f},      {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InSine, 0.5f, 0.29289323f},
        {Ease::InOutSine, 0.5f, 0.5f},       {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},       {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const auto& c : cases) {
        // All rows share one assertion, so this text tells which of them failed.
        SCOPED_TRACE(std::string(Easing::Name(c.ease)) + " at " + std::to_string(c.p));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.p), c.expected, 2e-6f);
    }
}

namespace {
struct Eased {
    Ease ease = DefaultEase;
    static void Describe(TypeBuilder<Eased>& t) { t.Field("ease", &Eased::ease); }
};
}  // namespace

TEST(Ease, AuthoredByNameOrNumberAndBadValuesNameTheField) {
    Eased e;
    ReadContext ctx("popup.json");
    TypeOf<Eased>().ReadFields(&e, nlohmann::json::parse(R"({"ease": "InOutSine"})"), ctx);
    EXPECT_EQ(e.ease, Ease::InOutSine);
    // A number is taken as the enumerator's own value, and 0 is Linear.
    TypeOf<Eased>().ReadFields(&e, nlohmann::json::parse(R"({"ease": 0})"), ctx);
    EXPECT_EQ(e.ease, Ease::Linear);
    // Written back as a name although it was read as a number.
    EXPECT_EQ(TypeOf<Eased>().WriteFields(&e)["ease"], "Linear");
    // An unknown name, a number beyond the last ease, and a fraction, which must be refused
    // instead of rounded.
    for (const char* bad : {R"({"ease": "Smooth"})", R"({"ease": 99})", R"({"ease": 1.5})"}) {
        try {
            TypeOf<Eased>().ReadFields(&e, nlohmann::json::parse(bad), ctx);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const AssetError& err) {
            EXPECT_NE(std::string(err.what()).find("popup.json"), std::string::npos) << err.what();
            EXPECT_NE(std::string(err.what()).find("ease"), std::string::npos) << err.what();
        }
    }
    // Failed reads leave the last good value in place. Linear is not the default, so a reset to
    // OutQuad would show here.
    EXPECT_EQ(e.ease, Ease::Linear);
}
