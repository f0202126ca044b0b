/*
 * Builds ready-made tweens on top of To, which hands each new state to TweenEngine before the
 * caller sees the handle. The transform shortcuts differ only in the getter and setter they pass
 * to OnTransform, which adds the weak handle and the target. Timers take another path: they are
 * sequences whose length comes from an interval. From then on the engine's tick drives the stored
 * functions, so captured data must last as long as the tween.
 */
#include "platform/tween/Tweens.h"

#include <cmath>

namespace Platform::Tweens {

float Detail::CheckedDuration(float duration) {
    // The finite test is needed for NaN, which is not below 0. Zero passes: ValueState::Goto then
    // takes progress as 1 instead of dividing by the length.
    if (!std::isfinite(duration) || duration < 0.0f)
        throw ArgumentOutOfRangeError("duration", "A duration in seconds must be finite and not negative.");
    return duration;
}

namespace {

// A transform tween: reads and writes through a weak handle, targets the transform.
template <class T, class Get, class Set>
Tween OnTransform(Transform& transform, T end, float duration, Get get, Set set) {
    Ref<Transform> ref(&transform);
    Tween t = To<T>([ref, get]() -> T { return get(*ref); },
                    [ref, set](T v) {
                        // A write that comes after the transform is gone does nothing, instead of
                        // following a dead pointer.
                        if (Transform* tr = ref.Get()) set(*tr, v);
                    },
                    end, duration);
    t.SetTarget(&transform);
    return t;
}

}  // namespace

Tween Float(float from, float to, float duration, std::function<void(float)> onStep) {
    if (!onStep) throw ArgumentNullError("onStep");
    // The start is fixed here, not read from a property, so a delay cannot change it.
    return To<float>([from] { return from; }, std::move(onStep), to, duration);
}

Tween Int(int from, int to, float duration, std::function<void(int)> onStep) {
    if (!onStep) throw ArgumentNullError("onStep");
    // Steps can repeat a number: from 0 to 3, eased progress 0.5 gives 1.5, passed on as 2.
    return To<int>([from] { return from; }, std::move(onStep), to, duration);
}

Tween MoveLocal(Transform& transform, Vector3 end, float duration) {
    return OnTransform<Vector3>(
        transform, end, duration, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, Vector3 v) { t.SetLocalPosition(v); });
}

Tween MoveLocalX(Transform& transform, float end, float duration) {
    return OnTransform<float>(
        transform, end, duration, [](Transform& t) { return t.LocalPosition().x; },
        [](Transform& t, float x) {
            // Read afresh on every step, so y and z keep what other tweens wrote since the last
            // one.
            Vector3 p = t.LocalPosition();
            p.x = x;
            t.SetLocalPosition(p);
        });
}

Tween MoveLocalY(Transform& transform, float end, float duration) {
    return OnTransform<float>(
        transform, end, duration, [](Transform& t) { return t.LocalPosition().y; },
        [](Transform& t, float y) {
            Vector3 p = t.LocalPosition();
            p.y = y;
            t.SetLocalPosition(p);
        });
}

Tween Move(Transform& transform, Vector3 end, float duration) {
    return OnTransform<Vector3>(
        transform, end, duration, [](Transform& t) { return t.Position(); },
        [](Transform& t, Vector3 v) { t.SetPosition(v); });
}

Tween MoveX(Transform& transform, float end, float duration) {
    return OnTransform<float>(
        transform, end, duration, [](Transform& t) { return t.Position().x; },
        [](Transform& t, float x) {
            Vector3 p = t.Position();
            p.x = x;
            t.SetPosition(p);
        });
}

Tween MoveY(Transform& transform, float end, float duration) {
    return OnTransform<float>(
        transform, end, duration, [](Transform& t) { return t.Position().y; },
        [](Transform& t, float y) {
            Vector3 p = t.Position();
            p.y = y;
            t.SetPosition(p);
        });
}

Tween ScaleLocal(Transform& transform, Vector3 end, float duration) {
    return OnTransform<Vector3>(
        transform, end, duration, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}

Tween ScaleLocal(Transform& transform, float end, float duration) {
    // Each axis starts from its own scale: (1, 2, 1) to 2 is (1.5, 2, 1.5) at eased progress 0.5.
    return ScaleLocal(transform, Vector3{end, end, end}, duration);
}

Sequence NewSequence() {
    auto s = std::make_shared<Platform::Detail::SequenceState>();
    s->ease = Ease::Linear;
    TweenEngine::Get().Add(s);
    return Sequence(s);
}

Sequence Delay(float seconds, std::function<void()> callback) {
    Sequence s = NewSequence();
    s.AppendInterval(seconds);
    // As a completion callback it runs once after all loops: a 1 s delay with three loops calls it
    // at 3 s.
    if (callback) s.OnComplete(std::move(callback));
    return s;
}

// A null target returns 0; it does not match tweens without a target.
int Kill(const Object* target, bool complete) { return TweenEngine::Get().KillTarget(target, complete); }
int KillAll(bool complete) { return TweenEngine::Get().KillAll(complete); }
size_t ActiveCount() { return TweenEngine::Get().ActiveCount(); }

}  // namespace Platform::Tweens
