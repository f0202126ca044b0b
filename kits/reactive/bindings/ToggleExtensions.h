#pragma once
// Binds whether a toggle is on, tied to the toggle.
// Each operation has a property form (the model a reactive property) and a getter form
// (model getter and setter, both polled); both pass the binding type on to GenericBindings.
#include <memory>
#include <string>

#include "kits/reactive/GenericBindings.h"
#include "platform/ui/Toggle.h"

namespace ReactiveExtras::Bindings {

class ToggleExtensions {
public:
    static Platform::Rx::DisposablePtr BindToggleTo(Platform::Toggle* input, PropertyPtr<bool> property,
                                                    BindingTypes bindingType = BindingTypes::Default,
                                                    Filters::FilterList<bool> filters = {});
    static Platform::Rx::DisposablePtr BindToggleTo(Platform::Toggle* input, Getter<bool> getter, Setter<bool> setter,
                                                    BindingTypes bindingType = BindingTypes::Default,
                                                    Filters::FilterList<bool> filters = {});
};

}  // namespace ReactiveExtras::Bindings
