#pragma once
// Making tweens: the shortcuts game code uses. Each returns a handle to a tween that is
// already running (see Tween.h for timing, order and endings) with the default ease
// (OutQuad) on scaled time. Shortcuts on a transform target it, so they end silently when it
// is destroyed, and Kill(transform) stops them.
//
//   Tweens::MoveLocalX(pin, target, 0.7f).ToTask(token)          // an awaited move
//   Tweens::MoveLocalY(arrow, y + 15, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo)
//   Tweens::Delay(0.75f, [] { PlayCheer(); })                     // a timer
//   Tweens::To([&] { return image.alpha; }, [&](float a) { image.alpha = a; }, 1.0f, 0.15f)
//       .SetTarget(&image)                                        // any property
//
// Durations must be finite and not negative (ArgumentOutOfRangeError "duration"); absent
// getters, setters or callbacks raise ArgumentNullError naming them.
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/Color.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"

namespace Platform::Tweens {

namespace Detail {
float CheckedDuration(float duration);
}

// Any property: `getter` is read once when the tween starts (after its delay), `setter`
// gets every frame's value. T is float, int, Vector2, Vector3 or Color (int values are
// rounded to the nearest, halves away from zero). Give the property's owner as target with
// SetTarget so that the tween ends with it.
template <class T, class Getter, class Setter>
    requires(std::is_invocable_r_v<T, Getter&> && std::is_invocable_v<Setter&, T>)
Tween To(Getter getter, Setter setter, T end, float duration) {
    auto s = std::make_shared<Platform::Detail::ValueState<T>>();
    s->getter = std::function<T()>(std::move(getter));
    s->setter = std::function<void(T)>(std::move(setter));
    if (!s->getter) throw ArgumentNullError("getter");
    if (!s->setter) throw ArgumentNullError("setter");
    s->end = end;
    s->duration = Detail::CheckedDuration(duration);
    TweenEngine::Get().Add(s);
    return Tween(s);
}

// A value from `from` to `to`, handed to `onStep` every frame. When `onStep` reaches into a
// component, make that component the target so the tween cannot outlive it.
Tween Float(float from, float to, float duration, std::function<void(float)> onStep);
Tween Int(int from, int to, float duration, std::function<void(int)> onStep);

// Local and world position, whole or one axis (the other axes stay free for other tweens).
Tween MoveLocal(Transform& transform, Vector3 end, float duration);
Tween MoveLocalX(Transform& transform, float end, float duration);
Tween MoveLocalY(Transform& transform, float end, float duration);
Tween Move(Transform& transform, Vector3 end, float duration);
Tween MoveX(Transform& transform, float end, float duration);
Tween MoveY(Transform& transform, float end, float duration);
Tween ScaleLocal(Transform& transform, Vector3 end, float duration);
Tween ScaleLocal(Transform& transform, float end, float duration);

// An empty sequence to build on.
Sequence NewSequence();
// A sequence of one interval: a timer on tween time that calls `callback` (if given) at its
// end. It is tied to no object unless given a target.
Sequence Delay(float seconds, std::function<void()> callback = {});

// Kills the running tweens whose target is `target` (exactly that object); returns how many.
int Kill(const Object* target, bool complete = false);
int KillAll(bool complete = false);
// Running or waiting top-level tweens (sequences count once).
size_t ActiveCount();

}  // namespace Platform::Tweens
