/*
 * Declares stateless functions that each bind one float quantity of a slider and return a
 * disposable for that single binding. A caller who wants value and limits bound makes several
 * calls and gets several disposables. The arguments after the control select the overload, and the
 * defaults for binding type and filters are set here alone, not in the definitions.
 */
#pragma once
// Binds a slider's value, maximum, minimum and normalized value, tied to the slider.
// Each operation has a property form (the model a reactive property) and a getter form
// (model getter and setter, both polled); both pass the binding type on to GenericBindings.
#include <memory>
#include <string>

#include "kits/reactive/GenericBindings.h"
#include "platform/ui/Slider.h"

namespace ReactiveExtras::Bindings {

// Serves purely as a scope for static functions; it holds no slider and no list of bindings.
class SliderExtensions {
public:
    // With two arguments this form is the only match, since the getter form also requires a
    // setter.
    static Platform::Rx::DisposablePtr BindValueTo(Platform::Slider* input, PropertyPtr<float> property,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<float> filters = {});
    static Platform::Rx::DisposablePtr BindValueTo(Platform::Slider* input, Getter<float> getter, Setter<float> setter,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<float> filters = {});
    // The limit is bound on its own, so this call does not bind the value or the minimum.
    static Platform::Rx::DisposablePtr BindMaxValueTo(Platform::Slider* input, PropertyPtr<float> property,
                                                      BindingTypes bindingType = BindingTypes::Default,
                                                      Filters::FilterList<float> filters = {});
    static Platform::Rx::DisposablePtr BindMaxValueTo(Platform::Slider* input, Getter<float> getter, Setter<float> setter,
                                                      BindingTypes bindingType = BindingTypes::Default,
                                                      Filters::FilterList<float> filters = {});
    // Takes the same argument types as the maximum form, so a mix-up of the two names is not
    // caught by the compiler.
    static Platform::Rx::DisposablePtr BindMinValueTo(Platform::Slider* input, PropertyPtr<float> property,
                                                      BindingTypes bindingType = BindingTypes::Default,
                                                      Filters::FilterList<float> filters = {});
    static Platform::Rx::DisposablePtr BindMinValueTo(Platform::Slider* input, Getter<float> getter, Setter<float> setter,
                                                      BindingTypes bindingType = BindingTypes::Default,
                                                      Filters::FilterList<float> filters = {});
    // Uses the same float types as BindValueTo but a different scale, so a property made for one
    // does not suit the other.
    static Platform::Rx::DisposablePtr BindNormalizedValueTo(Platform::Slider* input, PropertyPtr<float> property,
                                                             BindingTypes bindingType = BindingTypes::Default,
                                                             Filters::FilterList<float> filters = {});
    static Platform::Rx::DisposablePtr BindNormalizedValueTo(Platform::Slider* input, Getter<float> getter, Setter<float> setter,
                                                             BindingTypes bindingType = BindingTypes::Default,
                                                             Filters::FilterList<float> filters = {});
};

}  // namespace ReactiveExtras::Bindings
