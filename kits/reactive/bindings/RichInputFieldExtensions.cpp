/*
 * Binds the text, caret colour and text colour of a rich input field to a model held as a reactive
 * property or as a getter and setter pair. Text and caret calls build an accessor pair over the
 * field and hand it, with the model side, to the shared forms in Bindings::Detail. Numeric models
 * add a converter between text and number. Text colour takes another path: it is delegated to
 * RichTextExtensions on the field's text component and the result is tied to the field. The caller
 * chooses the binding type for every operation here.
 */
#include "kits/reactive/bindings/RichInputFieldExtensions.h"

#include "kits/reactive/bindings/RichTextExtensions.h"

namespace ReactiveExtras {

using Platform::Color;
using Platform::Rx::DisposablePtr;
using Text = std::string;
namespace Detail = Bindings::Detail;

namespace {

// Both lambdas capture the Ref by copy because the binding calls them long after this function has
// returned; capturing the local by reference would dangle. The getter must come first, as the pair
// is filled by position.
Detail::Accessors<Text> TextOf(Platform::RichInputField* input) {
    Platform::Ref<Platform::RichInputField> e(Detail::Require(input));
    return {[e] { return e->Text(); }, [e](const Text& v) { e->SetText(v); }};
}

Detail::Accessors<Color> CaretOf(Platform::RichInputField* input) {
    Platform::Ref<Platform::RichInputField> e(Detail::Require(input));
    return {[e] { return e->CaretColor(); }, [e](const Color& v) { e->SetCaretColor(v); }};
}

}  // namespace

DisposablePtr RichInputFieldExtensions::BindTextTo(Platform::RichInputField* input, Bindings::PropertyPtr<Text> property,
                                                   BindingTypes bindingType, Filters::FilterList<Text> filters) {
    return Detail::PropertyForm<Platform::RichInputField, Text>(input, TextOf(input), std::move(property), bindingType,
                                                                std::move(filters));
}

// The model is a number but the filters are typed on Text, so they work on the field's string form
// and not on the converted value. The float and double overloads follow the same pattern and
// differ in the converter type.
DisposablePtr RichInputFieldExtensions::BindTextTo(Platform::RichInputField* input, Bindings::PropertyPtr<int> property,
                                                   BindingTypes bindingType, Filters::FilterList<Text> filters) {
    return Detail::ConvertingPropertyForm<Platform::RichInputField, int>(
        input, TextOf(input), std::move(property), Detail::NewConverter<int, Converters::TextToIntConverter>(), bindingType,
        std::move(filters));
}

DisposablePtr RichInputFieldExtensions::BindTextTo(Platform::RichInputField* input, Bindings::PropertyPtr<float> property,
                                                   BindingTypes bindingType, Filters::FilterList<Text> filters) {
    return Detail::ConvertingPropertyForm<Platform::RichInputField, float>(
        input, TextOf(input), std::move(property), Detail::NewConverter<float, Converters::TextToFloatConverter>(), bindingType,
        std::move(filters));
}

DisposablePtr RichInputFieldExtensions::BindTextTo(Platform::RichInputField* input, Bindings::PropertyPtr<double> property,
                                                   BindingTypes bindingType, Filters::FilterList<Text> filters) {
    return Detail::ConvertingPropertyForm<Platform::RichInputField, double>(
        input, TextOf(input), std::move(property), Detail::NewConverter<double, Converters::TextToDoubleConverter>(), bindingType,
        std::move(filters));
}

// The element type is Text on both sides, so no converter is involved; a numeric model has to use
// one of the property overloads.
DisposablePtr RichInputFieldExtensions::BindTextTo(Platform::RichInputField* input, Bindings::Getter<Text> getter,
                                                   Bindings::Setter<Text> setter, BindingTypes bindingType,
                                                   Filters::FilterList<Text> filters) {
    return Detail::GetterForm<Platform::RichInputField, Text>(input, TextOf(input), std::move(getter), std::move(setter),
                                                              bindingType, std::move(filters));
}

DisposablePtr RichInputFieldExtensions::BindCaretColorTo(Platform::RichInputField* input, Bindings::PropertyPtr<Color> property,
                                                         BindingTypes bindingType, Filters::FilterList<Color> filters) {
    return Detail::PropertyForm<Platform::RichInputField, Color>(input, CaretOf(input), std::move(property), bindingType,
                                                                 std::move(filters));
}

DisposablePtr RichInputFieldExtensions::BindCaretColorTo(Platform::RichInputField* input, Bindings::Getter<Color> getter,
                                                         Bindings::Setter<Color> setter, BindingTypes bindingType,
                                                         Filters::FilterList<Color> filters) {
    return Detail::GetterForm<Platform::RichInputField, Color>(input, CaretOf(input), std::move(getter), std::move(setter),
                                                               bindingType, std::move(filters));
}

// This colours the field's text component, not its caret. Passing the binding type on also selects
// the read-write overload in RichTextExtensions, as the read-only one takes no such argument.
DisposablePtr RichInputFieldExtensions::BindColorTo(Platform::RichInputField* input, Bindings::PropertyPtr<Color> property,
                                                    BindingTypes bindingType, Filters::FilterList<Color> filters) {
    // Require has to run before input is dereferenced below. The text and caret bindings need no
    // such line, since their accessor makers call it.
    Detail::Require(input);
    auto binding = Bindings::RichTextExtensions::BindColorTo(input->RichTextComponent(), std::move(property), bindingType,
                                                             std::move(filters));
    // The colour binding was made against the text component, so it is tied here to the field the
    // caller passed in.
    return Detail::Tie(binding, input);
}

DisposablePtr RichInputFieldExtensions::BindColorTo(Platform::RichInputField* input, Bindings::Getter<Color> getter,
                                                    Bindings::Setter<Color> setter, BindingTypes bindingType,
                                                    Filters::FilterList<Color> filters) {
    // Same order as in the property form: Require first, then the dereference.
    Detail::Require(input);
    auto binding = Bindings::RichTextExtensions::BindColorTo(input->RichTextComponent(), std::move(getter), std::move(setter),
                                                             bindingType, std::move(filters));
    return Detail::Tie(binding, input);
}

}  // namespace ReactiveExtras
