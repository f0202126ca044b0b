#pragma once
// Binds whether a particle system plays (true plays, false stops) and its playback time, tied to
// the system.
// Each operation has a property form (the model a reactive property) and a getter form
// (model getter and setter, both polled); both pass the binding type on to GenericBindings.
#include <memory>
#include <string>

#include "kits/reactive/GenericBindings.h"
#include "platform/render/ParticleSystem.h"

namespace ReactiveExtras::Bindings {

class ParticleSystemExtensions {
public:
    static Platform::Rx::DisposablePtr BindPlayTo(Platform::ParticleSystem* input, PropertyPtr<bool> property,
                                                  BindingTypes bindingType = BindingTypes::Default,
                                                  Filters::FilterList<bool> filters = {});
    static Platform::Rx::DisposablePtr BindPlayTo(Platform::ParticleSystem* input, Getter<bool> getter, Setter<bool> setter,
                                                  BindingTypes bindingType = BindingTypes::Default,
                                                  Filters::FilterList<bool> filters = {});
    static Platform::Rx::DisposablePtr BindTimeTo(Platform::ParticleSystem* input, PropertyPtr<float> property,
                                                  BindingTypes bindingType = BindingTypes::Default,
                                                  Filters::FilterList<float> filters = {});
    static Platform::Rx::DisposablePtr BindTimeTo(Platform::ParticleSystem* input, Getter<float> getter, Setter<float> setter,
                                                  BindingTypes bindingType = BindingTypes::Default,
                                                  Filters::FilterList<float> filters = {});
};

}  // namespace ReactiveExtras::Bindings
