/*
 * Binds the position, rotation and scale of a rectangle's transform to a model. Every function
 * follows the same steps: pass the rectangle through Detail::Require, wrap it in a Ref, build a
 * getter and a setter over its transform, join them to the model with GenericBindings::Bind, and
 * tie the result to the rectangle. The functions share no state, so several bindings can be made
 * on one rectangle in any order.
 */
#include "kits/reactive/bindings/LayoutRectExtensions.h"

#include "kits/reactive/bindings/AdaptorSupport.h"
#include "platform/core/Transform.h"

namespace ReactiveExtras::Bindings {

using Platform::Rx::DisposablePtr;

DisposablePtr LayoutRectExtensions::BindPositionTo(Platform::RectTransform* input, PropertyPtr<Platform::Vector3> property,
                                                   BindingTypes bindingType, Filters::FilterList<Platform::Vector3> filters) {
    // The Ref is made first because both accessors copy it; the raw pointer is used again only for
    // the tie at the end.
    Platform::Ref<Platform::RectTransform> e(Detail::Require(input));
    // The transform is fetched anew at each call and not kept, so the accessor holds nothing but
    // the Ref.
    Getter<Platform::Vector3> get = [e] { return e->GetTransform().Position(); };
    // Position is written as a whole vector: a model that means to change x alone must still
    // supply the current y and z, or they are overwritten.
    Setter<Platform::Vector3> set = [e](const Platform::Vector3& v) { e->GetTransform().SetPosition(v); };
    // Bind runs first and its result goes into Tie, so what the caller receives is the tied
    // handle, not the bare binding. The accessors can be moved because nothing below uses them.
    return Detail::Tie(GenericBindings::Bind<Platform::Vector3>(std::move(get), std::move(set), std::move(property), bindingType,
                                                                std::move(filters)),
                       input);
}

DisposablePtr LayoutRectExtensions::BindPositionTo(Platform::RectTransform* input, Getter<Platform::Vector3> getter,
                                                   Setter<Platform::Vector3> setter, BindingTypes bindingType,
                                                   Filters::FilterList<Platform::Vector3> filters) {
    Platform::Ref<Platform::RectTransform> e(Detail::Require(input));
    // This is a world position, so moving a parent changes what the getter returns even when the
    // rectangle's own local values stay the same.
    Getter<Platform::Vector3> get = [e] { return e->GetTransform().Position(); };
    Setter<Platform::Vector3> set = [e](const Platform::Vector3& v) { e->GetTransform().SetPosition(v); };
    // Argument order matters: the rectangle's get and set come first, then the model's. Both pairs
    // have the same types, so swapping them would compile and reverse the roles of view and model.
    return Detail::Tie(GenericBindings::Bind<Platform::Vector3>(std::move(get), std::move(set), std::move(getter),
                                                                std::move(setter), bindingType, std::move(filters)),
                       input);
}

DisposablePtr LayoutRectExtensions::BindRotationTo(Platform::RectTransform* input, PropertyPtr<Platform::Quaternion> property,
                                                   BindingTypes bindingType, Filters::FilterList<Platform::Quaternion> filters) {
    Platform::Ref<Platform::RectTransform> e(Detail::Require(input));
    // Rotation travels as a quaternion, with no step through Euler angles on the way, so a model
    // that keeps angles must convert them itself.
    Getter<Platform::Quaternion> get = [e] { return e->GetTransform().Rotation(); };
    Setter<Platform::Quaternion> set = [e](const Platform::Quaternion& v) { e->GetTransform().SetRotation(v); };
    return Detail::Tie(GenericBindings::Bind<Platform::Quaternion>(std::move(get), std::move(set), std::move(property),
                                                                   bindingType, std::move(filters)),
                       input);
}

DisposablePtr LayoutRectExtensions::BindRotationTo(Platform::RectTransform* input, Getter<Platform::Quaternion> getter,
                                                   Setter<Platform::Quaternion> setter, BindingTypes bindingType,
                                                   Filters::FilterList<Platform::Quaternion> filters) {
    Platform::Ref<Platform::RectTransform> e(Detail::Require(input));
    Getter<Platform::Quaternion> get = [e] { return e->GetTransform().Rotation(); };
    Setter<Platform::Quaternion> set = [e](const Platform::Quaternion& v) { e->GetTransform().SetRotation(v); };
    // As in the position form, the rectangle's pair precedes the model's, and the compiler cannot
    // catch a swap.
    return Detail::Tie(GenericBindings::Bind<Platform::Quaternion>(std::move(get), std::move(set), std::move(getter),
                                                                   std::move(setter), bindingType, std::move(filters)),
                       input);
}

DisposablePtr LayoutRectExtensions::BindScaleTo(Platform::RectTransform* input, PropertyPtr<Platform::Vector3> property,
                                                BindingTypes bindingType, Filters::FilterList<Platform::Vector3> filters) {
    Platform::Ref<Platform::RectTransform> e(Detail::Require(input));
    // Scale is the one local value here; position and rotation are in world space. With a parent
    // scaled by 2 and a rectangle whose local scale is 3, the model sees 3, not 6.
    Getter<Platform::Vector3> get = [e] { return e->GetTransform().LocalScale(); };
    Setter<Platform::Vector3> set = [e](const Platform::Vector3& v) { e->GetTransform().SetLocalScale(v); };
    return Detail::Tie(GenericBindings::Bind<Platform::Vector3>(std::move(get), std::move(set), std::move(property), bindingType,
                                                                std::move(filters)),
                       input);
}

DisposablePtr LayoutRectExtensions::BindScaleTo(Platform::RectTransform* input, Getter<Platform::Vector3> getter,
                                                Setter<Platform::Vector3> setter, BindingTypes bindingType,
                                                Filters::FilterList<Platform::Vector3> filters) {
    Platform::Ref<Platform::RectTransform> e(Detail::Require(input));
    Getter<Platform::Vector3> get = [e] { return e->GetTransform().LocalScale(); };
    // Writes the local scale and leaves any scaling by parents in effect on top of it, so equal
    // model values can show as different sizes under different parents.
    Setter<Platform::Vector3> set = [e](const Platform::Vector3& v) { e->GetTransform().SetLocalScale(v); };
    return Detail::Tie(GenericBindings::Bind<Platform::Vector3>(std::move(get), std::move(set), std::move(getter),
                                                                std::move(setter), bindingType, std::move(filters)),
                       input);
}

}  // namespace ReactiveExtras::Bindings
