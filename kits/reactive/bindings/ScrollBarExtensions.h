#pragma once
// Binds a scroll bar's handle size, value and number of steps, tied to the scroll bar.
// Each operation has a property form (the model a reactive property) and a getter form
// (model getter and setter, both polled); both pass the binding type on to GenericBindings.
#include <memory>
#include <string>

#include "kits/reactive/GenericBindings.h"
#include "platform/ui/Scrollbar.h"

namespace ReactiveExtras::Bindings {

class ScrollBarExtensions {
public:
    static Platform::Rx::DisposablePtr BindSizeTo(Platform::Scrollbar* input, PropertyPtr<float> property,
                                                  BindingTypes bindingType = BindingTypes::Default,
                                                  Filters::FilterList<float> filters = {});
    static Platform::Rx::DisposablePtr BindSizeTo(Platform::Scrollbar* input, Getter<float> getter, Setter<float> setter,
                                                  BindingTypes bindingType = BindingTypes::Default,
                                                  Filters::FilterList<float> filters = {});
    static Platform::Rx::DisposablePtr BindValueTo(Platform::Scrollbar* input, PropertyPtr<float> property,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<float> filters = {});
    static Platform::Rx::DisposablePtr BindValueTo(Platform::Scrollbar* input, Getter<float> getter, Setter<float> setter,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<float> filters = {});
    static Platform::Rx::DisposablePtr BindStepsTo(Platform::Scrollbar* input, PropertyPtr<int> property,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<int> filters = {});
    static Platform::Rx::DisposablePtr BindStepsTo(Platform::Scrollbar* input, Getter<int> getter, Setter<int> setter,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<int> filters = {});
};

}  // namespace ReactiveExtras::Bindings
