/*
 * Computes easing curves and converts eases to and from their authored form. Evaluate picks a
 * formula by enum value, while the name table is indexed by the same value, so FromName, Name and
 * the JSON traits all depend on the table and the enum having the same order. Values outside the
 * enum are treated as Linear both in evaluation and in naming.
 */
#include "platform/tween/Ease.h"
#include "platform/core/TypeBuilder.h"

#include <array>
#include <cmath>
#include <string>

namespace Platform {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// Sets how far the Back eases overshoot. InBack is p * p * ((kBack + 1) * p - kBack), which is
// negative until p is about 0.63 and reaches about -0.1 near p = 0.42.
constexpr float kBack = 1.70158f;
// InOutBack halves the height of each half, so it needs a larger constant to keep an overshoot of
// about 0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1, each with a shallower dip than the one before. Since n
// equals d * d, the first reaches 1 at p = 1 / d. At p = 0.5 the second applies: p becomes about
// -0.045 and the result is 0.765625.
float OutBounce(float p) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (p < 1.0f / d) return n * p * p;
    if (p < 2.0f / d) {
        p -= 1.5f / d;
        return n * p * p + 0.75f;
    }
    if (p < 2.5f / d) {
        p -= 2.25f / d;
        return n * p * p + 0.9375f;
    }
    p -= 2.625f / d;
    return n * p * p + 0.984375f;
}

// Must list the names in enum order. The array's size is fixed by EaseCount, so an extra name does
// not compile, but a missing one leaves an empty entry at the end.
constexpr std::array<std::string_view, EaseCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float Easing::Evaluate(Ease ease, float p) {
    switch (ease) {
        case Ease::Linear: return p;
        case Ease::InSine: return 1.0f - std::cos(p * kPi * 0.5f);
        case Ease::OutSine: return std::sin(p * kPi * 0.5f);
        case Ease::InOutSine: return -(std::cos(kPi * p) - 1.0f) * 0.5f;
        case Ease::InQuad: return p * p;
        // The same as 1 - (1 - p) * (1 - p): at p = 0.5 it gives 0.75.
        case Ease::OutQuad: return p * (2.0f - p);
        case Ease::InOutQuad: {
            if (p < 0.5f) return 2.0f * p * p;
            // In the second half q falls from 1 to 0, which mirrors the first half around (0.5,
            // 0.5). At p = 0.75, q is 0.5 and the result 0.875. The higher powers below use the
            // same q.
            const float q = -2.0f * p + 2.0f;
            return 1.0f - q * q * 0.5f;
        }
        case Ease::InCubic: return p * p * p;
        case Ease::OutCubic: {
            const float q = 1.0f - p;
            return 1.0f - q * q * q;
        }
        case Ease::InOutCubic: {
            if (p < 0.5f) return 4.0f * p * p * p;
            const float q = -2.0f * p + 2.0f;
            return 1.0f - q * q * q * 0.5f;
        }
        case Ease::InQuart: return p * p * p * p;
        case Ease::OutQuart: {
            const float q = 1.0f - p;
            return 1.0f - q * q * q * q;
        }
        case Ease::InOutQuart: {
            if (p < 0.5f) return 8.0f * p * p * p * p;
            const float q = -2.0f * p + 2.0f;
            return 1.0f - q * q * q * q * 0.5f;
        }
        case Ease::InQuint: return p * p * p * p * p;
        case Ease::OutQuint: {
            const float q = 1.0f - p;
            return 1.0f - q * q * q * q * q;
        }
        case Ease::InOutQuint: {
            if (p < 0.5f) return 16.0f * p * p * p * p * p;
            const float q = -2.0f * p + 2.0f;
            return 1.0f - q * q * q * q * q * 0.5f;
        }
        // The exponential only gets down to 2^-10, about 0.001, at p = 0, so the exact end is
        // returned separately. The other Expo cases do the same for their ends.
        case Ease::InExpo: return p <= 0.0f ? 0.0f : std::exp2(10.0f * p - 10.0f);
        case Ease::OutExpo: return p >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * p);
        case Ease::InOutExpo:
            if (p <= 0.0f) return 0.0f;
            if (p >= 1.0f) return 1.0f;
            return p < 0.5f ? std::exp2(20.0f * p - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * p + 10.0f)) * 0.5f;
        // fmax keeps a p slightly above 1 from putting a negative number under the root, which
        // would give NaN.
        case Ease::InCirc: return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - p * p));
        case Ease::OutCirc: {
            const float q = p - 1.0f;
            return std::sqrt(std::fmax(0.0f, 1.0f - q * q));
        }
        case Ease::InOutCirc: {
            if (p < 0.5f) {
                const float q = 2.0f * p;
                return (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - q * q))) * 0.5f;
            }
            const float q = -2.0f * p + 2.0f;
            return (std::sqrt(std::fmax(0.0f, 1.0f - q * q)) + 1.0f) * 0.5f;
        }
        case Ease::InElastic: {
            if (p <= 0.0f) return 0.0f;
            if (p >= 1.0f) return 1.0f;
            // Makes one full wave take 0.3 of the progress. The offset 10.75 puts the sine at -1
            // when p = 1, so the formula meets the end value.
            constexpr float c = 2.0f * kPi / 3.0f;
            return -std::exp2(10.0f * p - 10.0f) * std::sin((10.0f * p - 10.75f) * c);
        }
        case Ease::OutElastic: {
            if (p <= 0.0f) return 0.0f;
            if (p >= 1.0f) return 1.0f;
            constexpr float c = 2.0f * kPi / 3.0f;
            return std::exp2(-10.0f * p) * std::sin((10.0f * p - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (p <= 0.0f) return 0.0f;
            if (p >= 1.0f) return 1.0f;
            constexpr float c = 2.0f * kPi / 4.5f;
            // At p = 0.5 the angle is -1.125 * c, a quarter turn back, so the sine is -1 and both
            // halves below give 0.5.
            const float s = std::sin((20.0f * p - 11.125f) * c);
            return p < 0.5f ? -(std::exp2(20.0f * p - 10.0f) * s) * 0.5f : std::exp2(-20.0f * p + 10.0f) * s * 0.5f + 1.0f;
        }
        case Ease::InBack: return (kBack + 1.0f) * p * p * p - kBack * p * p;
        case Ease::OutBack: {
            const float q = p - 1.0f;
            return 1.0f + (kBack + 1.0f) * q * q * q + kBack * q * q;
        }
        case Ease::InOutBack: {
            if (p < 0.5f) {
                const float q = 2.0f * p;
                return q * q * ((kBackInOut + 1.0f) * q - kBackInOut) * 0.5f;
            }
            const float q = 2.0f * p - 2.0f;
            return (q * q * ((kBackInOut + 1.0f) * q + kBackInOut) + 2.0f) * 0.5f;
        }
        // OutBounce turned around in both time and value; InOutBounce joins a half-size copy of
        // each at 0.5.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - p);
        case Ease::OutBounce: return OutBounce(p);
        case Ease::InOutBounce:
            return p < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * p)) * 0.5f : (1.0f + OutBounce(2.0f * p - 1.0f)) * 0.5f;
    }
    return p;  // an out-of-range value cast to Ease moves linearly
}

