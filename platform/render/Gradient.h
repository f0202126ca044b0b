#pragma once
// Colour over 0..1 from colour keys and alpha keys, blended linearly between keys (or, in
// fixed mode, the value of the first key at or after the time) and held beyond the first and
// last. No keys: opaque white.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {

struct GradientColorKey {
    Color color = Color::White();
    float time = 0.0f;
    static void Describe(TypeBuilder<GradientColorKey>& t);
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    static void Describe(TypeBuilder<GradientAlphaKey>& t);
};

enum class GradientMode { Blend = 0, Fixed = 1 };

struct Gradient {
    /// Blend (0, default) or fixed (1).
    GradientMode mode = GradientMode::Blend;
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    static void Describe(TypeBuilder<Gradient>& t);
    Color Evaluate(float time) const;
};

}  // namespace Platform
