/*
 * Connects an input field's text, caret colour and text colour to a model given as a reactive
 * property or as a getter and setter. Text and caret colour take one route: a helper makes a
 * get/set pair over the field, and a shared form from the Detail namespace joins it to the model,
 * with a converter in between when the model is a number. Text colour takes another: it is passed
 * to TextExtensions with the field's text component, and the binding that comes back is then tied
 * to the field as well.
 */
#include "kits/reactive/bindings/InputFieldExtensions.h"

#include "kits/reactive/bindings/TextExtensions.h"

namespace ReactiveExtras::Bindings {

using Platform::Color;
using Platform::Rx::DisposablePtr;
using Text = std::string;

namespace {

Detail::Accessors<Text> TextOf(Platform::InputField* input) {
    Platform::Ref<Platform::InputField> e(Detail::Require(input));
    // The get lambda asks the field again at every call, so it returns the text as it stands then,
    // not as it was when the binding was made. The Ref is captured by value because the local one
    // ends with this function.
    return {[e] { return e->Text(); }, [e](const Text& v) { e->SetText(v); }};
}

Detail::Accessors<Color> CaretOf(Platform::InputField* input) {
    Platform::Ref<Platform::InputField> e(Detail::Require(input));
    // Same shape as TextOf, but typed on Color, so the filters and the model of a caret binding
    // must deal in Color too.
    return {[e] { return e->CaretColor(); }, [e](const Color& v) { e->SetCaretColor(v); }};
}

}  // namespace

DisposablePtr InputFieldExtensions::BindTextTo(Platform::InputField* input, PropertyPtr<Text> property, BindingTypes bindingType,
                                               Filters::FilterList<Text> filters) {
    return Detail::PropertyForm<Platform::InputField, Text>(input, TextOf(input), std::move(property), bindingType,
                                                            std::move(filters));
}

DisposablePtr InputFieldExtensions::BindTextTo(Platform::InputField* input, PropertyPtr<int> property, BindingTypes bindingType,
                                               Filters::FilterList<Text> filters) {
    // The field side stays text and the filters are text filters; the converter alone bridges to
    // int. A field holding "12" gives the property 12, while "abc" gives it 0.
    return Detail::ConvertingPropertyForm<Platform::InputField, int>(input, TextOf(input), std::move(property),
                                                                     Detail::NewConverter<int, Converters::TextToIntConverter>(),
                                                                     bindingType, std::move(filters));
}

DisposablePtr InputFieldExtensions::BindTextTo(Platform::InputField* input, PropertyPtr<float> property, BindingTypes bindingType,
                                               Filters::FilterList<Text> filters) {
    return Detail::ConvertingPropertyForm<Platform::InputField, float>(
        input, TextOf(input), std::move(property), Detail::NewConverter<float, Converters::TextToFloatConverter>(), bindingType,
        std::move(filters));
}

DisposablePtr InputFieldExtensions::BindTextTo(Platform::InputField* input, PropertyPtr<double> property,
                                               BindingTypes bindingType, Filters::FilterList<Text> filters) {
    // Double has its own converter instead of sharing the float one, since a float cannot hold a
    // double's full precision.
    return Detail::ConvertingPropertyForm<Platform::InputField, double>(
        input, TextOf(input), std::move(property), Detail::NewConverter<double, Converters::TextToDoubleConverter>(), bindingType,
        std::move(filters));
}

DisposablePtr InputFieldExtensions::BindTextTo(Platform::InputField* input, Getter<Text> getter, Setter<Text> setter,
                                               BindingTypes bindingType, Filters::FilterList<Text> filters) {
    // No converter takes part here, so a caller with a numeric model has to do the conversion
    // inside its own getter and setter.
    return Detail::GetterForm<Platform::InputField, Text>(input, TextOf(input), std::move(getter), std::move(setter), bindingType,
                                                          std::move(filters));
}

DisposablePtr InputFieldExtensions::BindCaretColorTo(Platform::InputField* input, PropertyPtr<Color> property,
                                                     BindingTypes bindingType, Filters::FilterList<Color> filters) {
    return Detail::PropertyForm<Platform::InputField, Color>(input, CaretOf(input), std::move(property), bindingType,
                                                             std::move(filters));
}

DisposablePtr InputFieldExtensions::BindCaretColorTo(Platform::InputField* input, Getter<Color> getter, Setter<Color> setter,
                                                     BindingTypes bindingType, Filters::FilterList<Color> filters) {
    return Detail::GetterForm<Platform::InputField, Color>(input, CaretOf(input), std::move(getter), std::move(setter),
                                                           bindingType, std::move(filters));
}

DisposablePtr InputFieldExtensions::BindColorTo(Platform::InputField* input, PropertyPtr<Color> property,
                                                BindingTypes bindingType, Filters::FilterList<Color> filters) {
    // Require has to run before the next statement, which dereferences input to reach the text
    // component. Its result is not needed here, as no accessor pair over the field is built.
    Detail::Require(input);
    // The text component is read once, at bind time. If the field is given another text component
    // later, this binding stays with the first one.
    auto binding =
        Bindings::TextExtensions::BindColorTo(input->textComponent.Get(), std::move(property), bindingType, std::move(filters));
    // The binding is already tied to the text component, so this adds the field as a second owner
    // that can end it.
    return Detail::Tie(binding, input);
}

DisposablePtr InputFieldExtensions::BindColorTo(Platform::InputField* input, Getter<Color> getter, Setter<Color> setter,
                                                BindingTypes bindingType, Filters::FilterList<Color> filters) {
    Detail::Require(input);
    // The field's component is again looked up once and before the model's getter and setter are
    // moved on, so neither of them can influence which component is bound.
    auto binding = Bindings::TextExtensions::BindColorTo(input->textComponent.Get(), std::move(getter), std::move(setter),
                                                         bindingType, std::move(filters));
    return Detail::Tie(binding, input);
}

}  // namespace ReactiveExtras::Bindings
