#pragma once
// Binds a transform's world position, world rotation and local scale, tied to the transform.
// Each operation has a property form (the model a reactive property) and a getter form
// (model getter and setter, both polled); both pass the binding type on to GenericBindings.
#include <memory>
#include <string>

#include "kits/reactive/GenericBindings.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace ReactiveExtras::Bindings {

class TransformExtensions {
public:
    static Platform::Rx::DisposablePtr BindPositionTo(Platform::Transform* input, PropertyPtr<Platform::Vector3> property,
                                                      BindingTypes bindingType = BindingTypes::Default,
                                                      Filters::FilterList<Platform::Vector3> filters = {});
    static Platform::Rx::DisposablePtr BindPositionTo(Platform::Transform* input, Getter<Platform::Vector3> getter,
                                                      Setter<Platform::Vector3> setter,
                                                      BindingTypes bindingType = BindingTypes::Default,
                                                      Filters::FilterList<Platform::Vector3> filters = {});
    static Platform::Rx::DisposablePtr BindRotationTo(Platform::Transform* input, PropertyPtr<Platform::Quaternion> property,
                                                      BindingTypes bindingType = BindingTypes::Default,
                                                      Filters::FilterList<Platform::Quaternion> filters = {});
    static Platform::Rx::DisposablePtr BindRotationTo(Platform::Transform* input, Getter<Platform::Quaternion> getter,
                                                      Setter<Platform::Quaternion> setter,
                                                      BindingTypes bindingType = BindingTypes::Default,
                                                      Filters::FilterList<Platform::Quaternion> filters = {});
    static Platform::Rx::DisposablePtr BindScaleTo(Platform::Transform* input, PropertyPtr<Platform::Vector3> property,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<Platform::Vector3> filters = {});
    static Platform::Rx::DisposablePtr BindScaleTo(Platform::Transform* input, Getter<Platform::Vector3> getter,
                                                   Setter<Platform::Vector3> setter,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<Platform::Vector3> filters = {});

    // Destroys every child of `transform`, from the last to the first.
    static void DeleteAllChildren(Platform::Transform* transform);
};

}  // namespace ReactiveExtras::Bindings
