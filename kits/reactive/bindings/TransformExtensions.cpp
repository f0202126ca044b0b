/*
 * Turns a transform's position, rotation and scale into getter and setter pairs that the generic
 * binder can use. Every binding method follows the same path: check the input, wrap it in a Ref,
 * build the pair over that Ref, bind the pair to the model, and tie the result to the transform.
 * The property and getter forms differ only in how they pass the model on. A separate helper
 * clears a transform's children and takes no part in the bindings.
 */
#include "kits/reactive/bindings/TransformExtensions.h"

#include "kits/reactive/bindings/AdaptorSupport.h"

namespace ReactiveExtras::Bindings {

using Platform::Rx::DisposablePtr;

// Reads and writes must stay in the same space, or a value just written would read back as a
// different one. Under an unrotated, unscaled parent at x = 10, setting a world x of 12 gives a
// local x of 2, so pairing a world setter with a local getter would return 2.
DisposablePtr TransformExtensions::BindPositionTo(Platform::Transform* input, PropertyPtr<Platform::Vector3> property,
                                                  BindingTypes bindingType, Filters::FilterList<Platform::Vector3> filters) {
    Platform::Ref<Platform::Transform> e(Detail::Require(input));
    // The Ref is captured by value, since the lambda outlives this call.
    Getter<Platform::Vector3> get = [e] { return e->Position(); };
    Setter<Platform::Vector3> set = [e](const Platform::Vector3& v) { e->SetPosition(v); };
    return Detail::Tie(GenericBindings::Bind<Platform::Vector3>(std::move(get), std::move(set), std::move(property), bindingType,
                                                                std::move(filters)),
                       input);
}

// Both sides are function pairs here: get and set reach the transform, getter and setter reach the
// model. They have identical types, so the order in the Bind call is the one thing that keeps the
// two sides apart.
DisposablePtr TransformExtensions::BindPositionTo(Platform::Transform* input, Getter<Platform::Vector3> getter,
                                                  Setter<Platform::Vector3> setter, BindingTypes bindingType,
                                                  Filters::FilterList<Platform::Vector3> filters) {
    Platform::Ref<Platform::Transform> e(Detail::Require(input));
    Getter<Platform::Vector3> get = [e] { return e->Position(); };
    Setter<Platform::Vector3> set = [e](const Platform::Vector3& v) { e->SetPosition(v); };
    return Detail::Tie(GenericBindings::Bind<Platform::Vector3>(std::move(get), std::move(set), std::move(getter),
                                                                std::move(setter), bindingType, std::move(filters)),
                       input);
}

// Model, filters and transform all exchange whole quaternions; nothing on this path converts to or
// from angles.
DisposablePtr TransformExtensions::BindRotationTo(Platform::Transform* input, PropertyPtr<Platform::Quaternion> property,
                                                  BindingTypes bindingType, Filters::FilterList<Platform::Quaternion> filters) {
    Platform::Ref<Platform::Transform> e(Detail::Require(input));
    Getter<Platform::Quaternion> get = [e] { return e->Rotation(); };
    Setter<Platform::Quaternion> set = [e](const Platform::Quaternion& v) { e->SetRotation(v); };
    return Detail::Tie(GenericBindings::Bind<Platform::Quaternion>(std::move(get), std::move(set), std::move(property),
                                                                   bindingType, std::move(filters)),
                       input);
}

// As with position, the transform's pair must come before the model's pair in the Bind call.
DisposablePtr TransformExtensions::BindRotationTo(Platform::Transform* input, Getter<Platform::Quaternion> getter,
                                                  Setter<Platform::Quaternion> setter, BindingTypes bindingType,
                                                  Filters::FilterList<Platform::Quaternion> filters) {
    Platform::Ref<Platform::Transform> e(Detail::Require(input));
    Getter<Platform::Quaternion> get = [e] { return e->Rotation(); };
    Setter<Platform::Quaternion> set = [e](const Platform::Quaternion& v) { e->SetRotation(v); };
    return Detail::Tie(GenericBindings::Bind<Platform::Quaternion>(std::move(get), std::move(set), std::move(getter),
                                                                   std::move(setter), bindingType, std::move(filters)),
                       input);
}

// Uses the local scale for both reading and writing, so the parent's scale does not enter the
// bound value.
DisposablePtr TransformExtensions::BindScaleTo(Platform::Transform* input, PropertyPtr<Platform::Vector3> property,
                                               BindingTypes bindingType, Filters::FilterList<Platform::Vector3> filters) {
    Platform::Ref<Platform::Transform> e(Detail::Require(input));
    Getter<Platform::Vector3> get = [e] { return e->LocalScale(); };
    Setter<Platform::Vector3> set = [e](const Platform::Vector3& v) { e->SetLocalScale(v); };
    return Detail::Tie(GenericBindings::Bind<Platform::Vector3>(std::move(get), std::move(set), std::move(property), bindingType,
                                                                std::move(filters)),
                       input);
}

// The local functions get and set are moved into the binder and must not be used after the Bind
// call.
DisposablePtr TransformExtensions::BindScaleTo(Platform::Transform* input, Getter<Platform::Vector3> getter,
                                               Setter<Platform::Vector3> setter, BindingTypes bindingType,
                                               Filters::FilterList<Platform::Vector3> filters) {
    Platform::Ref<Platform::Transform> e(Detail::Require(input));
    Getter<Platform::Vector3> get = [e] { return e->LocalScale(); };
    Setter<Platform::Vector3> set = [e](const Platform::Vector3& v) { e->SetLocalScale(v); };
    return Detail::Tie(GenericBindings::Bind<Platform::Vector3>(std::move(get), std::move(set), std::move(getter),
                                                                std::move(setter), bindingType, std::move(filters)),
                       input);
}

// Goes through each child's scene object, so the whole child object is destroyed and not just its
// transform.
void TransformExtensions::DeleteAllChildren(Platform::Transform* transform) {
    Detail::Require(transform);
    // Counting down keeps the remaining indexes valid even if a child leaves the list as soon as
    // it is destroyed. With three children i runs 2, 1, 0; with none it starts at -1 and the loop
    // body is skipped.
    for (int i = transform->ChildCount() - 1; i >= 0; --i) Platform::Destroy(&transform->GetChild(i)->GetSceneObject());
}

}  // namespace ReactiveExtras::Bindings
