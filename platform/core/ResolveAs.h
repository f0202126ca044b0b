#pragma once
// What a reference field may point at, seen from the object an id or path names: the object
// itself when it is a T, else its scene object's T.
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {

template <class T>
T* ResolveAs(Object* o) {
    if (o == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
        return o;
    } else if constexpr (std::is_same_v<T, SceneObject>) {
        if (auto* so = dynamic_cast<SceneObject*>(o)) return so;
        if (auto* c = dynamic_cast<Component*>(o)) return c->Owner();
        return nullptr;
    } else {
        if (auto* t = dynamic_cast<T*>(o)) return t;
        if (auto* so = dynamic_cast<SceneObject*>(o)) return so->GetComponent<T>();
        if (auto* c = dynamic_cast<Component*>(o); c && c->Owner()) return c->Owner()->GetComponent<T>();
        return nullptr;
    }
}

}  // namespace Platform
