/*
 * Binds the numbers of a slider to model values through the slider's own getter and setter
 * methods. Each method takes the pointer through Require into a Ref, builds a closure pair for one
 * quantity, lets GenericBindings::Bind connect it to the model side, and passes the result to Tie
 * with the raw pointer. All quantities are float, so only the accessor names separate one method
 * from the next. Bindings of value, limits and normalized value are created by separate calls, and
 * no order between their writes is set up here.
 */
#include "kits/reactive/bindings/SliderExtensions.h"

#include "kits/reactive/bindings/AdaptorSupport.h"

namespace ReactiveExtras::Bindings {

using Platform::Rx::DisposablePtr;

DisposablePtr SliderExtensions::BindValueTo(Platform::Slider* input, PropertyPtr<float> property, BindingTypes bindingType,
                                            Filters::FilterList<float> filters) {
    // The Ref is made once and copied into both closures, so reads and writes address the same
    // slider.
    Platform::Ref<Platform::Slider> e(Detail::Require(input));
    Getter<float> get = [e] { return e->Value(); };
    // Bound writes use SetValue, so whatever that setter does for a direct call also happens here.
    Setter<float> set = [e](const float& v) { e->SetValue(v); };
    return Detail::Tie(
        GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)),
        input);
}

// getter and setter are the model's ends; get and set, built below, are the slider's. Keep the
// names apart when editing, as the types do not differ.
DisposablePtr SliderExtensions::BindValueTo(Platform::Slider* input, Getter<float> getter, Setter<float> setter,
                                            BindingTypes bindingType, Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Slider> e(Detail::Require(input));
    Getter<float> get = [e] { return e->Value(); };
    Setter<float> set = [e](const float& v) { e->SetValue(v); };
    // Bind takes the slider's pair first and the model's pair second; exchanging them compiles but
    // turns the binding round.
    return Detail::Tie(GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                    bindingType, std::move(filters)),
                       input);
}

// Only the upper limit is bound. The lower limit and the value need calls of their own if the
// model is to drive them too.
DisposablePtr SliderExtensions::BindMaxValueTo(Platform::Slider* input, PropertyPtr<float> property, BindingTypes bindingType,
                                               Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Slider> e(Detail::Require(input));
    Getter<float> get = [e] { return e->MaxValue(); };
    // The new limit is not compared with MinValue in this closure; set(10.0f) simply becomes
    // e->SetMaxValue(10.0f).
    Setter<float> set = [e](const float& v) { e->SetMaxValue(v); };
    return Detail::Tie(
        GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)),
        input);
}

DisposablePtr SliderExtensions::BindMaxValueTo(Platform::Slider* input, Getter<float> getter, Setter<float> setter,
                                               BindingTypes bindingType, Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Slider> e(Detail::Require(input));
    Getter<float> get = [e] { return e->MaxValue(); };
    Setter<float> set = [e](const float& v) { e->SetMaxValue(v); };
    return Detail::Tie(GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                    bindingType, std::move(filters)),
                       input);
}

// Mirror of the maximum binding. When copying between the two, change both accessors: MinValue
// paired with SetMaxValue would compile, yet read one limit and write the other.
DisposablePtr SliderExtensions::BindMinValueTo(Platform::Slider* input, PropertyPtr<float> property, BindingTypes bindingType,
                                               Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Slider> e(Detail::Require(input));
    Getter<float> get = [e] { return e->MinValue(); };
    Setter<float> set = [e](const float& v) { e->SetMinValue(v); };
    return Detail::Tie(
        GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)),
        input);
}

DisposablePtr SliderExtensions::BindMinValueTo(Platform::Slider* input, Getter<float> getter, Setter<float> setter,
                                               BindingTypes bindingType, Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Slider> e(Detail::Require(input));
    Getter<float> get = [e] { return e->MinValue(); };
    Setter<float> set = [e](const float& v) { e->SetMinValue(v); };
    // The callables and filters are moved into Bind, so they must not be used afterwards; input is
    // a plain pointer and is still valid to pass to Tie.
    return Detail::Tie(GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                    bindingType, std::move(filters)),
                       input);
}

// Works on NormalizedValue instead of Value, so the model and the filters deal with the normalized
// number and not with the one between the slider's own limits.
DisposablePtr SliderExtensions::BindNormalizedValueTo(Platform::Slider* input, PropertyPtr<float> property,
                                                      BindingTypes bindingType, Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Slider> e(Detail::Require(input));
    Getter<float> get = [e] { return e->NormalizedValue(); };
    // No scaling is done here; the conversion is left to the slider's SetNormalizedValue.
    Setter<float> set = [e](const float& v) { e->SetNormalizedValue(v); };
    return Detail::Tie(
        GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)),
        input);
}

DisposablePtr SliderExtensions::BindNormalizedValueTo(Platform::Slider* input, Getter<float> getter, Setter<float> setter,
                                                      BindingTypes bindingType, Filters::FilterList<float> filters) {
    Platform::Ref<Platform::Slider> e(Detail::Require(input));
    Getter<float> get = [e] { return e->NormalizedValue(); };
    Setter<float> set = [e](const float& v) { e->SetNormalizedValue(v); };
    // Tie's result is returned rather than Bind's, so the caller holds the disposable that has
    // been joined to the slider.
    return Detail::Tie(GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                    bindingType, std::move(filters)),
                       input);
}

}  // namespace ReactiveExtras::Bindings
