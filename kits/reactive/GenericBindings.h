#pragma once
// Ties an element's value (side A) to a model's value (side B): every distinct model value
// reaches the element and, unless the binding is OneWay, every distinct element value
// reaches the model. The model-to-element direction is subscribed first, so a model held in
// a reactive property reaches the element inside Bind itself; a side given as a getter is
// polled once a frame on the platform's per-frame ticks, first on a later frame. The result
// is one disposable: the model-to-element subscription for a one-way binding, else a
// composite of the element-to-model subscription followed by the model-to-element one.
//
// Sides a chosen direction uses must be present (ArgumentNullError naming the parameter);
// a two-way binding over model accessors without a model setter raises
// SetterNotProvidedException before anything is subscribed.
#include <functional>
#include <memory>

#include "kits/reactive/BindingTypes.h"
#include "kits/reactive/IConverter.h"
#include "kits/reactive/IFilter.h"
#include "kits/reactive/IObservableExtensions.h"
#include "kits/reactive/SetterNotProvidedException.h"
#include "platform/core/Errors.h"
#include "platform/streams/FrameStreams.h"
#include "platform/streams/ReactiveProperty.h"

namespace ReactiveExtras::Bindings {

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(const T&)>;
template <class T>
using PropertyPtr = std::shared_ptr<Platform::Rx::ReactiveProperty<T>>;
template <class T>
using ReadOnlyPropertyPtr = std::shared_ptr<Platform::Rx::IReadOnlyReactiveProperty<T>>;
template <class T1, class T2>
using ConverterPtr = std::shared_ptr<Converters::IConverter<T1, T2>>;

class GenericBindings {
public:
    // 0: element property, model property.
    template <class T>
    static Platform::Rx::DisposablePtr Bind(PropertyPtr<T> propertyA, PropertyPtr<T> propertyB,
                                            BindingTypes bindingTypes = BindingTypes::Default,
                                            Filters::FilterList<T> filters = {}) {
        Require(propertyA, "propertyA");
        Require(propertyB, "propertyB");
        auto toElement = Changed(In(propertyB->AsObservable(), filters)).Subscribe([propertyA](const T& v) { propertyA->SetValue(v); });
        if (bindingTypes == BindingTypes::OneWay) return toElement;
        auto toModel = Changed(Out(propertyA->AsObservable(), filters)).Subscribe([propertyB](const T& v) { propertyB->SetValue(v); });
        return Both(toModel, toElement);
    }

    // 1: element property, read-only model property; one-way.
    template <class T>
    static Platform::Rx::DisposablePtr Bind(PropertyPtr<T> propertyA, ReadOnlyPropertyPtr<T> propertyB,
                                            Filters::FilterList<T> filters = {}) {
        Require(propertyA, "propertyA");
        Require(propertyB, "propertyB");
        return Changed(In(propertyB->AsObservable(), filters)).Subscribe([propertyA](const T& v) { propertyA->SetValue(v); });
    }

    // 2: element getter and setter, model property. The model is written with a fresh read
    // of the element, so filters decide only when it is written.
    template <class T>
    static Platform::Rx::DisposablePtr Bind(Getter<T> propertyAGetter, Setter<T> propertyASetter, PropertyPtr<T> propertyB,
                                            BindingTypes bindingTypes = BindingTypes::Default,
                                            Filters::FilterList<T> filters = {}) {
        Require(propertyASetter, "propertyASetter");
        Require(propertyB, "propertyB");
        if (bindingTypes != BindingTypes::OneWay) Require(propertyAGetter, "propertyAGetter");
        auto toElement = Changed(In(propertyB->AsObservable(), filters)).Subscribe([propertyASetter](const T& v) { propertyASetter(v); });
        if (bindingTypes == BindingTypes::OneWay) return toElement;
        auto toModel = Changed(Out(Poll(propertyAGetter), filters)).Subscribe([propertyAGetter, propertyB](const T&) {
            propertyB->SetValue(propertyAGetter());
        });
        return Both(toModel, toElement);
    }

    // 3: element setter, read-only model property; one-way.
    template <class T>
    static Platform::Rx::DisposablePtr Bind(Setter<T> propertyASetter, ReadOnlyPropertyPtr<T> propertyB,
                                            Filters::FilterList<T> filters = {}) {
        Require(propertyASetter, "propertyASetter");
        Require(propertyB, "propertyB");
        return Changed(In(propertyB->AsObservable(), filters)).Subscribe([propertyASetter](const T& v) { propertyASetter(v); });
    }

    // 4: element getter and setter, model getter and setter; both polled.
    template <class T>
    static Platform::Rx::DisposablePtr Bind(Getter<T> propertyAGetter, Setter<T> propertyASetter, Getter<T> propertyBGetter,
                                            Setter<T> propertyBSetter, BindingTypes bindingTypes = BindingTypes::Default,
                                            Filters::FilterList<T> filters = {}) {
        if (bindingTypes != BindingTypes::OneWay && !propertyBSetter) throw Exceptions::SetterNotProvidedException();
        Require(propertyASetter, "propertyASetter");
        Require(propertyBGetter, "propertyBGetter");
        if (bindingTypes != BindingTypes::OneWay) Require(propertyAGetter, "propertyAGetter");
        auto toElement = Changed(In(Poll(propertyBGetter), filters)).Subscribe([propertyASetter](const T& v) { propertyASetter(v); });
        if (bindingTypes == BindingTypes::OneWay) return toElement;
        auto toModel = Changed(Out(Poll(propertyAGetter), filters)).Subscribe([propertyBSetter](const T& v) { propertyBSetter(v); });
        return Both(toModel, toElement);
    }

