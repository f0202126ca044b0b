/*
 * Binds a rich label's text, font size and colour to a model. Each call wraps the label in a
 * getter and setter pair and passes it to a shared form chosen by the kind of model: a read-only
 * property, a property of the same type, a property that needs converting, or plain functions.
 * Text and font size calls either fix OneWay or take a read-only property; colour alone lets the
 * caller choose the binding type. RichInputFieldExtensions reuses the colour bindings for a
 * field's text component.
 */
#include "kits/reactive/bindings/RichTextExtensions.h"

#include <cmath>
#include <limits>

namespace ReactiveExtras::Bindings {

using Converters::TextToDateConverter;
using Converters::TextToDoubleConverter;
using Converters::TextToFloatConverter;
using Converters::TextToIntConverter;
using Converters::TextToTimeSpanConverter;
using Platform::Color;
using Platform::Rx::DisposablePtr;
using Text = std::string;

namespace {

// Cut toward zero; a size that is no number reads as 0 and one beyond the int range as its
// nearest end, where a plain cast would be undefined.
int TruncatedSize(float size) {
    // This test must come first: a NaN compares false with both bounds below and would otherwise
    // fall through to the cast.
    if (std::isnan(size)) return 0;
    // The bound is 2 to the power 31, one above the largest int, because 2147483647 has no exact
    // float form. The largest float below it, 2147483520, still fits an int, so everything that
    // passes this line is in range at the upper end.
    if (size >= 2147483648.0f) return std::numeric_limits<int>::max();
    // The lower bound is exactly the smallest int, so equality may take this branch without
    // changing the result.
    if (size <= -2147483648.0f) return std::numeric_limits<int>::min();
    // Drops the fraction: 12.9 becomes 12 and -3.7 becomes -3.
    return static_cast<int>(size);
}

}  // namespace

// The lambdas each hold their own copy of the Ref, so the pair stays usable after this function
// returns and its local is gone.
Detail::Accessors<Text> RichTextExtensions::TextOf(Platform::RichLabel* input) {
    Platform::Ref<Platform::RichLabel> e(Detail::Require(input));
    return {[e] { return e->Text(); }, [e](const Text& v) { e->SetText(v); }};
}

Detail::Accessors<int> RichTextExtensions::FontSizeOf(Platform::RichLabel* input) {
    Platform::Ref<Platform::RichLabel> e(Detail::Require(input));
    // The label stores a float while the model sees an int, so the two directions are not exact
    // inverses: a size of 12.5 reads as 12, and writing that 12 back sets 12.0. Every int is
    // accepted on the way in, though one beyond 16777216 may be rounded to a nearby float.
    return {[e] { return TruncatedSize(e->FontSize()); }, [e](const int& v) { e->SetFontSize(static_cast<float>(v)); }};
}

Detail::Accessors<Color> RichTextExtensions::ColorOf(Platform::RichLabel* input) {
    Platform::Ref<Platform::RichLabel> e(Detail::Require(input));
    return {[e] { return e->GetColor(); }, [e](const Color& v) { e->SetColor(v); }};
}

// A read-only property cannot be written, so this overload has no binding type and uses SetterForm
// in place of PropertyForm.
DisposablePtr RichTextExtensions::BindTextTo(Platform::RichLabel* input, ReadOnlyPropertyPtr<Text> property,
                                             Filters::FilterList<Text> filters) {
    return Detail::SetterForm<Platform::RichLabel, Text>(input, TextOf(input), std::move(property), std::move(filters));
}

// The property could be written, yet the direction is fixed to OneWay here, so callers who need
// another binding type for text must use an input field binding instead.
DisposablePtr RichTextExtensions::BindTextTo(Platform::RichLabel* input, PropertyPtr<Text> property,
                                             Filters::FilterList<Text> filters) {
    return Detail::PropertyForm<Platform::RichLabel, Text>(input, TextOf(input), std::move(property), BindingTypes::OneWay,
                                                           std::move(filters));
}

// The int is turned into text by the converter before it reaches the label's string accessors.
// Filters are typed on Text, so they deal with the string and not with the int; the other
// converting overloads keep the same rule.
DisposablePtr RichTextExtensions::BindTextTo(Platform::RichLabel* input, PropertyPtr<int> property,
                                             Filters::FilterList<Text> filters) {
    return Detail::ConvertingPropertyForm<Platform::RichLabel, int>(input, TextOf(input), std::move(property),
                                                                    Detail::NewConverter<int, TextToIntConverter>(),
                                                                    BindingTypes::OneWay, std::move(filters));
}

DisposablePtr RichTextExtensions::BindTextTo(Platform::RichLabel* input, PropertyPtr<float> property,
                                             Filters::FilterList<Text> filters) {
    return Detail::ConvertingPropertyForm<Platform::RichLabel, float>(input, TextOf(input), std::move(property),
                                                                      Detail::NewConverter<float, TextToFloatConverter>(),
                                                                      BindingTypes::OneWay, std::move(filters));
}

DisposablePtr RichTextExtensions::BindTextTo(Platform::RichLabel* input, PropertyPtr<double> property,
                                             Filters::FilterList<Text> filters) {
    return Detail::ConvertingPropertyForm<Platform::RichLabel, double>(input, TextOf(input), std::move(property),
                                                                       Detail::NewConverter<double, TextToDoubleConverter>(),
                                                                       BindingTypes::OneWay, std::move(filters));
}

// Of the converting overloads, this one alone hands its converter an argument: the format is moved
// into the converter when it is made, so it is fixed for the life of the binding.
DisposablePtr RichTextExtensions::BindTextTo(Platform::RichLabel* input, PropertyPtr<Platform::DateTime> property,
                                             Text dateTimeFormat, Filters::FilterList<Text> filters) {
    return Detail::ConvertingPropertyForm<Platform::RichLabel, Platform::DateTime>(
        input, TextOf(input), std::move(property),
        Detail::NewConverter<Platform::DateTime, TextToDateConverter>(std::move(dateTimeFormat)), BindingTypes::OneWay,
        std::move(filters));
}

DisposablePtr RichTextExtensions::BindTextTo(Platform::RichLabel* input, PropertyPtr<Platform::TimeSpan> property,
                                             Filters::FilterList<Text> filters) {
    return Detail::ConvertingPropertyForm<Platform::RichLabel, Platform::TimeSpan>(
        input, TextOf(input), std::move(property), Detail::NewConverter<Platform::TimeSpan, TextToTimeSpanConverter>(),
        BindingTypes::OneWay, std::move(filters));
}

// The null setter goes with OneWay: the model has no way to be written here, so changing the
// binding type would also require a setter from the caller.
DisposablePtr RichTextExtensions::BindTextTo(Platform::RichLabel* input, Getter<Text> getter, Filters::FilterList<Text> filters) {
    return Detail::GetterForm<Platform::RichLabel, Text>(input, TextOf(input), std::move(getter), nullptr, BindingTypes::OneWay,
                                                         std::move(filters));
}

// The model works in whole sizes; FontSizeOf does the change to and from the label's float, which
// is why no converter is passed.
DisposablePtr RichTextExtensions::BindFontSizeTo(Platform::RichLabel* input, PropertyPtr<int> property,
                                                 Filters::FilterList<int> filters) {
    return Detail::PropertyForm<Platform::RichLabel, int>(input, FontSizeOf(input), std::move(property), BindingTypes::OneWay,
                                                          std::move(filters));
}

DisposablePtr RichTextExtensions::BindFontSizeTo(Platform::RichLabel* input, ReadOnlyPropertyPtr<int> property,
                                                 Filters::FilterList<int> filters) {
    return Detail::SetterForm<Platform::RichLabel, int>(input, FontSizeOf(input), std::move(property), std::move(filters));
}

// As with the text getter, the setter is null and the direction must stay OneWay.
DisposablePtr RichTextExtensions::BindFontSizeTo(Platform::RichLabel* input, Getter<int> getter,
                                                 Filters::FilterList<int> filters) {
    return Detail::GetterForm<Platform::RichLabel, int>(input, FontSizeOf(input), std::move(getter), nullptr,
                                                        BindingTypes::OneWay, std::move(filters));
}

// Colour takes its binding type from the caller, so the getter half of ColorOf matters here as
// well as the setter.
DisposablePtr RichTextExtensions::BindColorTo(Platform::RichLabel* input, PropertyPtr<Color> property, BindingTypes bindingType,
                                              Filters::FilterList<Color> filters) {
    return Detail::PropertyForm<Platform::RichLabel, Color>(input, ColorOf(input), std::move(property), bindingType,
                                                            std::move(filters));
}

DisposablePtr RichTextExtensions::BindColorTo(Platform::RichLabel* input, ReadOnlyPropertyPtr<Color> property,
                                              Filters::FilterList<Color> filters) {
    return Detail::SetterForm<Platform::RichLabel, Color>(input, ColorOf(input), std::move(property), std::move(filters));
}

// Unlike the text and font size getter forms, this one takes a model setter, which a binding type
// that writes to the model needs.
DisposablePtr RichTextExtensions::BindColorTo(Platform::RichLabel* input, Getter<Color> getter, Setter<Color> setter,
                                              BindingTypes bindingType, Filters::FilterList<Color> filters) {
    return Detail::GetterForm<Platform::RichLabel, Color>(input, ColorOf(input), std::move(getter), std::move(setter),
                                                          bindingType, std::move(filters));
}

}  // namespace ReactiveExtras::Bindings
