#pragma once
// Callbacks with identity, for events whose handlers are added and removed by equality of
// target and operation (a button's click listeners, a unit's death event).
//
//   Action<> a = Action<>::Bind(this, &LevelMap::LoseLevel);   // equal to any other bind of the same pair
//   Action<int> b = [](int v) { ... };                          // equal only to its own copies
//
// A bound handler whose target (an engine object) has been destroyed is skipped.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace Platform {

namespace Detail {
inline std::uint64_t NextDelegateId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace Detail

template <class... Args>
class Action {
public:
    Action() = default;
    Action(std::nullptr_t) {}  // NOLINT
    template <class F>
        requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Action>)
    Action(F f) : fn_(std::move(f)), id_(Detail::NextDelegateId()) {}  // NOLINT: lambdas convert like delegates

    template <class C, class M>
    static Action Bind(C* target, M method) {
        Action a;
        a.target_ = target;
        static_assert(sizeof(M) <= sizeof(a.method_), "member function pointer too large");
        std::memcpy(a.method_.data(), &method, sizeof(M));
        a.fn_ = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        if constexpr (std::is_base_of_v<Object, C>) {
            a.life_ = static_cast<Object*>(target)->weak_from_this();
            a.tracked_ = !a.life_.expired();
        }
        return a;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    // Whether calling it would reach a live target.
    bool IsLive() const {
        if (!fn_) return false;
        if (!tracked_) return true;
        auto o = life_.lock();
        return o && !o->IsDestroyed();
    }
    void operator()(Args... args) const {
        if (IsLive()) fn_(std::forward<Args>(args)...);
    }
    bool operator==(const Action& o) const {
        if (target_ != nullptr || o.target_ != nullptr) return target_ == o.target_ && method_ == o.method_;
        return id_ == o.id_ && id_ != 0;
    }

private:
    std::function<void(Args...)> fn_;
    const void* target_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    std::uint64_t id_ = 0;
    std::weak_ptr<Object> life_;
    bool tracked_ = false;
};

template <class... Args>
class Event {
public:
    void Add(Action<Args...> handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }
    // Removes the last handler equal to `handler`, as multicast delegates do.
    void Remove(const Action<Args...>& handler) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
            if (*it == handler) {
                handlers_.erase(std::next(it).base());
                return;
            }
    }
    void RemoveAll() { handlers_.clear(); }
    Event& operator+=(Action<Args...> h) {
        Add(std::move(h));
        return *this;
    }
    Event& operator-=(const Action<Args...>& h) {
        Remove(h);
        return *this;
    }
    // Calls the handlers present when it starts, in the order they were added.
    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        for (auto& h : snapshot) h(args...);
    }
    size_t Count() const { return handlers_.size(); }
    bool Empty() const { return handlers_.empty(); }

private:
    std::vector<Action<Args...>> handlers_;
};

}  // namespace Platform
