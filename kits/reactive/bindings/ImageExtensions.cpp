/*
 * Feeds an image's fill amount from a float property, a float getter or a double property. Each
 * overload first turns the image into a get/set pair, then gives that pair and the model side to
 * GenericBindings::Bind with a fixed one-way type, and finally hands the resulting binding to
 * Detail::Tie together with the image.
 */
#include "kits/reactive/bindings/ImageExtensions.h"

#include "kits/reactive/DoubleToFloatConverter.h"
#include "kits/reactive/bindings/AdaptorSupport.h"

namespace ReactiveExtras::Bindings {

using Platform::Rx::DisposablePtr;

namespace {

struct Accessors {
    Getter<float> get;
    Setter<float> set;
};

Accessors FillAmount(Platform::Image* input) {
    Platform::Ref<Platform::Image> e(Detail::Require(input));
    // Both lambdas hold their own copy of the Ref, so they outlast this call. Inside them
    // e->FillAmount() is the image's member, not this helper.
    return {[e] { return e->FillAmount(); }, [e](const float& v) { e->SetFillAmount(v); }};
}

}  // namespace

DisposablePtr ImageExtensions::BindFillAmountTo(Platform::Image* input, PropertyPtr<float> property,
                                                Filters::FilterList<float> filters) {
    auto a = FillAmount(input);
    return Detail::Tie(GenericBindings::Bind<float>(a.get, a.set, std::move(property), BindingTypes::OneWay, std::move(filters)),
                       input);
}

DisposablePtr ImageExtensions::BindFillAmountTo(Platform::Image* input, Getter<float> getter,
                                                Filters::FilterList<float> filters) {
    auto a = FillAmount(input);
    // The model setter is null because a one-way binding has no value to write back to the model.
    return Detail::Tie(
        GenericBindings::Bind<float>(a.get, a.set, std::move(getter), nullptr, BindingTypes::OneWay, std::move(filters)), input);
}

DisposablePtr ImageExtensions::BindFillAmountTo(Platform::Image* input, PropertyPtr<double> property,
                                                Filters::FilterList<float> filters) {
    auto a = FillAmount(input);
    ConverterPtr<float, double> converter = std::make_shared<Converters::DoubleToFloatConverter>();
    // The filters are typed on float, so they work on the image's side of the conversion, not on
    // the property's double.
    return Detail::Tie(GenericBindings::Bind<float, double>(a.get, a.set, std::move(property), converter, BindingTypes::OneWay,
                                                            std::move(filters)),
                       input);
}

}  // namespace ReactiveExtras::Bindings
