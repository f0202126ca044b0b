/*
 * Declares stateless binding functions for a scroll view; callers use them through the class name
 * and keep the returned disposable as the handle to the binding. Overloads with one name are told
 * apart by what follows the control: a property, or a getter and a setter. The default arguments
 * exist only in these declarations, so changing one affects callers when they are recompiled and
 * needs no edit in the definitions.
 */
#pragma once
// Binds a scroll view's deceleration rate, elasticity and scrolling directions, tied to the scroll
// view.
// Each operation has a property form (the model a reactive property) and a getter form
// (model getter and setter, both polled); both pass the binding type on to GenericBindings.
#include <memory>
#include <string>

#include "kits/reactive/GenericBindings.h"
#include "platform/ui/ScrollRect.h"

namespace ReactiveExtras::Bindings {

// All members are static, so no instance is needed and nothing is remembered about earlier
// bindings.
class ScrollViewExtensions {
public:
    // Binding type and filters may be left out; the filter list is then empty.
    static Platform::Rx::DisposablePtr BindDecelerationRateTo(Platform::ScrollRect* input, PropertyPtr<float> property,
                                                              BindingTypes bindingType = BindingTypes::Default,
                                                              Filters::FilterList<float> filters = {});
    // The setter has no default, so a getter form call needs at least three arguments.
    static Platform::Rx::DisposablePtr BindDecelerationRateTo(Platform::ScrollRect* input, Getter<float> getter,
                                                              Setter<float> setter,
                                                              BindingTypes bindingType = BindingTypes::Default,
                                                              Filters::FilterList<float> filters = {});
    // Filters follow the type of the bound field, here float.
    static Platform::Rx::DisposablePtr BindElasticityTo(Platform::ScrollRect* input, PropertyPtr<float> property,
                                                        BindingTypes bindingType = BindingTypes::Default,
                                                        Filters::FilterList<float> filters = {});
    static Platform::Rx::DisposablePtr BindElasticityTo(Platform::ScrollRect* input, Getter<float> getter, Setter<float> setter,
                                                        BindingTypes bindingType = BindingTypes::Default,
                                                        Filters::FilterList<float> filters = {});
    // The model value is a bool that switches one direction on or off; it carries no scroll
    // position.
    static Platform::Rx::DisposablePtr BindHorizontalTo(Platform::ScrollRect* input, PropertyPtr<bool> property,
                                                        BindingTypes bindingType = BindingTypes::Default,
                                                        Filters::FilterList<bool> filters = {});
    static Platform::Rx::DisposablePtr BindHorizontalTo(Platform::ScrollRect* input, Getter<bool> getter, Setter<bool> setter,
                                                        BindingTypes bindingType = BindingTypes::Default,
                                                        Filters::FilterList<bool> filters = {});
    static Platform::Rx::DisposablePtr BindVerticalTo(Platform::ScrollRect* input, PropertyPtr<bool> property,
                                                      BindingTypes bindingType = BindingTypes::Default,
                                                      Filters::FilterList<bool> filters = {});
    // To pass filters, the caller must also write out the binding type, because it comes before
    // them.
    static Platform::Rx::DisposablePtr BindVerticalTo(Platform::ScrollRect* input, Getter<bool> getter, Setter<bool> setter,
                                                      BindingTypes bindingType = BindingTypes::Default,
                                                      Filters::FilterList<bool> filters = {});
};

}  // namespace ReactiveExtras::Bindings
