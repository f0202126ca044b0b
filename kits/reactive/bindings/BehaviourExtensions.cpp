/*
 * Turns a component's enabled flag into a getter and setter pair and has GenericBindings join it
 * to the model, either a reactive property or a pair of model accessors. The result is then tied
 * to the component.
 */
#include "kits/reactive/bindings/BehaviourExtensions.h"

#include "kits/reactive/bindings/AdaptorSupport.h"

namespace ReactiveExtras::Bindings {

using Platform::Rx::DisposablePtr;

// The input goes through Require before anything is built, so no binding exists yet if that check
// fails.
DisposablePtr BehaviourExtensions::BindEnabledTo(Platform::Component* input, PropertyPtr<bool> property, BindingTypes bindingType,
                                                 Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::Component> e(Detail::Require(input));
    Getter<bool> get = [e] { return e->IsEnabled(); };
    Setter<bool> set = [e](const bool& v) { e->SetEnabled(v); };
    // Tie takes the raw pointer, while the accessors hold their own Ref to the same component.
    return Detail::Tie(
        GenericBindings::Bind<bool>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)), input);
}

// The component's accessors come first and the model's second; swapping the pairs would still
// compile, as both have the same types.
DisposablePtr BehaviourExtensions::BindEnabledTo(Platform::Component* input, Getter<bool> getter, Setter<bool> setter,
                                                 BindingTypes bindingType, Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::Component> e(Detail::Require(input));
    Getter<bool> get = [e] { return e->IsEnabled(); };
    Setter<bool> set = [e](const bool& v) { e->SetEnabled(v); };
    return Detail::Tie(GenericBindings::Bind<bool>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                   bindingType, std::move(filters)),
                       input);
}

}  // namespace ReactiveExtras::Bindings