std::optional<Ease> Easing::FromName(std::string_view name) {
    // The match is exact, including case.
    for (int i = 0; i < EaseCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view Easing::Name(Ease ease) {
    const int i = static_cast<int>(ease);
    return (i >= 0 && i < EaseCount) ? kNames[static_cast<size_t>(i)] : std::string_view("Linear");
}

void FieldTraits<Ease>::Read(Ease& out, const nlohmann::json& v, ReadContext& ctx) {
    if (v.is_string()) {
        auto e = Easing::FromName(v.get<std::string>());
        if (!e) ctx.Fail("an ease name such as \"OutQuad\" (got \"" + v.get<std::string>() + "\")");
        out = *e;
        return;
    }
    if (v.is_number_integer()) {
        // Range-checked as 64 bits before the cast, so a large number cannot wrap into a valid
        // ease. A number written as 1.0 is not an integer to the JSON library and does not enter
        // this branch.
        const auto i = v.get<std::int64_t>();
        if (i < 0 || i >= EaseCount) ctx.Fail("an ease number from 0 to " + std::to_string(EaseCount - 1));
        out = static_cast<Ease>(i);
        return;
    }
    ctx.Fail("an ease name or number");
}

// Written by name, so saved data does not depend on the enum's numbering.
nlohmann::json FieldTraits<Ease>::Write(Ease v) { return std::string(Easing::Name(v)); }

}  // namespace Platform
