/*
 * Binds a particle system's playing state and its time to a model. The functions build a getter
 * and a setter over the system, join them to the model through GenericBindings::Bind, and tie the
 * binding to the system. Playing state is the special case: it is read as a flag but written as a
 * command, while time is read and written as a plain float.
 */
#include "kits/reactive/bindings/ParticleSystemExtensions.h"

#include "kits/reactive/bindings/AdaptorSupport.h"

namespace ReactiveExtras::Bindings {

using Platform::Rx::DisposablePtr;

DisposablePtr ParticleSystemExtensions::BindPlayTo(Platform::ParticleSystem* input, PropertyPtr<bool> property,
                                                   BindingTypes bindingType, Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::ParticleSystem> e(Detail::Require(input));
    // Reports the system's actual state, not the last value written, so a system started or
    // stopped by other code shows up here too.
    Getter<bool> get = [e] { return e->IsPlaying(); };
    // Maps the flag to a call: true runs Play and false runs Stop. There is no comparison with
    // IsPlaying first, so writing true twice calls Play twice.
    Setter<bool> set = [e](const bool& v) {
        if (v)
            e->Play();
        else
            e->Stop();
    };
    return Detail::Tie(
        GenericBindings::Bind<bool>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)), input);
}

DisposablePtr ParticleSystemExtensions::BindPlayTo(Platform::ParticleSystem* input, Getter<bool> getter, Setter<bool> setter,
                                                   BindingTypes bindingType, Filters::FilterList<bool> filters) {
    Platform::Ref<Platform::ParticleSystem> e(Detail::Require(input));
    Getter<bool> get = [e] { return e->IsPlaying(); };
    // The same mapping as in the property form; a change to what false does has to be made in both
    // places to keep the two forms alike.
    Setter<bool> set = [e](const bool& v) {
        if (v)
            e->Play();
        else
            e->Stop();
    };
    return Detail::Tie(GenericBindings::Bind<bool>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                   bindingType, std::move(filters)),
                       input);
}

DisposablePtr ParticleSystemExtensions::BindTimeTo(Platform::ParticleSystem* input, PropertyPtr<float> property,
                                                   BindingTypes bindingType, Filters::FilterList<float> filters) {
    Platform::Ref<Platform::ParticleSystem> e(Detail::Require(input));
    Getter<float> get = [e] { return e->Time(); };
    // Passes the value on without a range check, so limits such as no negative time belong in the
    // filters or in the model.
    Setter<float> set = [e](const float& v) { e->SetTime(v); };
    return Detail::Tie(
        GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(property), bindingType, std::move(filters)),
        input);
}

DisposablePtr ParticleSystemExtensions::BindTimeTo(Platform::ParticleSystem* input, Getter<float> getter, Setter<float> setter,
                                                   BindingTypes bindingType, Filters::FilterList<float> filters) {
    Platform::Ref<Platform::ParticleSystem> e(Detail::Require(input));
    Getter<float> get = [e] { return e->Time(); };
    Setter<float> set = [e](const float& v) { e->SetTime(v); };
    // The system's accessors come before the model's; all are float callables, so the order is not
    // checked by the compiler.
    return Detail::Tie(GenericBindings::Bind<float>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                    bindingType, std::move(filters)),
                       input);
}

}  // namespace ReactiveExtras::Bindings