    // 5: element property, model property, converter.
    template <class T1, class T2>
    static Platform::Rx::DisposablePtr Bind(PropertyPtr<T1> propertyA, PropertyPtr<T2> propertyB, ConverterPtr<T1, T2> converter,
                                            BindingTypes bindingTypes = BindingTypes::Default,
                                            Filters::FilterList<T1> filters = {}) {
        Require(propertyA, "propertyA");
        Require(propertyB, "propertyB");
        Require(converter, "converter");
        auto toElement = Changed(In(propertyB->AsObservable().Select([converter](const T2& v) { return ToElement(*converter, v); }), filters))
                             .Subscribe([propertyA](const T1& v) { propertyA->SetValue(v); });
        if (bindingTypes == BindingTypes::OneWay) return toElement;
        auto toModel = Changed(Out(propertyA->AsObservable(), filters)).Subscribe([propertyB, converter](const T1& v) {
            propertyB->SetValue(ToModel(*converter, v));
        });
        return Both(toModel, toElement);
    }

    // 6: element getter and setter, model property, converter; the model is written with
    // the converted fresh read of the element.
    template <class T1, class T2>
    static Platform::Rx::DisposablePtr Bind(Getter<T1> propertyAGetter, Setter<T1> propertyASetter, PropertyPtr<T2> propertyB,
                                            ConverterPtr<T1, T2> converter, BindingTypes bindingTypes = BindingTypes::Default,
                                            Filters::FilterList<T1> filters = {}) {
        Require(propertyASetter, "propertyASetter");
        Require(propertyB, "propertyB");
        Require(converter, "converter");
        if (bindingTypes != BindingTypes::OneWay) Require(propertyAGetter, "propertyAGetter");
        auto toElement = Changed(In(propertyB->AsObservable().Select([converter](const T2& v) { return ToElement(*converter, v); }), filters))
                             .Subscribe([propertyASetter](const T1& v) { propertyASetter(v); });
        if (bindingTypes == BindingTypes::OneWay) return toElement;
        auto toModel = Changed(Out(Poll(propertyAGetter), filters)).Subscribe([propertyAGetter, propertyB, converter](const T1&) {
            propertyB->SetValue(ToModel(*converter, propertyAGetter()));
        });
        return Both(toModel, toElement);
    }

    // 7: element getter and setter, model getter and setter, converter; both polled.
    template <class T1, class T2>
    static Platform::Rx::DisposablePtr Bind(Getter<T1> propertyAGetter, Setter<T1> propertyASetter, Getter<T2> propertyBGetter,
                                            Setter<T2> propertyBSetter, ConverterPtr<T1, T2> converter,
                                            BindingTypes bindingTypes = BindingTypes::Default,
                                            Filters::FilterList<T1> filters = {}) {
        if (bindingTypes != BindingTypes::OneWay && !propertyBSetter) throw Exceptions::SetterNotProvidedException();
        Require(propertyASetter, "propertyASetter");
        Require(propertyBGetter, "propertyBGetter");
        Require(converter, "converter");
        if (bindingTypes != BindingTypes::OneWay) Require(propertyAGetter, "propertyAGetter");
        Getter<T1> converted = [propertyBGetter, converter] { return ToElement(*converter, propertyBGetter()); };
        auto toElement = Changed(In(Poll(converted), filters)).Subscribe([propertyASetter](const T1& v) { propertyASetter(v); });
        if (bindingTypes == BindingTypes::OneWay) return toElement;
        auto toModel = Changed(Out(Poll(propertyAGetter), filters)).Subscribe([propertyBSetter, converter](const T1& v) {
            propertyBSetter(ToModel(*converter, v));
        });
        return Both(toModel, toElement);
    }

private:
    template <class P>
    static void Require(const P& p, const char* name) {
        if (!p) throw Platform::ArgumentNullError(name);
    }
    template <class T>
    static Platform::Rx::Observable<T> Poll(Getter<T> getter) {
        return Platform::Rx::EveryUpdate().Select([getter](const std::int64_t&) -> T { return getter(); });
    }
    template <class T>
    static Platform::Rx::Observable<T> In(Platform::Rx::Observable<T> s, const Filters::FilterList<T>& filters) {
        return Extensions::IObservableExtensions::ApplyInputFilters(std::move(s), filters);
    }
    template <class T>
    static Platform::Rx::Observable<T> Out(Platform::Rx::Observable<T> s, const Filters::FilterList<T>& filters) {
        return Extensions::IObservableExtensions::ApplyOutputFilters(std::move(s), filters);
    }
    template <class T>
    static Platform::Rx::Observable<T> Changed(Platform::Rx::Observable<T> s) {
        return s.DistinctUntilChanged();
    }
    // Called through the interface so that a class implementing both orders picks the one
    // of this binding's direction.
    template <class T1, class T2>
    static T1 ToElement(Converters::IConverter<T1, T2>& c, const T2& v) {
        return c.From(v);
    }
    template <class T1, class T2>
    static T2 ToModel(Converters::IConverter<T1, T2>& c, const T1& v) {
        return c.From(v);
    }
    static Platform::Rx::DisposablePtr Both(Platform::Rx::DisposablePtr toModel, Platform::Rx::DisposablePtr toElement) {
        auto group = std::make_shared<Platform::Rx::CompositeDisposable>();
        group->Add(std::move(toModel));
        group->Add(std::move(toElement));
        return group;
    }
};

}  // namespace ReactiveExtras::Bindings
