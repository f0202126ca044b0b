/*
 * Converts colours to hue, saturation and value through the platform, shifts or reads those
 * components, and writes colours as hex text.
 */
#include "kits/common/ColorUtils.h"

#include <cmath>

#include "platform/core/ColorHsv.h"

namespace {

// A zero delta returns early, so an untouched component of 1 stays 1 instead of wrapping to 0.
float Wrap(float f, float d) {
    if (d == 0.0f) return f;
    f += d;
    while (f < 0.0f) f += 1.0f;
    // fmod keeps the sign of its input, so negatives are raised first: 0.1 - 0.3 gives -0.2, then
    // 0.8, while 0.9 + 0.3 gives 1.2, then 0.2.
    return std::fmod(f, 1.0f);
}

void Hex(std::string& out, float channel) {
    static const char digits[] = "0123456789ABCDEF";
    float clamped = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
    // NaN fails both comparisons above and would otherwise reach the rounding.
    if (std::isnan(channel)) clamped = 0.0f;
    // A channel of 0.5 gives 127.5, rounds to 128 and prints as 80.
    auto byte = static_cast<unsigned>(std::lround(clamped * 255.0f));
    out += digits[byte >> 4];
    out += digits[byte & 15u];
}

}  // namespace

Platform::Color ColorUtils::ShiftHSV(Platform::Color c, float dh, float ds, float dv) {
    Platform::Hsv hsv = Platform::RGBToHSV(c);
    Platform::Color out = Platform::HSVToRGB(Wrap(hsv.h, dh), Wrap(hsv.s, ds), Wrap(hsv.v, dv));
    // The HSV form carries no alpha, so it is copied from the input.
    out.a = c.a;
    return out;
}

std::string ColorUtils::RichTextTag(Platform::Color c) {
    std::string out = "#";
    Hex(out, c.r);
    Hex(out, c.g);
    Hex(out, c.b);
    Hex(out, c.a);
    return out;
}

float ColorUtils::GetHSVValue(Platform::Color c, HSVValueType type) {
    Platform::Hsv hsv = Platform::RGBToHSV(c);
    switch (type) {
        case HSVValueType::Hue: return hsv.h;
        case HSVValueType::Saturation: return hsv.s;
        case HSVValueType::Value: return hsv.v;
    }
    // Reached only when a number outside the enum was cast to it.
    return 0.0f;
}

Platform::Vector3 ColorUtils::GetHSVVector(Platform::Color c) {
    Platform::Hsv hsv = Platform::RGBToHSV(c);
    return {hsv.h, hsv.s, hsv.v};
}

Platform::Color ColorUtils::FromHSVVector(Platform::Vector3 v) { return Platform::HSVToRGB(v.x, v.y, v.z); }
