/*
 * Binds a material's colour, main texture and shader to a model by reading and writing the
 * material's fields directly. Each function passes the shared pointer through Detail::Require,
 * captures the result in a getter and a setter, and returns what GenericBindings::Bind gives back.
 * There is no Detail::Tie step, so the accessors' hold on the material lasts as long as the
 * binding keeps them.
 */
#include "kits/reactive/bindings/MaterialExtensions.h"

#include "kits/reactive/bindings/AdaptorSupport.h"

namespace ReactiveExtras::Bindings {

using Platform::Rx::DisposablePtr;

DisposablePtr MaterialExtensions::BindColorTo(std::shared_ptr<Platform::Material> input, PropertyPtr<Platform::Color> property,
                                              BindingTypes bindingType, Filters::FilterList<Platform::Color> filters) {
    // The parameter is moved from here, so input must not be used after this line; everything
    // below goes through e.
    auto e = Detail::Require(std::move(input));
    // Captured by value: the lambda shares ownership of the material, which therefore cannot be
    // destroyed while a binding still holds this getter.
    Getter<Platform::Color> get = [e] { return e->color; };
    // The lambda's copy of e is const, but that covers the pointer and not the material, so the
    // assignment needs no mutable.
    Setter<Platform::Color> set = [e](const Platform::Color& v) { e->color = v; };
    // The handle is returned without a tie, so no object's destruction ends the binding; the
    // caller has to dispose of it.
    return GenericBindings::Bind<Platform::Color>(std::move(get), std::move(set), std::move(property), bindingType,
                                                  std::move(filters));
}

DisposablePtr MaterialExtensions::BindColorTo(std::shared_ptr<Platform::Material> input, Getter<Platform::Color> getter,
                                              Setter<Platform::Color> setter, BindingTypes bindingType,
                                              Filters::FilterList<Platform::Color> filters) {
    auto e = Detail::Require(std::move(input));
    Getter<Platform::Color> get = [e] { return e->color; };
    Setter<Platform::Color> set = [e](const Platform::Color& v) { e->color = v; };
    // The material's pair goes before the model's pair. All four are plain Color callables, so a
    // swap would compile and exchange the two sides.
    return GenericBindings::Bind<Platform::Color>(std::move(get), std::move(set), std::move(getter), std::move(setter),
                                                  bindingType, std::move(filters));
}

DisposablePtr MaterialExtensions::BindTextureTo(std::shared_ptr<Platform::Material> input,
                                                PropertyPtr<Platform::Ref<Platform::Sprite>> property, BindingTypes bindingType,
                                                Filters::FilterList<Platform::Ref<Platform::Sprite>> filters) {
    auto e = Detail::Require(std::move(input));
    // The value is a Ref to a sprite, so it is the reference that is bound. Edits made inside the
    // same sprite do not change the value this getter returns.
    Getter<Platform::Ref<Platform::Sprite>> get = [e] { return e->mainTexture; };
    // Assigns whatever reference the model supplies, with no check for an empty one here; a caller
    // that wants to keep the old texture in that case needs a filter or its own setter logic.
    Setter<Platform::Ref<Platform::Sprite>> set = [e](const Platform::Ref<Platform::Sprite>& v) { e->mainTexture = v; };
    return GenericBindings::Bind<Platform::Ref<Platform::Sprite>>(std::move(get), std::move(set), std::move(property),
                                                                  bindingType, std::move(filters));
}

DisposablePtr MaterialExtensions::BindTextureTo(std::shared_ptr<Platform::Material> input,
                                                Getter<Platform::Ref<Platform::Sprite>> getter,
                                                Setter<Platform::Ref<Platform::Sprite>> setter, BindingTypes bindingType,
                                                Filters::FilterList<Platform::Ref<Platform::Sprite>> filters) {
    auto e = Detail::Require(std::move(input));
    Getter<Platform::Ref<Platform::Sprite>> get = [e] { return e->mainTexture; };
    Setter<Platform::Ref<Platform::Sprite>> set = [e](const Platform::Ref<Platform::Sprite>& v) { e->mainTexture = v; };
    // The template argument is the Ref type itself, so the model's getter, setter and filters must
    // all use Ref<Sprite> and not a raw sprite pointer.
    return GenericBindings::Bind<Platform::Ref<Platform::Sprite>>(std::move(get), std::move(set), std::move(getter),
                                                                  std::move(setter), bindingType, std::move(filters));
}

DisposablePtr MaterialExtensions::BindShaderTo(std::shared_ptr<Platform::Material> input,
                                               PropertyPtr<std::shared_ptr<Platform::Shader>> property, BindingTypes bindingType,
                                               Filters::FilterList<std::shared_ptr<Platform::Shader>> filters) {
    auto e = Detail::Require(std::move(input));
    // Returns a copy of the shared pointer, so whoever receives it also keeps the shader alive.
    Getter<std::shared_ptr<Platform::Shader>> get = [e] { return e->shader; };
    // Replacing the field releases the material's share in the previous shader, which is destroyed
    // if no one else holds it. A null pointer from the model is stored as it is.
    Setter<std::shared_ptr<Platform::Shader>> set = [e](const std::shared_ptr<Platform::Shader>& v) { e->shader = v; };
    return GenericBindings::Bind<std::shared_ptr<Platform::Shader>>(std::move(get), std::move(set), std::move(property),
                                                                    bindingType, std::move(filters));
}

DisposablePtr MaterialExtensions::BindShaderTo(std::shared_ptr<Platform::Material> input,
                                               Getter<std::shared_ptr<Platform::Shader>> getter,
                                               Setter<std::shared_ptr<Platform::Shader>> setter, BindingTypes bindingType,
                                               Filters::FilterList<std::shared_ptr<Platform::Shader>> filters) {
    auto e = Detail::Require(std::move(input));
    Getter<std::shared_ptr<Platform::Shader>> get = [e] { return e->shader; };
    // Shader values compare by pointer under shared_ptr's own equality, so two separate shaders
    // with the same content count as different values.
    Setter<std::shared_ptr<Platform::Shader>> set = [e](const std::shared_ptr<Platform::Shader>& v) { e->shader = v; };
    return GenericBindings::Bind<std::shared_ptr<Platform::Shader>>(std::move(get), std::move(set), std::move(getter),
                                                                    std::move(setter), bindingType, std::move(filters));
}

}  // namespace ReactiveExtras::Bindings
