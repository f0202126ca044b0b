#pragma once
// Hue, saturation and value of a colour, each in 0..1, and back (alpha is not involved).
#include "platform/core/Color.h"

namespace Platform {

struct Hsv {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
};

// Grey has hue 0; black has saturation 0.
Hsv RGBToHSV(Color c);
// Hue wraps (1 is 0 again); saturation and value are taken as given. Alpha is 1.
Color HSVToRGB(float h, float s, float v);

}  // namespace Platform
