#pragma once
// Raising a callback list that may be absent. Failures are not caught: a callback that
// throws stops the ones after it, and the error reaches the caller.
#include <functional>
#include <vector>

#include "platform/core/Delegate.h"

namespace Velmo::Common {

class SafeEvent {
public:
    static void SafeRaise(const Platform::Event<>* onEvent) {
        if (onEvent != nullptr && !onEvent->Empty()) onEvent->Invoke();
    }
    template <class T>
    static void SafeRaise(const Platform::Event<T>* onEvent, const T& val) {
        if (onEvent != nullptr && !onEvent->Empty()) onEvent->Invoke(val);
    }
    // A plain list: counted once before the first call; empty entries are skipped.
    static void SafeRaise(const std::vector<std::function<void()>>* onEvent) {
        if (onEvent == nullptr) return;
        const std::size_t n = onEvent->size();
        for (std::size_t i = 0; i < n; ++i)
            if ((*onEvent)[i]) (*onEvent)[i]();
    }
    template <class T>
    static void SafeRaise(const std::vector<std::function<void(T)>>* onEvent, const T& val) {
        if (onEvent == nullptr) return;
        const std::size_t n = onEvent->size();
        for (std::size_t i = 0; i < n; ++i)
            if ((*onEvent)[i]) (*onEvent)[i](val);
    }
};

}  // namespace Velmo::Common
