#pragma once
// What the element adaptors share: the element must be present, and a binding is tied to
// the element's scene object so that destroying it ends the binding.
#include <memory>

#include "platform/core/Errors.h"
#include "platform/streams/Lifetime.h"

namespace ReactiveExtras::Bindings::Detail {

template <class T>
T* Require(T* input) {
    if (input == nullptr) throw Platform::ArgumentNullError("input");
    return input;
}

template <class T>
std::shared_ptr<T> Require(std::shared_ptr<T> input) {
    if (!input) throw Platform::ArgumentNullError("input");
    return input;
}

inline Platform::Rx::DisposablePtr Tie(Platform::Rx::DisposablePtr binding, Platform::Component* component) {
    return Platform::Rx::AddTo(std::move(binding), component);
}

inline Platform::Rx::DisposablePtr Tie(Platform::Rx::DisposablePtr binding, Platform::SceneObject* object) {
    return Platform::Rx::AddTo(std::move(binding), object);
}

}  // namespace ReactiveExtras::Bindings::Detail
