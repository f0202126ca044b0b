/*
 * Converts by cutting the hue circle into six sectors: one direction finds the sector from the
 * largest channel, the other uses it to choose which channel gets which level.
 */
#include "platform/core/ColorHsv.h"

#include <algorithm>
#include <cmath>

namespace Platform {

Hsv RGBToHSV(Color c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    Hsv out;
    out.v = max;
    out.s = max > 0.0f ? delta / max : 0.0f;
    // Greys leave here with hue 0, before delta would be a zero divisor.
    if (delta <= 0.0f) return out;
    float sector;
    if (max == c.r) {
        sector = (c.g - c.b) / delta;
        // For (1, 0, 0.5) the sector is -0.5, which becomes 5.5 and a hue of about 0.917.
        if (sector < 0.0f) sector += 6.0f;
    } else if (max == c.g) {
        sector = 2.0f + (c.b - c.r) / delta;
    } else {
        sector = 4.0f + (c.r - c.g) / delta;
    }
    out.h = sector / 6.0f;
    if (out.h >= 1.0f) out.h -= 1.0f;
    return out;
}

Color HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    float scaled = (h - std::floor(h)) * 6.0f;
    // A tiny negative hue can round up to a full turn, which belongs to sector 0.
    if (scaled >= 6.0f) scaled = 0.0f;
    const int sector = static_cast<int>(scaled);
    const float f = scaled - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return {v, t, p, 1.0f};
        case 1: return {q, v, p, 1.0f};
        case 2: return {p, v, t, 1.0f};
        case 3: return {p, q, v, 1.0f};
        case 4: return {t, p, v, 1.0f};
        default: return {v, p, q, 1.0f};
    }
}

}  // namespace Platform
