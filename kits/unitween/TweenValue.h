/*
 * Lets one set of tween templates move numbers, vectors and colours. Distance gives the length a
 * shape is timed over, the shape turns time into progress, and Lerp turns that progress back into
 * a value between or beyond the two ends.
 */
#pragma once
// What differs between the value types a tween can move: how far apart two values are, the
// unclamped blend between them, addition, and zero. Everything else is shared.
#include <cmath>

#include "platform/core/Color.h"
#include "platform/core/Vector.h"

namespace Kestrelvane::UniTween {

// Declared but not defined, so a type without a specialisation fails the TweenValue concept at the
// call and not deep inside a template.
template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    // Carries no sign; the direction of travel comes from b - a in Lerp.
    static float Distance(float a, float b) { return std::fabs(a - b); }
    // Extrapolates outside 0..1: from 2 to 4, p = 1.5 gives 5.
    static float Lerp(float a, float b, float p) { return a + (b - a) * p; }
    static float Add(float a, float b) { return a + b; }
    static float Zero() { return 0.0f; }
};

template <>
struct TweenValueTraits<Platform::Vector2> {
    using V = Platform::Vector2;
    static float Distance(V a, V b) { return (b - a).Magnitude(); }
    static V Lerp(V a, V b, float p) { return {a.x + (b.x - a.x) * p, a.y + (b.y - a.y) * p}; }
    static V Add(V a, V b) { return a + b; }
    static V Zero() { return {}; }
};

template <>
struct TweenValueTraits<Platform::Vector3> {
    using V = Platform::Vector3;
    static float Distance(V a, V b) { return (b - a).Magnitude(); }
    static V Lerp(V a, V b, float p) { return {a.x + (b.x - a.x) * p, a.y + (b.y - a.y) * p, a.z + (b.z - a.z) * p}; }
    static V Add(V a, V b) { return a + b; }
    static V Zero() { return {}; }
};

template <>
struct TweenValueTraits<Platform::Vector4> {
    using V = Platform::Vector4;
    static float Distance(V a, V b) { return (b - a).Magnitude(); }
    static V Lerp(V a, V b, float p) { return V::LerpUnclamped(a, b, p); }
    static V Add(V a, V b) { return a + b; }
    static V Zero() { return {}; }
};

// Alpha counts like the colour channels; nothing is limited to 0..1.
template <>
struct TweenValueTraits<Platform::Color> {
    using C = Platform::Color;
    // Opaque black and fully transparent white differ by (1, 1, 1, -1), a distance of 2.
    static float Distance(C a, C b) { return Platform::Vector4(b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a).Magnitude(); }
    static C Lerp(C a, C b, float p) { return C::LerpUnclamped(a, b, p); }
    static C Add(C a, C b) { return a + b; }
    static C Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};

// Add is not checked here, so a specialisation without it passes the concept and then breaks in
// PlayRelative.
template <class T>
concept TweenValue = requires(T a, T b, float p) {
    { TweenValueTraits<T>::Distance(a, b) } -> std::same_as<float>;
    { TweenValueTraits<T>::Lerp(a, b, p) } -> std::same_as<T>;
};

}  // namespace Kestrelvane::UniTween
