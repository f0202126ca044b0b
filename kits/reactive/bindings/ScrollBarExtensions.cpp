/*
 * Connects a scroll bar quantity to a model value by wrapping the control's accessors in two
 * closures and handing them, with the model side, to GenericBindings::Bind. In each method the raw
 * pointer goes through Require into a Ref, the closures copy that Ref, and Tie joins the
 * disposable from Bind to the same raw pointer. Size and value travel as float, the step count as
 * int. No state is kept between calls, so each call builds a separate binding.
 */
#include "kits/reactive/bindings/ScrollBarExtensions.h"

#include "kits/reactive/bindings/AdaptorSupport.h"

namespace ReactiveExtras::Bindings {

using Platform::Rx::DisposablePtr;

DisposablePtr ScrollBarExtensions::BindSizeTo(Platform::Scrollbar* input, PropertyPtr<float> property, BindingTypes bindingType,
                                              Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Scrollbar> e(Detail::Require(input));
    // The closures capture the Ref by value because they outlive this call; a reference to the
    // local e would dangle once the method returns.
    Getter<float> get = [e] { return e->Size(); };
    // For example, set(0.25f) ends in e->SetSize(0.25f); the closure itself neither clamps nor
    // rounds.
    Setter<float> set = [e](const float& v) { e->SetSize(v); };
    return Detail::Tie(
        GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)),
        input);
}

DisposablePtr ScrollBarExtensions::BindSizeTo(Platform::Scrollbar* input, Getter<float> getter, Setter<float> setter,
                                              BindingTypes bindingType, Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Scrollbar> e(Detail::Require(input));
    Getter<float> get = [e] { return e->Size(); };
    Setter<float> set = [e](const float& v) { e->SetSize(v); };
    // The control's pair must come before the model's pair. Both have the same types, so swapping
    // them would still compile and reverse the roles.
    return Detail::Tie(GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                    bindingType, std::move(filters)),
                       input);
}

DisposablePtr ScrollBarExtensions::BindValueTo(Platform::Scrollbar* input, PropertyPtr<float> property, BindingTypes bindingType,
                                               Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Scrollbar> e(Detail::Require(input));
    Getter<float> get = [e] { return e->Value(); };
    // A bound write goes through SetValue, so it has the same effects as a direct call to that
    // setter.
    Setter<float> set = [e](const float& v) { e->SetValue(v); };
    return Detail::Tie(
        GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)),
        input);
}

DisposablePtr ScrollBarExtensions::BindValueTo(Platform::Scrollbar* input, Getter<float> getter, Setter<float> setter,
                                               BindingTypes bindingType, Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Scrollbar> e(Detail::Require(input));
    Getter<float> get = [e] { return e->Value(); };
    Setter<float> set = [e](const float& v) { e->SetValue(v); };
    return Detail::Tie(GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                    bindingType, std::move(filters)),
                       input);
}

// The property, the closures and the filters all use int here, so a step count reaches
// SetNumberOfSteps without a conversion from float.
DisposablePtr ScrollBarExtensions::BindStepsTo(Platform::Scrollbar* input, PropertyPtr<int> property, BindingTypes bindingType,
                                               Filters::FilterList<int> filters) {
    Platform::Ref<Platform::Scrollbar> e(Detail::Require(input));
    Getter<int> get = [e] { return e->NumberOfSteps(); };
    Setter<int> set = [e](const int& v) { e->SetNumberOfSteps(v); };
    return Detail::Tie(
        GenericBindings::Bind<int>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)), input);
}

DisposablePtr ScrollBarExtensions::BindStepsTo(Platform::Scrollbar* input, Getter<int> getter, Setter<int> setter,
                                               BindingTypes bindingType, Filters::FilterList<int> filters) {
    Platform::Ref<Platform::Scrollbar> e(Detail::Require(input));
    Getter<int> get = [e] { return e->NumberOfSteps(); };
    Setter<int> set = [e](const int& v) { e->SetNumberOfSteps(v); };
    // get and set are moved away here and must not be used after this call.
    return Detail::Tie(GenericBindings::Bind<int>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                  bindingType, std::move(filters)),
                       input);
}

}  // namespace ReactiveExtras::Bindings
