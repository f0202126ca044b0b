#pragma once
// Named opaque colours for the game's authoring-time drawing, and hue/saturation/value
// helpers.
#include <cstdint>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector.h"

class ColorUtils {
public:
    static constexpr Platform::Color pink = Platform::Color::FromBytes(255, 105, 180);
    static constexpr Platform::Color orange = Platform::Color::FromBytes(255, 162, 0);
    static constexpr Platform::Color gold = Platform::Color::FromBytes(255, 208, 180);
    static constexpr Platform::Color lightGreen = Platform::Color::FromBytes(11, 255, 111);
    static constexpr Platform::Color lightBlue = Platform::Color::FromBytes(127, 232, 255);
    static constexpr Platform::Color niceBlue = Platform::Color::FromBytes(51, 153, 255);

    enum class HSVValueType : std::int32_t { Hue = 0, Saturation = 1, Value = 2 };

    // Each component with a non-zero delta gets it added and wraps into 0..1 (1 itself
    // becomes 0); alpha is kept.
    static Platform::Color ShiftHSV(Platform::Color c, float dh, float ds, float dv);
    // "#RRGGBBAA", upper-case, each channel scaled to 0..255 and rounded.
    static std::string RichTextTag(Platform::Color c);
    // 0 for any other type value.
    static float GetHSVValue(Platform::Color c, HSVValueType type);
    static Platform::Vector3 GetHSVVector(Platform::Color c);
    // Alpha 1.
    static Platform::Color FromHSVVector(Platform::Vector3 v);
};
