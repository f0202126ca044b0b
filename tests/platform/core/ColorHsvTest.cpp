/*
 * Checks the conversion between RGB and HSV against a table of known colours. Hue is a fraction of
 * a full turn, so green is 1/3 and orange, 30 of 360 degrees, is 1/12.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/ColorHsv.h"

using namespace Platform;

TEST(ColorHsv, KnownColoursBothWays) {
    struct Case {
        Color rgb;
        Hsv hsv;
    };
    const std::vector<Case> cases = {
        {{1, 0, 0}, {0, 1, 1}},           {{0, 1, 0}, {1.0f / 3, 1, 1}}, {{0, 0, 1}, {2.0f / 3, 1, 1}},
        {{1, 0, 1}, {5.0f / 6, 1, 1}},    {{0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}}, {{0, 0, 0}, {0, 0, 0}},
        {{1, 0.5f, 0}, {1.0f / 12, 1, 1}},
    };
    for (const auto& c : cases) {
        // Grey and black have no hue of their own; the table expects 0 for it, and 0 for
        // saturation too.
        Hsv hsv = RGBToHSV(c.rgb);
        EXPECT_NEAR(hsv.h, c.hsv.h, 1e-6f);
        EXPECT_NEAR(hsv.s, c.hsv.s, 1e-6f);
        EXPECT_NEAR(hsv.v, c.hsv.v, 1e-6f);
        // Converts from the table's values and not from the result above, so that errors in the
        // two directions cannot cancel out.
        Color back = HSVToRGB(c.hsv.h, c.hsv.s, c.hsv.v);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-6f);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-6f);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-6f);
        EXPECT_EQ(back.a, 1.0f);
    }
    Color wrapped = HSVToRGB(1.0f, 1, 1);
    EXPECT_EQ(wrapped, (Color{1, 0, 0, 1})) << "hue 1 is red again";
}
