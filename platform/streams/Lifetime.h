#pragma once
// Lifetime ties: a disposable tied to a scene object is disposed when that object is
// destroyed (a component ties to its scene object). Tying to an absent or destroyed object
// disposes at once. The tie is kept by a small hidden component on the object.
#include <functional>

#include "platform/streams/Disposable.h"

namespace Platform {
class SceneObject;
class Component;
}  // namespace Platform

namespace Platform::Rx {

// Each returns `disposable` so a subscription can be tied where it is made.
DisposablePtr AddTo(DisposablePtr disposable, SceneObject* object);
DisposablePtr AddTo(DisposablePtr disposable, Component* component);
DisposablePtr AddTo(DisposablePtr disposable, CompositeDisposable& group);

// Calls `callback` once when `object` is destroyed, or at once when it is absent or already
// destroyed (then the result is empty). Disposing the result cancels the call.
DisposablePtr WhenDestroyed(SceneObject* object, std::function<void()> callback);
// Whether `object` (or a component's object) is absent or destroyed.
bool IsGone(const SceneObject* object);
bool IsGone(const Component* component);
// The scene object of a live component; null when it is absent or destroyed.
SceneObject* ObjectOf(const Component* component);

}  // namespace Platform::Rx
