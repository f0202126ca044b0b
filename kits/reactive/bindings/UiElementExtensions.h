/*
 * Gives code that holds a graphic the same six bindings a transform has, so it need not fetch the
 * transform first. Each bound value takes its model as a reactive property or as a getter with a
 * setter, and the call returns the disposable of the finished binding. The class has no fields and
 * keeps no record of the bindings it makes.
 */
#pragma once
// Binds a canvas element's position, rotation and scale through its transform (as
// TransformExtensions does), tied to the transform and once more to the element itself.
#include "kits/reactive/GenericBindings.h"
#include "platform/ui/Graphic.h"

namespace ReactiveExtras::Bindings {

class UiElementExtensions {
public:
    // The position is in world space, so moving a parent changes the value read here even when the
    // element's local offset stays the same.
    static Platform::Rx::DisposablePtr BindPositionTo(Platform::Graphic* input, PropertyPtr<Platform::Vector3> property,
                                                      BindingTypes bindingType = BindingTypes::Default,
                                                      Filters::FilterList<Platform::Vector3> filters = {});
    // Getter and setter are both required arguments, also for a binding type that uses just one of
    // them.
    static Platform::Rx::DisposablePtr BindPositionTo(Platform::Graphic* input, Getter<Platform::Vector3> getter,
                                                      Setter<Platform::Vector3> setter,
                                                      BindingTypes bindingType = BindingTypes::Default,
                                                      Filters::FilterList<Platform::Vector3> filters = {});
    // Filters are typed on whole quaternions, so a filter that thinks in angles has to convert
    // them itself.
    static Platform::Rx::DisposablePtr BindRotationTo(Platform::Graphic* input, PropertyPtr<Platform::Quaternion> property,
                                                      BindingTypes bindingType = BindingTypes::Default,
                                                      Filters::FilterList<Platform::Quaternion> filters = {});
    static Platform::Rx::DisposablePtr BindRotationTo(Platform::Graphic* input, Getter<Platform::Quaternion> getter,
                                                      Setter<Platform::Quaternion> setter,
                                                      BindingTypes bindingType = BindingTypes::Default,
                                                      Filters::FilterList<Platform::Quaternion> filters = {});
    // The scale is relative to the parent, so the parent's own scale is not part of the bound
    // value.
    static Platform::Rx::DisposablePtr BindScaleTo(Platform::Graphic* input, PropertyPtr<Platform::Vector3> property,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<Platform::Vector3> filters = {});
    // The binding type comes before the filters, so a caller who gives filters must name the type
    // as well.
    static Platform::Rx::DisposablePtr BindScaleTo(Platform::Graphic* input, Getter<Platform::Vector3> getter,
                                                   Setter<Platform::Vector3> setter,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<Platform::Vector3> filters = {});
};

}  // namespace ReactiveExtras::Bindings
