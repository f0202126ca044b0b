/*
 * Supplies function templates that pass a control's accessor pair and a model side to the matching
 * GenericBindings::Bind overload, then join the result to the control through Tie. Callers build
 * the Accessors first, and must build them from the same control they pass as input, because the
 * templates do not compare the two.
 */
#pragma once
// The shared body of the label and input-field adaptors: the label classes and their rich
// twins differ only in the control type and in how the font size is read and written.
#include <memory>
#include <string>

#include "kits/reactive/GenericBindings.h"
#include "kits/reactive/TextConverters.h"
#include "kits/reactive/bindings/AdaptorSupport.h"
#include "platform/core/Color.h"

namespace ReactiveExtras::Bindings::Detail {

// A control's read and write closures for one quantity. Callers fill it by position, so get has to
// stay before set.
template <class T>
struct Accessors {
    Getter<T> get;
    Setter<T> set;
};

template <class C, class T>
Platform::Rx::DisposablePtr PropertyForm(C* input, Accessors<T> a, PropertyPtr<T> property, BindingTypes type,
                                         Filters::FilterList<T> filters) {
    return Tie(GenericBindings::Bind<T>(std::move(a.get), std::move(a.set), std::move(property), type, std::move(filters)),
               input);
}

// Only a.set is handed on. The control is never read through this binding, so nothing can flow
// back to the read-only property.
template <class C, class T>
Platform::Rx::DisposablePtr SetterForm(C* input, Accessors<T> a, ReadOnlyPropertyPtr<T> property,
                                       Filters::FilterList<T> filters) {
    return Tie(GenericBindings::Bind<T>(std::move(a.set), std::move(property), std::move(filters)), input);
}

// The control's accessors precede the model's; both pairs share their types, so a swap would
// compile.
template <class C, class T>
Platform::Rx::DisposablePtr GetterForm(C* input, Accessors<T> a, Getter<T> getter, Setter<T> setter, BindingTypes type,
                                       Filters::FilterList<T> filters) {
    return Tie(GenericBindings::Bind<T>(std::move(a.get), std::move(a.set), std::move(getter), std::move(setter), type,
                                        std::move(filters)),
               input);
}

// The control side is always text and the model side is M, with the converter between them. The
// filters work on the text, not on M.
template <class C, class M>
Platform::Rx::DisposablePtr ConvertingPropertyForm(C* input, Accessors<std::string> a, PropertyPtr<M> property,
                                                   ConverterPtr<std::string, M> converter, BindingTypes type,
                                                   Filters::FilterList<std::string> filters) {
    return Tie(GenericBindings::Bind<std::string, M>(std::move(a.get), std::move(a.set), std::move(property),
                                                     std::move(converter), type, std::move(filters)),
               input);
}

template <class C, class M>
Platform::Rx::DisposablePtr ConvertingGetterForm(C* input, Accessors<std::string> a, Getter<M> getter, Setter<M> setter,
                                                 ConverterPtr<std::string, M> converter, BindingTypes type,
                                                 Filters::FilterList<std::string> filters) {
    return Tie(GenericBindings::Bind<std::string, M>(std::move(a.get), std::move(a.set), std::move(getter), std::move(setter),
                                                     std::move(converter), type, std::move(filters)),
               input);
}

// M and Converter cannot be deduced from the arguments and must be named by the caller. The return
// compiles only if a shared_ptr to Converter converts to ConverterPtr for that M.
template <class M, class Converter, class... Args>
ConverterPtr<std::string, M> NewConverter(Args&&... args) {
    return std::make_shared<Converter>(std::forward<Args>(args)...);
}

}  // namespace ReactiveExtras::Bindings::Detail
