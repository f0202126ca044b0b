#pragma once
#include "kits/reactive/statemachines/GuiTriggers.h"
#include "platform/core/Component.h"

namespace ReactiveExtras::StateMachines {

class ObservableTriggerExtensions {
public:
    // The stream of the object's DebugDrawTrigger (added when missing); a stream that
    // completes at once for an absent or destroyed component.
    static Platform::Rx::Observable<Platform::Rx::Unit> DebugDrawAsObservable(Platform::Component* component);
    // The same with the object's ImmediateGuiTrigger.
    static Platform::Rx::Observable<Platform::Rx::Unit> ImmediateGuiAsObservable(Platform::Component* component);
    // The object's component of type T, or a new one added to it.
    template <class T>
    static T* GetOrAddComponent(Platform::SceneObject* sceneObject) {
        if (sceneObject == nullptr) throw Platform::ArgumentNullError("gameObject");
        if (T* existing = sceneObject->GetComponent<T>()) return existing;
        return sceneObject->AddComponent<T>();
    }
};

}  // namespace ReactiveExtras::StateMachines
