/*
 * Ties subscriptions and callbacks to the life of a scene object. A component is first resolved to
 * its object; a gone object has the effect carried out inside the call, while a live one hands the
 * work to its LifetimeTrigger component, which keeps it until destruction.
 */
#include "platform/streams/Lifetime.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/streams/LifetimeTrigger.h"

namespace Platform::Rx {

bool IsGone(const SceneObject* object) { return object == nullptr || object->IsDestroyed(); }

bool IsGone(const Component* component) { return ObjectOf(component) == nullptr; }

// A live component whose object is destroyed also gives null, so IsGone on a component covers both
// cases.
SceneObject* ObjectOf(const Component* component) {
    if (component == nullptr || component->IsDestroyed()) return nullptr;
    SceneObject* o = component->Owner();
    return IsGone(o) ? nullptr : o;
}

DisposablePtr WhenDestroyed(SceneObject* object, std::function<void()> callback) {
    if (!callback) throw ArgumentNullError("callback");
    if (IsGone(object)) {
        callback();
        return Disposable::Empty();
    }
    // Ties on one object share a single trigger, so they end in the order they were made.
    return object->GetOrAddComponent<LifetimeTrigger>()->Add(std::move(callback));
}

DisposablePtr AddTo(DisposablePtr disposable, SceneObject* object) {
    if (!disposable) throw ArgumentNullError("disposable");
    if (IsGone(object)) {
        disposable->Dispose();
        return disposable;
    }
    object->GetOrAddComponent<LifetimeTrigger>()->Tie(disposable);
    return disposable;
}

DisposablePtr AddTo(DisposablePtr disposable, Component* component) {
    if (!disposable) throw ArgumentNullError("disposable");
    return AddTo(std::move(disposable), ObjectOf(component));
}

DisposablePtr AddTo(DisposablePtr disposable, CompositeDisposable& group) {
    if (!disposable) throw ArgumentNullError("disposable");
    group.Add(disposable);
    return disposable;
}

}  // namespace Platform::Rx
