/*
 * Builds a pair of functions that read and set a toggle, hands them with the model to the generic
 * binder, and ties the disposable that comes back to the toggle.
 */
#include "kits/reactive/bindings/ToggleExtensions.h"

#include "kits/reactive/bindings/AdaptorSupport.h"

namespace ReactiveExtras::Bindings {

using Platform::Rx::DisposablePtr;

DisposablePtr ToggleExtensions::BindToggleTo(Platform::Toggle* input, PropertyPtr<bool> property, BindingTypes bindingType,
                                             Filters::FilterList<bool> filters) {
    // Each lambda copies this Ref, so neither captures the raw pointer.
    Platform::Ref<Platform::Toggle> e(Detail::Require(input));
    Getter<bool> get = [e] { return e->IsOn(); };
    Setter<bool> set = [e](const bool& v) { e->SetIsOn(v); };
    return Detail::Tie(
        GenericBindings::Bind<bool>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)), input);
}

DisposablePtr ToggleExtensions::BindToggleTo(Platform::Toggle* input, Getter<bool> getter, Setter<bool> setter,
                                             BindingTypes bindingType, Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::Toggle> e(Detail::Require(input));
    Getter<bool> get = [e] { return e->IsOn(); };
    Setter<bool> set = [e](const bool& v) { e->SetIsOn(v); };
    // The toggle's pair goes first and the model's pair second. Both pairs have the same types, so
    // swapping them would still compile.
    return Detail::Tie(GenericBindings::Bind<bool>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                   bindingType, std::move(filters)),
                       input);
}

}  // namespace ReactiveExtras::Bindings
