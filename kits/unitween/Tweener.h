#pragma once
// Tweens as cold streams: subscribing starts a run with its own start time on the chosen
// clock (the first value arrives inside the subscribe call, then one per unpaused frame),
// disposing the subscription stops it at its next frame, which sends completion only.
//
// The typed operations move floats, 2D, 3D and 4D vectors and colours the same way: from one
// value to another, along a path of points, in legs joined without a jump in speed, relative
// to a start, chained after another stream, or by mapping a progress stream. Paths of fewer
// than two points fail with std::out_of_range as the stream's error at subscription.
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "kits/unitween/CompositeTween.h"
#include "kits/unitween/Easing.h"
#include "kits/unitween/IScheduler.h"
#include "kits/unitween/ITween.h"
#include "kits/unitween/TweenExtensions.h"
#include "kits/unitween/TweenMotion.h"
#include "kits/unitween/TweenValue.h"
#include "kits/unitween/TweenerConstants.h"
#include "platform/core/Cancellation.h"
#include "platform/streams/Observable.h"
#include "platform/streams/Unit.h"

namespace Kestrelvane::UniTween {

template <class T>
using Stream = Platform::Rx::Observable<T>;

class Tweener {
public:
    static constexpr double TIME_DELTA = TweenerConstants::TIME_DELTA;
    static constexpr double EQUAL_DELTA = TweenerConstants::EQUAL_DELTA;

    // Scaled game time; the clock of every operation called without one.
    static const SchedulerPtr& DefaultScheduler();

    static Stream<float> Play(ITweenPtr tween, SchedulerPtr scheduler = DefaultScheduler()) {
        return PlayInternal(std::move(tween), 1.0f, std::move(scheduler));
    }

    // A unit value at subscription and in every unpaused frame until more than `duration`
    // seconds have passed, then completion.
    static Stream<Platform::Rx::Unit> Sleep(float duration, SchedulerPtr scheduler = DefaultScheduler()) {
        return SleepInternal(duration, std::move(scheduler));
    }
    template <class T>
    static Stream<T> Sleep(float duration, T value, SchedulerPtr scheduler = DefaultScheduler()) {
        return SleepInternal(duration, std::move(scheduler)).Select([value](const Platform::Rx::Unit&) { return value; });
    }
    // The source, then its last value held for `duration`. The hold joins the shared source
    // after it connected, so a source that finishes inside its subscribe call is not held.
    template <class T>
    static Stream<T> Sleep(const Stream<T>& self, float duration, SchedulerPtr scheduler = DefaultScheduler()) {
        auto shared = self.Share();
        return shared.Merge(shared.ContinueWith(
            [duration, scheduler](const T& last) { return Sleep<T>(duration, last, scheduler); }));
    }
    template <class T>
    static Stream<T> Sleep(const Stream<T>& self, float duration, std::type_identity_t<T> value,
                           SchedulerPtr scheduler = DefaultScheduler()) {
        return self.Concat(Sleep<T>(duration, value, std::move(scheduler)));
    }

    template <class T>
    static Stream<T> Stay(T value) {
        return Platform::Rx::Return(std::move(value));
    }
    template <class T>
    static Stream<T> Stay(const Stream<T>& self, std::type_identity_t<T> value) {
        return self.Concat(Stay<T>(std::move(value)));
    }

    // 1. From `from` to `to`.
    template <TweenValue T>
    static Stream<T> Play(T from, std::type_identity_t<T> to, ITweenPtr tween, SchedulerPtr scheduler = DefaultScheduler()) {
        using V = TweenValueTraits<T>;
        float d = V::Distance(from, to);
        return PlayInternal(std::move(tween), d, std::move(scheduler)).Select([from, to](const float& p) {
            return V::Lerp(from, to, p);
        });
    }

