/*
 * Shortens big integers to letter-suffixed text and supplies float and integer helpers for
 * remapping, snapping, wrapping and easing. Both ToAlphabet overloads end in AbbreviateDigits, the
 * text one only after IntegerPartOf has checked its input and cut the fraction. No state is kept
 * between calls. Degenerate ranges and counts end in a fixed value, an exception or an infinity or
 * NaN, depending on the method.
 */
#include "kits/common/UtilMaths.h"

#include <cmath>
#include <limits>

#include "platform/core/CompositeFormat.h"
#include "platform/core/Errors.h"
#include "platform/core/Mathf.h"

namespace Velmo::Common {

namespace Detail {

// Expects plain digits after an optional minus. Extra digits are cut, not rounded: 1239999 gives
// 1.23M.
std::string AbbreviateDigits(const std::string& text) {
    bool negative = !text.empty() && text[0] == '-';
    std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
    std::size_t d = digits.size();
    // 2,043 digits is the last letter pair (ZZ); longer numbers keep their plain text.
    if (d <= 3 || d > 2043) return text;
    // One to three digits stand before the point: 7 digits leave 1, 6 digits leave 3. With at
    // least 4 digits in all, reading g + 2 of them stays inside the text.
    std::size_t g = d % 3 == 0 ? 3 : d % 3;
    // At most five digits, read by integer arithmetic: no rounding can creep in.
    std::uint32_t lead = 0;
    for (std::size_t i = 0; i < g + 2; ++i) lead = lead * 10 + static_cast<std::uint32_t>(digits[i] - '0');
    std::string out = negative ? "-" : "";
    out += std::to_string(lead / 100);
    std::uint32_t frac = lead % 100;
    // Trailing zeros are dropped but an inner one stays: 1000 gives 1K, 1500 gives 1.5K and 1050
    // gives 1.05K.
    if (frac != 0) {
        out += '.';
        out += static_cast<char>('0' + frac / 10);
        if (frac % 10 != 0) out += static_cast<char>('0' + frac % 10);
    }
    if (d <= 6) out += 'K';
    else if (d <= 9) out += 'M';
    else if (d <= 12) out += 'B';
    else if (d <= 15) out += 'T';
    else {
        // Each pair covers three lengths: 16 to 18 digits give AA, and 94 digits give k 26, which
        // is BA.
        std::size_t k = (d - 16) / 3;
        out += static_cast<char>('A' + k / 26);
        out += static_cast<char>('A' + k % 26);
    }
    return out;
}

std::string IntegerPartOf(std::string_view value) {
    std::size_t dot = value.find('.');
    std::string_view whole = value.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? std::string_view() : value.substr(dot + 1);
    std::string_view digits = whole.substr(!whole.empty() && whole[0] == '-' ? 1 : 0);
    auto allDigits = [](std::string_view s) {
        for (char c : s)
            if (c < '0' || c > '9') return false;
        return true;
    };
    // Accepts "0" and "-12.50"; rejects empty text, "007", "+5", "1." and ".5".
    bool ok = !digits.empty() && allDigits(digits) && (digits.size() == 1 || digits[0] != '0') &&
              (dot == std::string_view::npos || (!fraction.empty() && allDigits(fraction)));
    if (!ok) throw Platform::ArgumentError("The text is not a canonical decimal number.", "value");
    return std::string(whole);
}

std::int32_t SaturatingFloorToInt(float v) {
    if (std::isnan(v)) return 0;
    // Casting an out-of-range float to an integer is undefined, so the limits are tested first, in
    // double, which holds both exactly.
    double f = std::floor(static_cast<double>(v));
    if (f >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (f <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(f);
}

bool CalculateIdealCount(float availableSpace, float minSize, float maxSize, std::int32_t defaultCount,
                         std::int32_t& count, float& size) {
    // The largest size gives the fewest items and the smallest the most. Space 100 with sizes 20
    // to 30 allows 3 to 5; a default of 10 becomes 5 of size 20, and the result is false.
    std::int32_t lo = SaturatingFloorToInt(availableSpace / maxSize);
    std::int32_t hi = SaturatingFloorToInt(availableSpace / minSize);
    count = defaultCount;
    if (count < lo) count = lo;
    else if (count > hi) count = hi;
    size = availableSpace / static_cast<float>(count);
    return lo <= defaultCount && defaultCount <= hi;
}

}  // namespace Detail

std::string UtilMaths::ToAlphabet(const mpz_class& number) { return Detail::AbbreviateDigits(number.get_str(10)); }

std::string UtilMaths::ToAlphabet(std::string_view value) {
    return Detail::AbbreviateDigits(Detail::IntegerPartOf(value));
}

float UtilMaths::Remap(float value, float oldMin, float oldMax, float newMin, float newMax) {
    return newMin + ((value - oldMin) / (oldMax - oldMin)) * (newMax - newMin);
}

float UtilMaths::ClampRemap(float value, float oldMin, float oldMax, float newMin, float newMax) {
    if (value < oldMin || value > oldMax)
        throw Platform::ArgumentOutOfRangeError(Platform::Format("value out of range [{0}..{1}]", oldMin, oldMax));
    // A reversed old range has already failed the check above for any ordinary value, so this one
    // chiefly stops equal bounds, which would divide by zero.
    if (oldMin >= oldMax)
        throw Platform::ArgumentOutOfRangeError(Platform::Format("[{0}..{1}] range not correct!", oldMin, oldMax));
    // Written as a negation so that a NaN bound is refused too.
    if (!(newMin < newMax))
        throw Platform::ArgumentOutOfRangeError(Platform::Format("[{0}..{1}] range not correct!", newMin, newMax));
    return Remap(value, oldMin, oldMax, newMin, newMax);
}

float UtilMaths::StepSnap(float from, float to, float value, std::int32_t steps) {
    // `steps` counts the stops including both ends, so 1 would divide by zero below. From 0 to 10
    // with 5 steps, 6 gives 2.4, rounds to stop 2 and returns 5.
    if (steps < 2) return from;
    float t = Platform::Mathf::InverseLerp(from, to, value);
    float n = static_cast<float>(steps - 1);
    float k = Platform::Mathf::Round(t * n);
    return Platform::Mathf::Lerp(from, to, k / n);
}

float UtilMaths::InverseLerpUnclamped(float a, float b, float x) {
    if (a != b) return (x - a) / (b - a);
    // The infinity takes the sign of x - a; x equal to a gives NaN.
    return (x - a) * std::numeric_limits<float>::infinity();
}

std::int32_t UtilMaths::Repeat(std::int32_t value, std::int32_t count) {
    if (count <= 0) return 0;
    if (value >= 0 && value < count) return value;
    // The remainder takes the sign of `value`: -1 with count 5 leaves -1, which is lifted to 4.
    std::int32_t r = value % count;
    return r < 0 ? r + count : r;
}

float UtilMaths::PingPong(float value, std::int32_t max) {
    if (max <= 0) return 0.0f;
    // No whole number of periods fits an infinite or undefined value.
    if (!std::isfinite(value)) return std::numeric_limits<float>::quiet_NaN();
    // The period count in double: whole products stay exact, and huge values cannot overflow.
    double n = std::ceil(static_cast<double>(value / static_cast<float>(max)));
    double m = max;
    // Odd periods rise and even ones fall: with max 3, 2 is in period 1 and stays 2, while 4 is in
    // period 2 and gives 6 - 4 = 2.
    if (std::fmod(n, 2.0) != 0.0) return value - static_cast<float>(m * (n - 1.0));
    return static_cast<float>(m * n) - value;
}

// A parabola that is 0 at x 0 and 1 and peaks at 0.5: height 2 at x 0.25 gives 1.5.
float UtilMaths::GetNormalizedBellHeight(float topHeight, float x) {
    float d = x - 0.5f;
    return topHeight + (-4.0f * topHeight) * (d * d);
}

float UtilMaths::DampenFactor(float dampening, float elapsed) {
    if (dampening < 0.0f) return 1.0f;
    // Exponents add up, so two half-length steps leave the same remainder as one full step, apart
    // from rounding. Zero dampening gives 0.
    return 1.0f - std::exp(-(dampening * elapsed));
}

}  // namespace Velmo::Common
