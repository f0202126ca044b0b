#pragma once
// Binds a scene object's own active flag, layer (as an index or as a mask whose numeric
// value is the index, no shift), name and tag, tied to the object; and mirrors a reactive
// collection as the object's children, one child per element made from a template.
#include <functional>
#include <memory>
#include <string>

#include "kits/reactive/GenericBindings.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/LayerMask.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/streams/ReactiveCollection.h"

namespace ReactiveExtras::Bindings {

class SceneObjectExtensions {
public:
    template <class T>
    using ChildCallback = std::function<void(const T&, Platform::SceneObject*)>;
    // Makes a child of `parent` from `templateObject` and returns it.
    using Instantiator =
        std::function<Platform::SceneObject*(Platform::SceneObject* templateObject, Platform::Transform* parent)>;

#define REACTIVE_SCENE_OBJECT_OPERATION(Name, Type)                                                                 \
    static Platform::Rx::DisposablePtr Name(Platform::SceneObject* input, PropertyPtr<Type> property,               \
                                            BindingTypes bindingType = BindingTypes::Default,                       \
                                            Filters::FilterList<Type> filters = {});                                \
    static Platform::Rx::DisposablePtr Name(Platform::SceneObject* input, Getter<Type> getter, Setter<Type> setter, \
                                            BindingTypes bindingType = BindingTypes::Default,                       \
                                            Filters::FilterList<Type> filters = {});
    REACTIVE_SCENE_OBJECT_OPERATION(BindActiveTo, bool)
    REACTIVE_SCENE_OBJECT_OPERATION(BindLayerTo, int)
    REACTIVE_SCENE_OBJECT_OPERATION(BindLayerTo, Platform::LayerMask)
    REACTIVE_SCENE_OBJECT_OPERATION(BindNameTo, std::string)
    REACTIVE_SCENE_OBJECT_OPERATION(BindTagTo, std::string)
#undef REACTIVE_SCENE_OBJECT_OPERATION

    // Child i stands for element i of `list`: the existing children are destroyed, one child
    // per element is made, and later adds, replaces and removes are mirrored as they come
    // (a replace reuses the child and calls onChildCreated again; a remove calls
    // onChildRemoving, then destroys the child). Positions count the children that are not
    // waiting to be destroyed. Tied to `input`. A failure while the first children are made
    // ends the event subscriptions and is passed on.
    template <class T>
    static Platform::Rx::DisposablePtr BindChildTemplatesTo(Platform::SceneObject* input,
                                                            const Platform::Rx::IReadOnlyReactiveCollection<T>& list,
                                                            Platform::SceneObject* templateObject,
                                                            ChildCallback<T> onChildCreated = {},
                                                            ChildCallback<T> onChildRemoving = {}) {
        Instantiator instantiate = [](Platform::SceneObject* original, Platform::Transform* parent) {
            if (original == nullptr) throw Platform::ArgumentNullError("template");
            return Platform::Instantiate(*original, parent);
        };
        return BindChildTemplatesTo<T>(input, list, templateObject, std::move(instantiate), std::move(onChildCreated),
                                       std::move(onChildRemoving));
    }

    template <class T>
    static Platform::Rx::DisposablePtr BindChildTemplatesTo(Platform::SceneObject* input,
                                                            const Platform::Rx::IReadOnlyReactiveCollection<T>& list,
                                                            Platform::SceneObject* templateObject, Instantiator instantiator,
                                                            ChildCallback<T> onChildCreated = {},
                                                            ChildCallback<T> onChildRemoving = {}) {
        if (input == nullptr) throw Platform::ArgumentNullError("input");
        if (!instantiator) throw Platform::ArgumentNullError("instantiator");
        Platform::Ref<Platform::SceneObject> parent(input);
        Platform::Ref<Platform::SceneObject> original(templateObject);
        auto make = [parent, original, instantiator](int index) {
            Platform::Transform& at = parent->GetTransform();
            Platform::SceneObject* child = instantiator(original.Get(), &at);
            if (child == nullptr) throw Platform::InvalidOperationError("the instantiator made no child");
            if (index >= 0) PlaceChild(at, child->GetTransform(), index);
            return child;
        };
        auto container = std::make_shared<Platform::Rx::CompositeDisposable>();
        container->Add(list.ObserveAdd().Subscribe([make, onChildCreated](const Platform::Rx::CollectionAddEvent<T>& e) {
            Platform::SceneObject* child = make(e.Index);
            if (onChildCreated) onChildCreated(e.Value, child);
        }));
        container->Add(
            list.ObserveReplace().Subscribe([parent, onChildCreated](const Platform::Rx::CollectionReplaceEvent<T>& e) {
                Platform::SceneObject* child = ChildAt(parent->GetTransform(), e.Index);
                if (onChildCreated) onChildCreated(e.NewValue, child);
            }));
        container->Add(list.ObserveRemove().Subscribe([parent, onChildRemoving](const Platform::Rx::CollectionRemoveEvent<T>& e) {
            Platform::SceneObject* child = ChildAt(parent->GetTransform(), e.Index);
            if (onChildRemoving) onChildRemoving(e.Value, child);
            Platform::Destroy(child);
        }));
        try {
            DeleteChildren(input->GetTransform());
            for (const T& item : list.Items()) {
                Platform::SceneObject* child = make(-1);
                if (onChildCreated) onChildCreated(item, child);
            }
        } catch (...) {
            container->Dispose();
            throw;
        }
        return Platform::Rx::AddTo(container, input);
    }

private:
    // The child at `index` among those not waiting to be destroyed; ArgumentOutOfRangeError
    // when there is none.
    static Platform::SceneObject* ChildAt(const Platform::Transform& parent, int index);
    // Moves `child` to `index` among the children not waiting to be destroyed.
    static void PlaceChild(Platform::Transform& parent, Platform::Transform& child, int index);
    static void DeleteChildren(Platform::Transform& parent);
};

}  // namespace ReactiveExtras::Bindings
