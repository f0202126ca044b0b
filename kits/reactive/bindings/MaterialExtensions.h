/*
 * Declares static functions that start a binding between one field of a material and a model, and
 * return the handle that ends it. Materials arrive as shared pointers, so a binding can share
 * ownership of its material instead of relying on some other object to keep it alive. The second
 * argument selects the form: a reactive property, or a getter followed by a setter.
 */
#pragma once
// Binds a material's main colour, main texture and shader. Tied to nothing: a material binding
// lasts until it is disposed.
// Each operation has a property form (the model a reactive property) and a getter form
// (model getter and setter, both polled); both pass the binding type on to GenericBindings.
#include <memory>
#include <string>

#include "kits/reactive/GenericBindings.h"
#include "platform/render/Material.h"

namespace ReactiveExtras::Bindings {

// The class has no data members: what a binding needs is kept in the callables it is built from,
// so no instance has to be created or kept.
class MaterialExtensions {
public:
    // The caller should keep the returned handle, since it is the means these functions offer for
    // ending the binding.
    static Platform::Rx::DisposablePtr BindColorTo(std::shared_ptr<Platform::Material> input,
                                                   PropertyPtr<Platform::Color> property,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<Platform::Color> filters = {});
    // The callables must not capture anything that dies before the handle is disposed, because the
    // material's lifetime does not bound the binding.
    static Platform::Rx::DisposablePtr BindColorTo(std::shared_ptr<Platform::Material> input, Getter<Platform::Color> getter,
                                                   Setter<Platform::Color> setter,
                                                   BindingTypes bindingType = BindingTypes::Default,
                                                   Filters::FilterList<Platform::Color> filters = {});
    // The texture is given as a Ref to a Sprite, so a property of another texture type does not
    // fit.
    static Platform::Rx::DisposablePtr BindTextureTo(std::shared_ptr<Platform::Material> input,
                                                     PropertyPtr<Platform::Ref<Platform::Sprite>> property,
                                                     BindingTypes bindingType = BindingTypes::Default,
                                                     Filters::FilterList<Platform::Ref<Platform::Sprite>> filters = {});
    // To pass filters, the binding type must be given as well, as it stands before them in the
    // list.
    static Platform::Rx::DisposablePtr BindTextureTo(std::shared_ptr<Platform::Material> input,
                                                     Getter<Platform::Ref<Platform::Sprite>> getter,
                                                     Setter<Platform::Ref<Platform::Sprite>> setter,
                                                     BindingTypes bindingType = BindingTypes::Default,
                                                     Filters::FilterList<Platform::Ref<Platform::Sprite>> filters = {});
    // The property holds a shared pointer, so it co-owns the shader it currently carries, apart
    // from the material's own share.
    static Platform::Rx::DisposablePtr BindShaderTo(std::shared_ptr<Platform::Material> input,
                                                    PropertyPtr<std::shared_ptr<Platform::Shader>> property,
                                                    BindingTypes bindingType = BindingTypes::Default,
                                                    Filters::FilterList<std::shared_ptr<Platform::Shader>> filters = {});
    // The model's setter is a required argument, even for a binding that only goes towards the
    // material.
    static Platform::Rx::DisposablePtr BindShaderTo(std::shared_ptr<Platform::Material> input,
                                                    Getter<std::shared_ptr<Platform::Shader>> getter,
                                                    Setter<std::shared_ptr<Platform::Shader>> setter,
                                                    BindingTypes bindingType = BindingTypes::Default,
                                                    Filters::FilterList<std::shared_ptr<Platform::Shader>> filters = {});
};

}  // namespace ReactiveExtras::Bindings
