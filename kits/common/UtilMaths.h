#pragma once
// Number abbreviation and scalar formulas of the common library's static helpers (the
// `Util` class takes them in). Pure functions; only `ClampRemap` checks its arguments.
#include <cstdint>
#include <string>
#include <string_view>

#include <gmpxx.h>

namespace Velmo::Common {

namespace Detail {
// The shared abbreviation rule over a number's decimal text ("-" and digits); the text is
// returned unchanged below four digits and past the last letter pair (2,043 digits).
std::string AbbreviateDigits(const std::string& text);
// The text form's reading: canonical decimal text ([-]digits without leading zeros, an
// optional "." and digits); anything else is an argument error naming "value".
std::string IntegerPartOf(std::string_view value);
// Whole-number conversion that saturates instead of overflowing (infinities and huge
// quotients); not-a-number gives 0.
std::int32_t SaturatingFloorToInt(float v);
bool CalculateIdealCount(float availableSpace, float minSize, float maxSize, std::int32_t defaultCount,
                         std::int32_t& count, float& size);
}  // namespace Detail

class UtilMaths {
public:
    // 1234 -> "1.23K", 1239999 -> "1.23M" (cut, not rounded), 10^15 -> "1AA"; "." whatever the locale.
    static std::string ToAlphabet(const mpz_class& number);
    // The text of a number; the fraction is dropped: "1234.5" -> "1.23K", "-999.9" -> "-999".
    static std::string ToAlphabet(std::string_view value);

    static float Remap(float value, float oldMin, float oldMax, float newMin, float newMax);
    // Remap after checking the value, then the old range, then the new one.
    static float ClampRemap(float value, float oldMin, float oldMax, float newMin, float newMax);
    // One of `steps` evenly spaced positions from `from` to `to`; halves snap to the even
    // step. Fewer than 2 steps leave no spacing: `from` is returned.
    static float StepSnap(float from, float to, float value, std::int32_t steps);
    static float InverseLerpUnclamped(float a, float b, float x);
    // Wraps into 0..count - 1; 0 when count <= 0.
    static std::int32_t Repeat(std::int32_t value, std::int32_t count);
    static float PingPong(float value, std::int32_t max);
    // The parabola through (0, 0), (0.5, topHeight), (1, 0).
    static float GetNormalizedBellHeight(float topHeight, float x);
    // True when defaultCount items already fit between minSize and maxSize each.
    static bool CalculateIdealCount(float availableSpace, float minSize, float maxSize, std::int32_t defaultCount,
                                    std::int32_t& count, float& size) {
        return Detail::CalculateIdealCount(availableSpace, minSize, maxSize, defaultCount, count, size);
    }
    // The fraction of a gap that exponential damping at rate `dampening` closes in `elapsed`.
    static float DampenFactor(float dampening, float elapsed);
};

}  // namespace Velmo::Common
