#pragma once
// Tween operations that start from a value, and sums of streams of lists, for floats
// (Vector1Extensions) and 2D, 3D and 4D vectors.
#include <iterator>
#include <ranges>
#include <vector>

#include "kits/unitween/Tweener.h"

namespace Kestrelvane::UniTween {

namespace Detail {

template <TweenValue T>
class VectorExtensionsOf {
public:
    static Stream<T> Play(T source, std::type_identity_t<T> to, ITweenPtr tween,
                          SchedulerPtr scheduler = Tweener::DefaultScheduler()) {
        return Tweener::Play<T>(source, to, std::move(tween), std::move(scheduler));
    }
    static Stream<T> Play(T source, const std::vector<T>& path, ITweenPtr tween,
                          SchedulerPtr scheduler = Tweener::DefaultScheduler()) {
        std::vector<T> points;
        points.reserve(path.size() + 1);
        points.push_back(source);
        points.insert(points.end(), path.begin(), path.end());
        return Tweener::Play<T>(std::move(points), std::move(tween), std::move(scheduler));
    }
    static Stream<T> PlayRelative(T source, std::type_identity_t<T> relative, ITweenPtr tween,
                                  SchedulerPtr scheduler = Tweener::DefaultScheduler()) {
        return Tweener::PlayRelative<T>(source, relative, std::move(tween), std::move(scheduler));
    }
    // Each list (a vector, an array, a span...) as the sum of its elements in order; an
    // empty list gives zero.
    template <class L>
        requires std::ranges::range<const L> && std::same_as<std::ranges::range_value_t<const L>, T>
    static Stream<T> Sum(const Stream<L>& source) {
        return source.Select([](const L& list) {
            T sum = TweenValueTraits<T>::Zero();
            for (const T& v : list) sum = TweenValueTraits<T>::Add(sum, v);
            return sum;
        });
    }
};

}  // namespace Detail

class Vector1Extensions : public Detail::VectorExtensionsOf<float> {};
class Vector2Extensions : public Detail::VectorExtensionsOf<Platform::Vector2> {};
class Vector3Extensions : public Detail::VectorExtensionsOf<Platform::Vector3> {};
class Vector4Extensions : public Detail::VectorExtensionsOf<Platform::Vector4> {};

}  // namespace Kestrelvane::UniTween