    // 2. [from, inEnd, to]: `inTween`, then on at the speed it ended with.
    template <TweenValue T>
    static Stream<T> PlayIn(T from, std::type_identity_t<T> inEnd, std::type_identity_t<T> to, ITweenPtr inTween,
                            SchedulerPtr scheduler = DefaultScheduler()) {
        using V = TweenValueTraits<T>;
        float d1 = V::Distance(from, inEnd), d2 = V::Distance(inEnd, to);
        Velocity v = TweenExtensions::CalculateFinishVelocity(inTween, d1);
        auto shape = std::make_shared<CompositeTween>(
            std::vector<std::pair<ITweenPtr, float>>{{std::move(inTween), d1}, {Easing::Linear(v), d2}});
        return PlayPath<T>(std::make_shared<const std::vector<T>>(std::vector<T>{from, inEnd, to}), shape, std::move(scheduler));
    }

    // 3. [from, outStart, to]: at the speed `outTween` starts with, then `outTween`.
    template <TweenValue T>
    static Stream<T> PlayOut(T from, std::type_identity_t<T> outStart, std::type_identity_t<T> to, ITweenPtr outTween,
                             SchedulerPtr scheduler = DefaultScheduler()) {
        using V = TweenValueTraits<T>;
        float d1 = V::Distance(from, outStart), d2 = V::Distance(outStart, to);
        Velocity v = TweenExtensions::CalculateStartVelocity(outTween, d2);
        auto shape = std::make_shared<CompositeTween>(
            std::vector<std::pair<ITweenPtr, float>>{{Easing::Linear(v), d1}, {std::move(outTween), d2}});
        return PlayPath<T>(std::make_shared<const std::vector<T>>(std::vector<T>{from, outStart, to}), shape,
                           std::move(scheduler));
    }

    // 4. [from, inEnd, outStart, to]: `inTween`, a middle leg that carries its finish speed
    // to the start speed of `outTween`, then `outTween`.
    template <TweenValue T>
    static Stream<T> PlayInOut(T from, std::type_identity_t<T> inEnd, std::type_identity_t<T> outStart,
                               std::type_identity_t<T> to, ITweenPtr inTween, ITweenPtr outTween,
                               SchedulerPtr scheduler = DefaultScheduler()) {
        using V = TweenValueTraits<T>;
        float d1 = V::Distance(from, inEnd), d2 = V::Distance(inEnd, outStart), d3 = V::Distance(outStart, to);
        ITweenPtr middle = MiddleLeg(inTween, d1, outTween, d2, d3);
        auto shape = std::make_shared<CompositeTween>(std::vector<std::pair<ITweenPtr, float>>{
            {std::move(inTween), d1}, {std::move(middle), d2}, {std::move(outTween), d3}});
        return PlayPath<T>(std::make_shared<const std::vector<T>>(std::vector<T>{from, inEnd, outStart, to}), shape,
                           std::move(scheduler));
    }

    // 5. Along `path` with one shape over its whole length.
    template <TweenValue T>
    static Stream<T> Play(std::vector<T> path, ITweenPtr tween, SchedulerPtr scheduler = DefaultScheduler()) {
        return PlayPath<T>(std::make_shared<const std::vector<T>>(std::move(path)), std::move(tween), std::move(scheduler));
    }

    // 6. `self`, then from `from` to `to` (its time starts when `self` completes).
    template <TweenValue T>
    static Stream<T> Play(const Stream<T>& self, std::type_identity_t<T> from, std::type_identity_t<T> to,
                          ITweenPtr tween, SchedulerPtr scheduler = DefaultScheduler()) {
        return self.Concat(Play<T>(from, to, std::move(tween), std::move(scheduler)));
    }

    // 7. `self`, then along [from, path...].
    template <TweenValue T>
    static Stream<T> Play(const Stream<T>& self, std::type_identity_t<T> from, const std::vector<T>& path, ITweenPtr tween,
                          SchedulerPtr scheduler = DefaultScheduler()) {
        return self.Concat(Play<T>(Prepend(from, path), std::move(tween), std::move(scheduler)));
    }

    // 8. `self`, then from its last value to `to`; nothing more when it sent none.
    template <TweenValue T>
    static Stream<T> Play(const Stream<T>& self, std::type_identity_t<T> to, ITweenPtr tween,
                          SchedulerPtr scheduler = DefaultScheduler()) {
        auto shared = self.Share();
        return shared.Merge(shared.ContinueWith(
            [to, tween, scheduler](const T& last) { return Play<T>(last, to, tween, scheduler); }));
    }

