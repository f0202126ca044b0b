/*
 * Binds a label's text, font size and color to model values. Small helpers first turn the label
 * into a closure pair for one quantity; the public overloads then pick the template in Detail that
 * fits the kind of model: property, read-only property, getter, or a typed property with a
 * converter. Text and font size are bound one way, while color lets the caller choose the binding
 * type where the model can be written. The helpers apply Require, so it runs while the arguments
 * are evaluated, before any binding is made.
 */
#include "kits/reactive/bindings/TextExtensions.h"

namespace ReactiveExtras::Bindings {

using Converters::TextToDateConverter;
using Converters::TextToDoubleConverter;
using Converters::TextToFloatConverter;
using Converters::TextToIntConverter;
using Converters::TextToTimeSpanConverter;
using Platform::Color;
using Platform::Rx::DisposablePtr;
using Text = std::string;

// Every text overload gets its accessors here, so a change to how label text is read or written
// reaches all of them.
Detail::Accessors<Text> TextExtensions::TextOf(Platform::Label* input) {
    Platform::Ref<Platform::Label> e(Detail::Require(input));
    // Both closures hold their own copy of the Ref, which keeps them usable after this helper has
    // returned.
    return {[e] { return e->Text(); }, [e](const Text& v) { e->SetText(v); }};
}

Detail::Accessors<int> TextExtensions::FontSizeOf(Platform::Label* input) {
    Platform::Ref<Platform::Label> e(Detail::Require(input));
    // Font size is a public field, so set(14) stores 14 directly, without a setter call or a range
    // check.
    return {[e] { return e->fontSize; }, [e](const int& v) { e->fontSize = v; }};
}

// Color goes through GetColor and SetColor, unlike the font size, which is accessed as a field.
Detail::Accessors<Color> TextExtensions::ColorOf(Platform::Label* input) {
    Platform::Ref<Platform::Label> e(Detail::Require(input));
    return {[e] { return e->GetColor(); }, [e](const Color& v) { e->SetColor(v); }};
}

// No binding type is needed: the read-only form passes on just the label's setter, so the getter
// built by TextOf is dropped.
DisposablePtr TextExtensions::BindTextTo(Platform::Label* input, ReadOnlyPropertyPtr<Text> property,
                                         Filters::FilterList<Text> filters) {
    return Detail::SetterForm<Platform::Label, Text>(input, TextOf(input), std::move(property), std::move(filters));
}

// The property could be written, but the fixed OneWay keeps this the same kind of binding as the
// other text overloads.
DisposablePtr TextExtensions::BindTextTo(Platform::Label* input, PropertyPtr<Text> property, Filters::FilterList<Text> filters) {
    return Detail::PropertyForm<Platform::Label, Text>(input, TextOf(input), std::move(property), BindingTypes::OneWay,
                                                       std::move(filters));
}

// The label holds text and the model an int, so a converter joins them. The filters are text
// filters and do not see the number.
DisposablePtr TextExtensions::BindTextTo(Platform::Label* input, PropertyPtr<int> property, Filters::FilterList<Text> filters) {
    return Detail::ConvertingPropertyForm<Platform::Label, int>(input, TextOf(input), std::move(property),
                                                                Detail::NewConverter<int, TextToIntConverter>(),
                                                                BindingTypes::OneWay, std::move(filters));
}

// Same path as the int overload; the template argument, the converter and the property must all
// agree on float.
DisposablePtr TextExtensions::BindTextTo(Platform::Label* input, PropertyPtr<float> property, Filters::FilterList<Text> filters) {
    return Detail::ConvertingPropertyForm<Platform::Label, float>(input, TextOf(input), std::move(property),
                                                                  Detail::NewConverter<float, TextToFloatConverter>(),
                                                                  BindingTypes::OneWay, std::move(filters));
}

DisposablePtr TextExtensions::BindTextTo(Platform::Label* input, PropertyPtr<double> property,
                                         Filters::FilterList<Text> filters) {
    // Each call creates a converter of its own, so bindings do not share one.
    return Detail::ConvertingPropertyForm<Platform::Label, double>(input, TextOf(input), std::move(property),
                                                                   Detail::NewConverter<double, TextToDoubleConverter>(),
                                                                   BindingTypes::OneWay, std::move(filters));
}

// The format string is moved into the converter made for this binding, so two labels can show the
// same property in different formats. A later change to the caller's string has no effect, since
// the parameter is a copy.
DisposablePtr TextExtensions::BindTextTo(Platform::Label* input, PropertyPtr<Platform::DateTime> property, Text dateTimeFormat,
                                         Filters::FilterList<Text> filters) {
    return Detail::ConvertingPropertyForm<Platform::Label, Platform::DateTime>(
        input, TextOf(input), std::move(property),
        Detail::NewConverter<Platform::DateTime, TextToDateConverter>(std::move(dateTimeFormat)), BindingTypes::OneWay,
        std::move(filters));
}

// Unlike the date overload this takes no format; the converter is built without arguments.
DisposablePtr TextExtensions::BindTextTo(Platform::Label* input, PropertyPtr<Platform::TimeSpan> property,
                                         Filters::FilterList<Text> filters) {
    return Detail::ConvertingPropertyForm<Platform::Label, Platform::TimeSpan>(
        input, TextOf(input), std::move(property), Detail::NewConverter<Platform::TimeSpan, TextToTimeSpanConverter>(),
        BindingTypes::OneWay, std::move(filters));
}

DisposablePtr TextExtensions::BindTextTo(Platform::Label* input, Getter<Text> getter, Filters::FilterList<Text> filters) {
    // There is no model setter to give, so nullptr stands in its place, which goes together with
    // the fixed OneWay. Allowing another binding type here would also require a setter parameter.
    // The explicit template arguments let nullptr convert to a Setter.
    return Detail::GetterForm<Platform::Label, Text>(input, TextOf(input), std::move(getter), nullptr, BindingTypes::OneWay,
                                                     std::move(filters));
}

// No converter is involved, as the field and the property are both int, and so are the filters.
DisposablePtr TextExtensions::BindFontSizeTo(Platform::Label* input, PropertyPtr<int> property,
                                             Filters::FilterList<int> filters) {
    return Detail::PropertyForm<Platform::Label, int>(input, FontSizeOf(input), std::move(property), BindingTypes::OneWay,
                                                      std::move(filters));
}

DisposablePtr TextExtensions::BindFontSizeTo(Platform::Label* input, ReadOnlyPropertyPtr<int> property,
                                             Filters::FilterList<int> filters) {
    // Passes on only the write closure, so the font size of the label is never read by this
    // binding.
    return Detail::SetterForm<Platform::Label, int>(input, FontSizeOf(input), std::move(property), std::move(filters));
}

DisposablePtr TextExtensions::BindFontSizeTo(Platform::Label* input, Getter<int> getter, Filters::FilterList<int> filters) {
    // As with the text getter, the null setter relies on the direction staying OneWay.
    return Detail::GetterForm<Platform::Label, int>(input, FontSizeOf(input), std::move(getter), nullptr, BindingTypes::OneWay,
                                                    std::move(filters));
}

// The caller's binding type is passed through unchanged, so this overload, unlike those for text
// and font size, is not fixed to OneWay.
DisposablePtr TextExtensions::BindColorTo(Platform::Label* input, PropertyPtr<Color> property, BindingTypes bindingType,
                                          Filters::FilterList<Color> filters) {
    return Detail::PropertyForm<Platform::Label, Color>(input, ColorOf(input), std::move(property), bindingType,
                                                        std::move(filters));
}

// A read-only model cannot take a color back, which is why this overload has no binding type
// parameter.
DisposablePtr TextExtensions::BindColorTo(Platform::Label* input, ReadOnlyPropertyPtr<Color> property,
                                          Filters::FilterList<Color> filters) {
    return Detail::SetterForm<Platform::Label, Color>(input, ColorOf(input), std::move(property), std::move(filters));
}

DisposablePtr TextExtensions::BindColorTo(Platform::Label* input, Getter<Color> getter, Setter<Color> setter,
                                          BindingTypes bindingType, Filters::FilterList<Color> filters) {
    // A real setter is forwarded here, in contrast to the text and font size getter forms, because
    // the caller may choose a binding type that writes to the model.
    return Detail::GetterForm<Platform::Label, Color>(input, ColorOf(input), std::move(getter), std::move(setter), bindingType,
                                                      std::move(filters));
}

}  // namespace ReactiveExtras::Bindings
