#pragma once
// Named opaque colours for the game's authoring-time drawing.
#include "platform/core/Color.h"

class ColorUtils {
public:
    static constexpr Platform::Color pink = Platform::Color::FromBytes(255, 105, 180);
    static constexpr Platform::Color orange = Platform::Color::FromBytes(255, 162, 0);
    static constexpr Platform::Color gold = Platform::Color::FromBytes(255, 208, 180);
    static constexpr Platform::Color lightGreen = Platform::Color::FromBytes(11, 255, 111);
    static constexpr Platform::Color lightBlue = Platform::Color::FromBytes(127, 232, 255);
    static constexpr Platform::Color niceBlue = Platform::Color::FromBytes(51, 153, 255);
};
