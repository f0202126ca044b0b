#pragma once
// The default equality of DistinctUntilChanged and ReactiveProperty: exact, component by
// component for vectors, quaternions and colours, with NaN equal to NaN so that a NaN value
// is not sent again and again.
#include <cmath>
#include <type_traits>

#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"

namespace Platform::Rx {

template <class T>
struct EqualityComparer {
    static bool Equals(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            return a == b || (std::isnan(a) && std::isnan(b));
        } else {
            return a == b;
        }
    }
};

namespace Detail {
inline bool SameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
}  // namespace Detail

template <>
struct EqualityComparer<Vector2> {
    static bool Equals(const Vector2& a, const Vector2& b) { return Detail::SameFloat(a.x, b.x) && Detail::SameFloat(a.y, b.y); }
};
template <>
struct EqualityComparer<Vector3> {
    static bool Equals(const Vector3& a, const Vector3& b) {
        return Detail::SameFloat(a.x, b.x) && Detail::SameFloat(a.y, b.y) && Detail::SameFloat(a.z, b.z);
    }
};
template <>
struct EqualityComparer<Quaternion> {
    static bool Equals(const Quaternion& a, const Quaternion& b) {
        return Detail::SameFloat(a.x, b.x) && Detail::SameFloat(a.y, b.y) && Detail::SameFloat(a.z, b.z) &&
               Detail::SameFloat(a.w, b.w);
    }
};
template <>
struct EqualityComparer<Color> {
    static bool Equals(const Color& a, const Color& b) {
        return Detail::SameFloat(a.r, b.r) && Detail::SameFloat(a.g, b.g) && Detail::SameFloat(a.b, b.b) &&
               Detail::SameFloat(a.a, b.a);
    }
};

}  // namespace Platform::Rx
