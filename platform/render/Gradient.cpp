/*
 * Turns a time into a colour by sampling two independent key lists, one for colour and one for
 * alpha, through a shared template. The Describe functions list the fields by name for the type
 * system.
 */
#include "platform/render/Gradient.h"
#include "platform/core/TypeBuilder.h"

#include <algorithm>

namespace Platform {

namespace {
template <class K, class V, class Get>
V Sample(std::vector<K> keys, float t, V fallback, bool fixed, Get get) {
    if (keys.empty()) return fallback;
    // The keys came in by value, so sorting leaves the authored order alone. Of two keys at the
    // same time the first authored answers for that exact time, and blending onwards starts from
    // the second.
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            if (fixed) return get(keys[i]);
            float span = keys[i].time - keys[i - 1].time;
            // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25.
            float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            V a = get(keys[i - 1]), b = get(keys[i]);
            return a + (b - a) * f;
        }
    }
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float time) const {
    // The alpha inside a colour key is dropped; the result's alpha comes from alphaKeys.
    Color c = Sample(colorKeys, time, Color::White(), mode == GradientMode::Fixed, [](const GradientColorKey& k) { return k.color; });
    float a = Sample(alphaKeys, time, 1.0f, mode == GradientMode::Fixed, [](const GradientAlphaKey& k) { return k.alpha; });
    return {c.r, c.g, c.b, a};
}

void GradientColorKey::Describe(TypeBuilder<GradientColorKey>& t) {
    t.Field("color", &GradientColorKey::color).Field("time", &GradientColorKey::time);
}

void GradientAlphaKey::Describe(TypeBuilder<GradientAlphaKey>& t) {
    t.Field("alpha", &GradientAlphaKey::alpha).Field("time", &GradientAlphaKey::time);
}

void Gradient::Describe(TypeBuilder<Gradient>& t) {
    t.Field("mode", &Gradient::mode).Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys);
}

}  // namespace Platform