    // 9. For each value v of `self`: v, then along [v, path...]; a newer value abandons the
    // running walk.
    template <TweenValue T>
    static Stream<T> Play(const Stream<T>& self, const std::vector<T>& path, ITweenPtr tween,
                          SchedulerPtr scheduler = DefaultScheduler()) {
        return self
            .Select([path, tween, scheduler](const T& v) {
                return Platform::Rx::Return(v).Concat(Play<T>(Prepend(v, path), tween, scheduler));
            })
            .Switch();
    }

    // 10. From `from` to from + relative.
    template <TweenValue T>
    static Stream<T> PlayRelative(T from, std::type_identity_t<T> relative, ITweenPtr tween,
                                  SchedulerPtr scheduler = DefaultScheduler()) {
        return Play<T>(from, TweenValueTraits<T>::Add(from, relative), std::move(tween), std::move(scheduler));
    }

    // 11. `self`, then operation 10.
    template <TweenValue T>
    static Stream<T> PlayRelative(const Stream<T>& self, std::type_identity_t<T> from, std::type_identity_t<T> relative,
                                  ITweenPtr tween, SchedulerPtr scheduler = DefaultScheduler()) {
        return self.Concat(PlayRelative<T>(from, relative, std::move(tween), std::move(scheduler)));
    }

    // 12. `self`, then from its last value v to v + relative.
    template <TweenValue T>
    static Stream<T> PlayRelative(const Stream<T>& self, std::type_identity_t<T> relative, ITweenPtr tween,
                                  SchedulerPtr scheduler = DefaultScheduler()) {
        auto shared = self.Share();
        return shared.Merge(shared.ContinueWith([relative, tween, scheduler](const T& last) {
            return Play<T>(last, TweenValueTraits<T>::Add(last, relative), tween, scheduler);
        }));
    }

    // 13. Each progress p of `self` as the unclamped blend from `from` to `to`.
    template <TweenValue T>
    static Stream<T> Lerp(const Stream<float>& self, T from, std::type_identity_t<T> to) {
        return self.Select([from, to](const float& p) { return TweenValueTraits<T>::Lerp(from, to, p); });
    }

private:
    static Stream<float> PlayInternal(ITweenPtr tween, float distance, SchedulerPtr scheduler);
    static Stream<Platform::Rx::Unit> SleepInternal(float duration, SchedulerPtr scheduler);
    static ITweenPtr MiddleLeg(const ITweenPtr& inTween, float d1, const ITweenPtr& outTween, float d2, float d3);

    template <class T>
    static std::vector<T> Prepend(const T& first, const std::vector<T>& rest) {
        std::vector<T> points;
        points.reserve(rest.size() + 1);
        points.push_back(first);
        points.insert(points.end(), rest.begin(), rest.end());
        return points;
    }

    template <TweenValue T>
    static Stream<T> PlayPath(std::shared_ptr<const std::vector<T>> path, ITweenPtr tween, SchedulerPtr scheduler) {
        using V = TweenValueTraits<T>;
        auto ends = std::make_shared<std::vector<float>>();
        float total = 0.0f;
        for (size_t i = 0; i + 1 < path->size(); ++i) {
            total += V::Distance((*path)[i], (*path)[i + 1]);
            ends->push_back(total);
        }
        return PlayInternal(std::move(tween), total, std::move(scheduler))
            .Select([path, ends, total](const float& p) { return PathPoint<T>(*path, *ends, total, p); });
    }

    // The point at progress p: a distance exactly at a joint is taken at the start of the
    // following leg; beyond either end the first or last leg extrapolates.
    template <TweenValue T>
    static T PathPoint(const std::vector<T>& path, const std::vector<float>& ends, float total, float p) {
        const size_t n = path.size();
        if (n < 2) throw std::out_of_range("Index was outside the bounds of the array.");
        float d = total * p;
        size_t i = 0;
        while (i + 2 < n && !(ends[i] > d)) ++i;
        float s = i == 0 ? 0.0f : ends[i - 1];
        float e = ends[i];
        // A leg of no length has one point for both ends; dividing by its length gives NaN.
        if (e == s) return path[i + 1];
        return TweenValueTraits<T>::Lerp(path[i], path[i + 1], (d - s) / (e - s));
    }
};

}  // namespace Kestrelvane::UniTween
