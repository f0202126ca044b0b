#pragma once
// Binds an input field's text (as text or as a number), caret colour and text colour, tied to the field.
// Every operation honours the binding type (two-way by default); the text's number forms go
// through the text converters, so a text that does not parse reaches the model as 0.
#include <memory>
#include <string>

#include "kits/reactive/GenericBindings.h"
#include "kits/reactive/bindings/TextBindingSupport.h"
#include "platform/ui/RichLabel.h"

namespace ReactiveExtras::Bindings {

class InputFieldExtensions {
public:
    using Text = std::string;
    static Platform::Rx::DisposablePtr BindTextTo(Platform::InputField* input, PropertyPtr<Text> property,
                                                  BindingTypes bindingType = BindingTypes::Default,
                                                  Filters::FilterList<Text> filters = {});
    static Platform::Rx::DisposablePtr BindTextTo(Platform::InputField* input, PropertyPtr<int> property,
                                                  BindingTypes bindingType = BindingTypes::Default,
                                                  Filters::FilterList<Text> filters = {});
    static Platform::Rx::DisposablePtr BindTextTo(Platform::InputField* input, PropertyPtr<float> property,
                                                  BindingTypes bindingType = BindingTypes::Default,
                                                  Filters::FilterList<Text> filters = {});
    static Platform::Rx::DisposablePtr BindTextTo(Platform::InputField* input, PropertyPtr<double> property,
                                                  BindingTypes bindingType = BindingTypes::Default,
                                                  Filters::FilterList<Text> filters = {});
    static Platform::Rx::DisposablePtr BindTextTo(Platform::InputField* input, Getter<Text> getter, Setter<Text> setter,
                                                  BindingTypes bindingType = BindingTypes::Default,
                                                  Filters::FilterList<Text> filters = {});
    static Platform::Rx::DisposablePtr BindCaretColorTo(Platform::InputField* input, PropertyPtr<Platform::Color> property,
                                                        BindingTypes bindingType = BindingTypes::Default,
                                                        Filters::FilterList<Platform::Color> filters = {});
    static Platform::Rx::DisposablePtr BindCaretColorTo(Platform::InputField* input, Getter<Platform::Color> getter,
                                                        Setter<Platform::Color> setter,
                                                        BindingTypes bindingType = BindingTypes::Default,
                                                        Filters::FilterList<Platform::Color> filters = {});
    // The colour of the field's text component, through TextExtensions; ended by the destruction
    // of either the text component or the field.
    static Platform::Rx::DisposablePtr BindColorTo(Platform::InputField* input, PropertyPtr<Platform::Color> property,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<Platform::Color> filters = {});
    static Platform::Rx::DisposablePtr BindColorTo(Platform::InputField* input, Getter<Platform::Color> getter,
                                                   Setter<Platform::Color> setter,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<Platform::Color> filters = {});
};

}  // namespace ReactiveExtras::Bindings
