/*
 * Implements the bindings of a scene object's own values and the child handling behind the
 * collection mirroring in the header. For each value a macro produces a property and a getter
 * overload, which build an accessor pair and pass it through a local form to GenericBindings, tied
 * to the object. For BindChildTemplatesTo, DeleteChildren clears the parent, PlaceChild puts a new
 * child at its element's index and ChildAt finds the child for a replace or remove.
 */
#include "kits/reactive/bindings/SceneObjectExtensions.h"

#include "kits/reactive/bindings/AdaptorSupport.h"
#include "kits/reactive/bindings/TransformExtensions.h"

namespace ReactiveExtras::Bindings {

using Platform::LayerMask;
using Platform::SceneObject;
using Platform::Rx::DisposablePtr;

namespace {

// Filled by position in the makers below, so get must stay ahead of set.
template <class T>
struct Accessors {
    Getter<T> get;
    Setter<T> set;
};

template <class T>
DisposablePtr PropertyForm(SceneObject* input, Accessors<T> a, PropertyPtr<T> property, BindingTypes bindingType,
                           Filters::FilterList<T> filters) {
    return Detail::Tie(
        GenericBindings::Bind<T>(std::move(a.get), std::move(a.set), std::move(property), bindingType, std::move(filters)),
        input);
}

template <class T>
DisposablePtr GetterForm(SceneObject* input, Accessors<T> a, Getter<T> getter, Setter<T> setter, BindingTypes bindingType,
                         Filters::FilterList<T> filters) {
    return Detail::Tie(GenericBindings::Bind<T>(std::move(a.get), std::move(a.set), std::move(getter), std::move(setter),
                                                bindingType, std::move(filters)),
                       input);
}

Accessors<bool> Active(SceneObject* input) {
    Platform::Ref<SceneObject> e(Detail::Require(input));
    return {[e] { return e->IsActiveSelf(); }, [e](const bool& v) { e->SetActive(v); }};
}

Accessors<int> Layer(SceneObject* input) {
    Platform::Ref<SceneObject> e(Detail::Require(input));
    return {[e] { return e->Layer(); }, [e](const int& v) { e->SetLayer(v); }};
}

// By numeric value, with no shift: layer 5 reads as the mask value 5.
Accessors<LayerMask> LayerAsMask(SceneObject* input) {
    Platform::Ref<SceneObject> e(Detail::Require(input));
    // The write uses the number unshifted too: a mask value of 5 sets layer 5, while a shifted
    // mask, 1 << 5, would ask for layer 32.
    return {[e] { return LayerMask(e->Layer()); }, [e](const LayerMask& v) { e->SetLayer(v.value); }};
}

Accessors<std::string> NameOf(SceneObject* input) {
    Platform::Ref<SceneObject> e(Detail::Require(input));
    return {[e] { return e->Name(); }, [e](const std::string& v) { e->SetName(v); }};
}

Accessors<std::string> TagOf(SceneObject* input) {
    Platform::Ref<SceneObject> e(Detail::Require(input));
    return {[e] { return e->Tag(); }, [e](const std::string& v) { e->SetTag(v); }};
}

}  // namespace

// Make names the accessor maker and runs once per binding call. BindLayerTo is expanded twice, and
// the model's type picks the overload.
#define REACTIVE_SCENE_OBJECT_OPERATION(Name, Type, Make)                                                                   \
    DisposablePtr SceneObjectExtensions::Name(SceneObject* input, PropertyPtr<Type> property, BindingTypes bindingType,     \
                                              Filters::FilterList<Type> filters) {                                          \
        return PropertyForm<Type>(input, Make(input), std::move(property), bindingType, std::move(filters));                \
    }                                                                                                                       \
    DisposablePtr SceneObjectExtensions::Name(SceneObject* input, Getter<Type> getter, Setter<Type> setter,                 \
                                              BindingTypes bindingType, Filters::FilterList<Type> filters) {                \
        return GetterForm<Type>(input, Make(input), std::move(getter), std::move(setter), bindingType, std::move(filters)); \
    }
REACTIVE_SCENE_OBJECT_OPERATION(BindActiveTo, bool, Active)
REACTIVE_SCENE_OBJECT_OPERATION(BindLayerTo, int, Layer)
REACTIVE_SCENE_OBJECT_OPERATION(BindLayerTo, LayerMask, LayerAsMask)
REACTIVE_SCENE_OBJECT_OPERATION(BindNameTo, std::string, NameOf)
REACTIVE_SCENE_OBJECT_OPERATION(BindTagTo, std::string, TagOf)
#undef REACTIVE_SCENE_OBJECT_OPERATION

SceneObject* SceneObjectExtensions::ChildAt(const Platform::Transform& parent, int index) {
    // Counts live children only. With A, a pending B and C, index 1 skips B and returns C; a
    // negative index matches nothing and throws.
    int position = 0;
    for (int i = 0; i < parent.ChildCount(); ++i) {
        SceneObject& child = parent.GetChild(i)->GetSceneObject();
        if (child.IsDestroyPending()) continue;
        if (position++ == index) return &child;
    }
    throw Platform::ArgumentOutOfRangeError("index", "Index was out of range.");
}

void SceneObjectExtensions::PlaceChild(Platform::Transform& parent, Platform::Transform& child, int index) {
    int position = 0;
    for (int i = 0; i < parent.ChildCount(); ++i) {
        Platform::Transform* sibling = parent.GetChild(i);
        // The child itself is left out of the count, so index means its place among the others.
        if (sibling == &child || sibling->GetSceneObject().IsDestroyPending()) continue;
        if (position++ == index) {
            const int at = sibling->GetSiblingIndex();
            // Taking the child out from before the sibling shifts that sibling down by one. Moving
            // N to 1 in N, A, B finds B at 2 and sets 1, giving A, N, B; in A, B, N it finds B at
            // 1 and sets 1.
            child.SetSiblingIndex(child.GetSiblingIndex() < at ? at - 1 : at);
            return;
        }
    }
    // An index equal to the count of other live children is an append and goes last; a larger one
    // throws with nothing moved.
    if (position < index) throw Platform::ArgumentOutOfRangeError("index", "Index was out of range.");
    child.SetAsLastSibling();
}

void SceneObjectExtensions::DeleteChildren(Platform::Transform& parent) { TransformExtensions::DeleteAllChildren(&parent); }

}  // namespace ReactiveExtras::Bindings
