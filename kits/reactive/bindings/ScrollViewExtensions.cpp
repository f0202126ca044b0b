/*
 * Binds scroll view settings to model values by reading and writing public fields of the
 * ScrollRect directly. Every method follows one path: Require and a Ref, a closure pair over one
 * field, GenericBindings::Bind with the model side, then Tie with the raw pointer. The
 * deceleration rate and elasticity are float and the two direction switches are bool, and the
 * filters have the matching type. The methods share no state, so several settings of one scroll
 * view can be bound by separate calls, each giving its own disposable.
 */
#include "kits/reactive/bindings/ScrollViewExtensions.h"

#include "kits/reactive/bindings/AdaptorSupport.h"

namespace ReactiveExtras::Bindings {

using Platform::Rx::DisposablePtr;

DisposablePtr ScrollViewExtensions::BindDecelerationRateTo(Platform::ScrollRect* input, PropertyPtr<float> property,
                                                           BindingTypes bindingType, Filters::FilterList<float> filters) {
    // Require is applied before any closure or binding exists, so this has to stay the first step.
    Platform::Ref<Platform::ScrollRect> e(Detail::Require(input));
    Getter<float> get = [e] { return e->decelerationRate; };
    // The write is a plain field assignment: set(0.5f) leaves exactly 0.5 in decelerationRate,
    // with no range check on the way. Limits on the value have to come from the model or the
    // filters.
    Setter<float> set = [e](const float& v) { e->decelerationRate = v; };
    return Detail::Tie(
        GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)),
        input);
}

// Here the model is a pair of callables in place of a property. The parameters getter and setter
// belong to the model, while the locals get and set belong to the control.
DisposablePtr ScrollViewExtensions::BindDecelerationRateTo(Platform::ScrollRect* input, Getter<float> getter,
                                                           Setter<float> setter, BindingTypes bindingType,
                                                           Filters::FilterList<float> filters) {
    Platform::Ref<Platform::ScrollRect> e(Detail::Require(input));
    Getter<float> get = [e] { return e->decelerationRate; };
    Setter<float> set = [e](const float& v) { e->decelerationRate = v; };
    // The argument order tells Bind which side is which: control pair first, model pair second.
    // The types are identical, so the compiler cannot catch a swap.
    return Detail::Tie(GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                    bindingType, std::move(filters)),
                       input);
}

DisposablePtr ScrollViewExtensions::BindElasticityTo(Platform::ScrollRect* input, PropertyPtr<float> property,
                                                     BindingTypes bindingType, Filters::FilterList<float> filters) {
    Platform::Ref<Platform::ScrollRect> e(Detail::Require(input));
    Getter<float> get = [e] { return e->elasticity; };
    // Read and write must name the same field. A closure pair that read elasticity and wrote
    // another float field would compile just as well.
    Setter<float> set = [e](const float& v) { e->elasticity = v; };
    return Detail::Tie(
        GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)),
        input);
}

DisposablePtr ScrollViewExtensions::BindElasticityTo(Platform::ScrollRect* input, Getter<float> getter, Setter<float> setter,
                                                     BindingTypes bindingType, Filters::FilterList<float> filters) {
    Platform::Ref<Platform::ScrollRect> e(Detail::Require(input));
    Getter<float> get = [e] { return e->elasticity; };
    Setter<float> set = [e](const float& v) { e->elasticity = v; };
    // Bind finishes before Tie runs, so Tie receives a binding that has already been built.
    return Detail::Tie(GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                    bindingType, std::move(filters)),
                       input);
}

// Only the horizontal flag is touched. A view that should follow the model in both directions also
// needs a BindVerticalTo call, with a second disposable to keep.
DisposablePtr ScrollViewExtensions::BindHorizontalTo(Platform::ScrollRect* input, PropertyPtr<bool> property,
                                                     BindingTypes bindingType, Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::ScrollRect> e(Detail::Require(input));
    Getter<bool> get = [e] { return e->horizontal; };
    Setter<bool> set = [e](const bool& v) { e->horizontal = v; };
    return Detail::Tie(
        GenericBindings::Bind<bool>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)), input);
}

DisposablePtr ScrollViewExtensions::BindHorizontalTo(Platform::ScrollRect* input, Getter<bool> getter, Setter<bool> setter,
                                                     BindingTypes bindingType, Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::ScrollRect> e(Detail::Require(input));
    // The field is read anew on each call of the closure, so a change made elsewhere is seen at
    // the next read; capturing the bool itself would freeze its value at binding time.
    Getter<bool> get = [e] { return e->horizontal; };
    Setter<bool> set = [e](const bool& v) { e->horizontal = v; };
    return Detail::Tie(GenericBindings::Bind<bool>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                   bindingType, std::move(filters)),
                       input);
}

// Independent of the horizontal binding: set(false) here clears vertical and leaves horizontal as
// it was.
DisposablePtr ScrollViewExtensions::BindVerticalTo(Platform::ScrollRect* input, PropertyPtr<bool> property,
                                                   BindingTypes bindingType, Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::ScrollRect> e(Detail::Require(input));
    Getter<bool> get = [e] { return e->vertical; };
    Setter<bool> set = [e](const bool& v) { e->vertical = v; };
    return Detail::Tie(
        GenericBindings::Bind<bool>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)), input);
}

DisposablePtr ScrollViewExtensions::BindVerticalTo(Platform::ScrollRect* input, Getter<bool> getter, Setter<bool> setter,
                                                   BindingTypes bindingType, Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::ScrollRect> e(Detail::Require(input));
    Getter<bool> get = [e] { return e->vertical; };
    Setter<bool> set = [e](const bool& v) { e->vertical = v; };
    // The moves empty the local and parameter callables, so nothing after this statement may call
    // them.
    return Detail::Tie(GenericBindings::Bind<bool>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                   bindingType, std::move(filters)),
                       input);
}

}  // namespace ReactiveExtras::Bindings
