/*
 * Number, range and rectangle helpers that keep no state of their own; the random ones draw from
 * the current thread's generator. Abbreviation and remapping pass straight to the common library,
 * and ClampRemap puts range checks in front. In the rectangle helpers a positive margin d pushes
 * the edges outward, except in Contains, where it pulls them inward.
 */
#include "kits/common/utility/UtilMaths.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kits/common/UtilMaths.h"
#include "kits/common/utility/Error.h"
#include "kits/common/utility/RandomFaster.h"
#include "kits/common/utility/Util.h"
#include "platform/core/CompositeFormat.h"
#include "platform/core/Mathf.h"

namespace Kestrelvane::Utility {

using Platform::Rect;
using Platform::Vector2;
using Platform::Vector3;
namespace Mathf = Platform::Mathf;

std::string UtilMaths::ToAlphabet(const mpz_class& number) { return Velmo::Common::UtilMaths::ToAlphabet(number); }
std::string UtilMaths::ToAlphabet(std::string_view value) { return Velmo::Common::UtilMaths::ToAlphabet(value); }

float UtilMaths::Remap(float value, float oldMin, float oldMax, float newMin, float newMax) {
    return Velmo::Common::UtilMaths::Remap(value, oldMin, oldMax, newMin, newMax);
}

float UtilMaths::ClampRemap(float value, float oldMin, float oldMax, float newMin, float newMax) {
    // A value outside the range raises; it is not pulled to the nearest bound. With oldMin above
    // oldMax every ordinary value already fails here, so the next check is left to catch equal
    // bounds.
    if (value < oldMin || value > oldMax)
        throw Error::ArgumentOutOfRange(Platform::Format("value out of range [{0}..{1}]", oldMin, oldMax));
    if (oldMin >= oldMax) throw Error::ArgumentOutOfRange("[oldMin..oldMax] range not correct!");
    // Written as a negation so that a NaN bound is rejected too.
    if (!(newMin < newMax)) throw Error::ArgumentOutOfRange("[newMin..newMax] range not correct!");
    return Remap(value, oldMin, oldMax, newMin, newMax);
}

bool UtilMaths::IsZero(float value) { return std::fabs(value) < Mathf::Epsilon; }
bool UtilMaths::IsZero(float val, float epsilon) { return std::fabs(val) < epsilon; }
bool UtilMaths::IsZero(double value) { return std::fabs(value) < std::numeric_limits<double>::denorm_min(); }
// Gives no allowance for rounding error; IsZero(valA - valB, epsilon) does. Two equal infinities
// compare false, because their difference is NaN.
bool UtilMaths::Equal(float valA, float valB) { return std::fabs(valA - valB) < Mathf::Epsilon; }

Vector2 UtilMaths::RandomPosition(const Rect& rect, float d) {
    RandomFaster& r = RandomInstance::This();
    float x = Util::NextDouble(r, rect.x - d, rect.x + rect.width + d);
    float y = Util::NextDouble(r, rect.y - d, rect.y + rect.height + d);
    return {x, y};
}

Rect UtilMaths::RandomSubRect(const Rect& rect, float width, float height) {
    RandomFaster& r = RandomInstance::This();
    float w = std::min(rect.width, width), h = std::min(rect.height, height);
    // The centre is drawn so that the result stays within rect: for x 0, rect.width 10 and width 4
    // it lies in 2..8, putting the left edge in 0..6. A width of 20 is cut to 10, and both bounds
    // become 5.
    float cx = Util::NextDouble(r, rect.x + w / 2.0f, rect.x + rect.width - w / 2.0f);
    float cy = Util::NextDouble(r, rect.y + h / 2.0f, rect.y + rect.height - h / 2.0f);
    return {cx - w / 2.0f, cy - h / 2.0f, w, h};
}

Vector2 UtilMaths::Clamp2(const Rect& rect, Vector2 p, float d) {
    return {Mathf::Clamp(p.x, rect.x - d, rect.x + rect.width + d), Mathf::Clamp(p.y, rect.y - d, rect.y + rect.height + d)};
}
Vector3 UtilMaths::Clamp3(const Rect& rect, Vector3 p, float d) {
    Vector2 c = Clamp2(rect, Vector2(p.x, p.y), d);
    return {c.x, c.y, p.z};
}
Rect UtilMaths::Extend(const Rect& rect, float d) { return {rect.x - d, rect.y - d, rect.width + 2.0f * d, rect.height + 2.0f * d}; }
// With x 0, width 10 and d 2 this accepts x strictly between 2 and 8, whereas Clamp2 with the same
// d allows -2 to 12.
bool UtilMaths::Contains(const Rect& rect, Vector2 p, float d) {
    return p.x > rect.x + d && p.y > rect.y + d && p.x < rect.x + rect.width - d && p.y < rect.y + rect.height - d;
}
std::array<Vector2, 4> UtilMaths::GetCornerPoints(const Rect& rect) {
    Vector2 lo = rect.Min(), hi = rect.Max();
    return {Vector2(lo.x, lo.y), Vector2(hi.x, lo.y), Vector2(hi.x, hi.y), Vector2(lo.x, hi.y)};
}

}  // namespace Kestrelvane::Utility
