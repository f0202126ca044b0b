#pragma once
// Binds a component's enabled flag, tied to the component.
// Each operation has a property form (the model a reactive property) and a getter form
// (model getter and setter, both polled); both pass the binding type on to GenericBindings.
#include <memory>
#include <string>

#include "kits/reactive/GenericBindings.h"
#include "platform/core/Component.h"

namespace ReactiveExtras::Bindings {

class BehaviourExtensions {
public:
    static Platform::Rx::DisposablePtr BindEnabledTo(Platform::Component* input, PropertyPtr<bool> property,
                                                     BindingTypes bindingType = BindingTypes::Default,
                                                     Filters::FilterList<bool> filters = {});
    static Platform::Rx::DisposablePtr BindEnabledTo(Platform::Component* input, Getter<bool> getter, Setter<bool> setter,
                                                     BindingTypes bindingType = BindingTypes::Default,
                                                     Filters::FilterList<bool> filters = {});
};

}  // namespace ReactiveExtras::Bindings
