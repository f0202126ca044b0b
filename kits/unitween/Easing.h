#pragma once
// The 31 easing curves as functions on 0..1, each also as a shape timed by a duration or by
// a speed, and a selector by kind. The curves compute in single precision on the two
// constants below, never a library pi, so values match the authored motion exactly.
#include <functional>

#include "kits/unitween/ITween.h"
#include "kits/unitween/Velocity.h"

namespace Kestrelvane::UniTween {

using EasingFunction = std::function<float(float value)>;

#define KESTRELVANE_EASING_CURVES(X)                                                                          \
    X(InBack) X(OutBack) X(InOutBack) X(InBounce) X(OutBounce) X(InOutBounce) X(InCirc) X(OutCirc) X(InOutCirc) \
    X(InCubic) X(OutCubic) X(InOutCubic) X(InElastic) X(OutElastic) X(InOutElastic) X(InExpo) X(OutExpo)      \
    X(InOutExpo) X(Linear) X(InQuad) X(OutQuad) X(InOutQuad) X(InQuart) X(OutQuart) X(InOutQuart) X(InQuint)  \
    X(OutQuint) X(InOutQuint) X(InSine) X(OutSine) X(InOutSine)

class Easing {
public:
    static constexpr float PI = 3.141593f;
    static constexpr float HALF_PI = 1.570796f;

    // Stored as an int in scene data.
    enum class Type : int {
#define KESTRELVANE_EASING_ENUM(Name) Name,
        KESTRELVANE_EASING_CURVES(KESTRELVANE_EASING_ENUM)
#undef KESTRELVANE_EASING_ENUM
    };

#define KESTRELVANE_EASING_MEMBERS(Name)             \
    static float Name##Function(float value);        \
    static ITweenPtr Name(float duration);           \
    static ITweenPtr Name(Velocity velocity);
    KESTRELVANE_EASING_CURVES(KESTRELVANE_EASING_MEMBERS)
#undef KESTRELVANE_EASING_MEMBERS

    // Kinds outside 0..30 give Linear.
    static ITweenPtr Interpolate(Type type, float duration);
    static ITweenPtr Interpolate(Type type, Velocity velocity);

private:
    class EasingDurationTween;
    class EasingVelocityTween;
};

}  // namespace Kestrelvane::UniTween
