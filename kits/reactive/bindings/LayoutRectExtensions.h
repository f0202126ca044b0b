/*
 * Declares static functions that start a binding between a rectangle's transform and a model and
 * return a disposable handle for it. The type of the second argument, a property or a getter,
 * selects the form, and the value type must match the operation: Vector3 for position and scale,
 * Quaternion for rotation.
 */
#pragma once
// Binds a layout rectangle's world position, world rotation and local scale, tied to the rectangle.
// Each operation has a property form (the model a reactive property) and a getter form
// (model getter and setter, both polled); both pass the binding type on to GenericBindings.
#include <memory>
#include <string>

#include "kits/reactive/GenericBindings.h"
#include "platform/ui/RectTransform.h"

namespace ReactiveExtras::Bindings {

class LayoutRectExtensions {
public:
    // Both trailing arguments have defaults, but a caller that passes filters must also spell out
    // the binding type, because it comes first.
    static Platform::Rx::DisposablePtr BindPositionTo(Platform::RectTransform* input, PropertyPtr<Platform::Vector3> property,
                                                      BindingTypes bindingType = BindingTypes::Default,
                                                      Filters::FilterList<Platform::Vector3> filters = {});
    // The setter has no default, so an argument for it is needed even when the binding type is
    // one-way.
    static Platform::Rx::DisposablePtr BindPositionTo(Platform::RectTransform* input, Getter<Platform::Vector3> getter,
                                                      Setter<Platform::Vector3> setter,
                                                      BindingTypes bindingType = BindingTypes::Default,
                                                      Filters::FilterList<Platform::Vector3> filters = {});
    // The filters are typed on the whole quaternion, so a filter gets all of its components
    // together and not a single angle.
    static Platform::Rx::DisposablePtr BindRotationTo(Platform::RectTransform* input, PropertyPtr<Platform::Quaternion> property,
                                                      BindingTypes bindingType = BindingTypes::Default,
                                                      Filters::FilterList<Platform::Quaternion> filters = {});
    static Platform::Rx::DisposablePtr BindRotationTo(Platform::RectTransform* input, Getter<Platform::Quaternion> getter,
                                                      Setter<Platform::Quaternion> setter,
                                                      BindingTypes bindingType = BindingTypes::Default,
                                                      Filters::FilterList<Platform::Quaternion> filters = {});
    // Local scale shares the Vector3 type with world position, so the compiler will accept a
    // property meant for one in a call to the other.
    static Platform::Rx::DisposablePtr BindScaleTo(Platform::RectTransform* input, PropertyPtr<Platform::Vector3> property,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<Platform::Vector3> filters = {});
    // Both callables are passed by value and moved into the binding, so whatever they capture must
    // stay valid for as long as the binding lives.
    static Platform::Rx::DisposablePtr BindScaleTo(Platform::RectTransform* input, Getter<Platform::Vector3> getter,
                                                   Setter<Platform::Vector3> setter,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<Platform::Vector3> filters = {});
};

}  // namespace ReactiveExtras::Bindings
