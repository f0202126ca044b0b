/*
 * Finds the scene object behind a component and returns the stream of its trigger, adding the
 * trigger on first use.
 */
#include "kits/reactive/statemachines/ObservableTriggerExtensions.h"

#include "platform/streams/Lifetime.h"

namespace ReactiveExtras::StateMachines {

using Platform::Rx::Observable;
using Platform::Rx::Unit;

Observable<Unit> ObservableTriggerExtensions::DebugDrawAsObservable(Platform::Component* component) {
    Platform::SceneObject* object = Platform::Rx::ObjectOf(component);
    // Null is tested before IsGone, and both before GetOrAddComponent, which throws on null and
    // would otherwise add a trigger to an object already gone.
    if (object == nullptr || Platform::Rx::IsGone(object)) return Platform::Rx::Empty<Unit>();
    return GetOrAddComponent<DebugDrawTrigger>(object)->DebugDrawAsObservable();
}

Observable<Unit> ObservableTriggerExtensions::ImmediateGuiAsObservable(Platform::Component* component) {
    Platform::SceneObject* object = Platform::Rx::ObjectOf(component);
    // Returning Empty lets callers subscribe without a check of their own.
    if (object == nullptr || Platform::Rx::IsGone(object)) return Platform::Rx::Empty<Unit>();
    return GetOrAddComponent<ImmediateGuiTrigger>(object)->ImmediateGuiAsObservable();
}

}  // namespace ReactiveExtras::StateMachines
