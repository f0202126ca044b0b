/*
 * Lets a label follow a model given either as a reactive property or as a getter function, with
 * one overload set per label property. A call passes the label, the model source and an optional
 * filter list, and gets back a disposable that stands for the binding. The two templates take
 * other model types together with a converter to text; they wrap the label's text through the
 * private accessors and hand everything to the shared converting forms. The class has no fields,
 * so whatever state a binding needs lives outside it.
 */
#pragma once
// Binds a text label's text, font size and colour, tied to the label.
// Text and font size bind one way, model to label; colours honour the binding type.
// Dates print with `dateTimeFormat` ("d" unless given), durations in the constant form.
#include <memory>
#include <string>

#include "kits/reactive/GenericBindings.h"
#include "kits/reactive/bindings/TextBindingSupport.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Label.h"

namespace ReactiveExtras::Bindings {

class TextExtensions {
public:
    using Text = std::string;
    // A read-only source is enough here, because text is never written back to the model.
    static Platform::Rx::DisposablePtr BindTextTo(Platform::Label* input, ReadOnlyPropertyPtr<Text> property,
                                                  Filters::FilterList<Text> filters = {});
    static Platform::Rx::DisposablePtr BindTextTo(Platform::Label* input, PropertyPtr<Text> property,
                                                  Filters::FilterList<Text> filters = {});
    // The filters are typed on Text although the model is an int, so they deal with the printed
    // string and not with the number; the float, double, date and duration overloads share this.
    static Platform::Rx::DisposablePtr BindTextTo(Platform::Label* input, PropertyPtr<int> property,
                                                  Filters::FilterList<Text> filters = {});
    static Platform::Rx::DisposablePtr BindTextTo(Platform::Label* input, PropertyPtr<float> property,
                                                  Filters::FilterList<Text> filters = {});
    static Platform::Rx::DisposablePtr BindTextTo(Platform::Label* input, PropertyPtr<double> property,
                                                  Filters::FilterList<Text> filters = {});
    // The format comes before the filters, so a caller who passes filters has to give the format
    // as well, even when it is the default one.
    static Platform::Rx::DisposablePtr BindTextTo(Platform::Label* input, PropertyPtr<Platform::DateTime> property,
                                                  Text dateTimeFormat = "d", Filters::FilterList<Text> filters = {});
    // Takes no format; a duration that needs another look can go through the converter overload
    // with TimeSpan as T.
    static Platform::Rx::DisposablePtr BindTextTo(Platform::Label* input, PropertyPtr<Platform::TimeSpan> property,
                                                  Filters::FilterList<Text> filters = {});
    // T appears in both the property and the converter, so the two must agree on it.
    template <class T>
    static Platform::Rx::DisposablePtr BindTextTo(Platform::Label* input, PropertyPtr<T> property,
                                                  ConverterPtr<Text, T> converter, Filters::FilterList<Text> filters = {}) {
        // OneWay is fixed here and no parameter changes it. The label is passed twice: as itself
        // and wrapped in its text accessors.
        return Detail::ConvertingPropertyForm<Platform::Label, T>(input, TextOf(input), std::move(property), std::move(converter),
                                                                  BindingTypes::OneWay, std::move(filters));
    }
    static Platform::Rx::DisposablePtr BindTextTo(Platform::Label* input, Getter<Text> getter,
                                                  Filters::FilterList<Text> filters = {});
    template <class T>
    static Platform::Rx::DisposablePtr BindTextTo(Platform::Label* input, Getter<T> getter, ConverterPtr<Text, T> converter,
                                                  Filters::FilterList<Text> filters = {}) {
        // The caller supplies only a way to read the model, so nullptr follows the getter and the
        // mode is fixed to OneWay; a two-way mode would have nothing to write the model with.
        return Detail::ConvertingGetterForm<Platform::Label, T>(input, TextOf(input), std::move(getter), nullptr,
                                                                std::move(converter), BindingTypes::OneWay, std::move(filters));
    }

    // The filters work on the int size itself, as model and label share that type.
    static Platform::Rx::DisposablePtr BindFontSizeTo(Platform::Label* input, PropertyPtr<int> property,
                                                      Filters::FilterList<int> filters = {});
    static Platform::Rx::DisposablePtr BindFontSizeTo(Platform::Label* input, ReadOnlyPropertyPtr<int> property,
                                                      Filters::FilterList<int> filters = {});
    static Platform::Rx::DisposablePtr BindFontSizeTo(Platform::Label* input, Getter<int> getter,
                                                      Filters::FilterList<int> filters = {});

    // The binding type stands before the filters, so passing filters means naming a binding type
    // too.
    static Platform::Rx::DisposablePtr BindColorTo(Platform::Label* input, PropertyPtr<Platform::Color> property,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<Platform::Color> filters = {});
    // Has no binding type, as a read-only property offers no way to write a colour back.
    static Platform::Rx::DisposablePtr BindColorTo(Platform::Label* input, ReadOnlyPropertyPtr<Platform::Color> property,
                                                   Filters::FilterList<Platform::Color> filters = {});
    // The setter has no default, so it must be passed even with a binding type that only reads the
    // model.
    static Platform::Rx::DisposablePtr BindColorTo(Platform::Label* input, Getter<Platform::Color> getter,
                                                   Setter<Platform::Color> setter,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<Platform::Color> filters = {});

private:
    // The inline templates above pass this result straight to the converting forms, so its type
    // must stay in step with them.
    static Detail::Accessors<Text> TextOf(Platform::Label* input);
    static Detail::Accessors<int> FontSizeOf(Platform::Label* input);
    static Detail::Accessors<Platform::Color> ColorOf(Platform::Label* input);
};

}  // namespace ReactiveExtras::Bindings
