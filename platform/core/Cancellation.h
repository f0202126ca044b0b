#pragma once
// Cancellation handles with tokens: the source cancels, the token is what work watches.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Errors.h"

namespace Platform {

namespace Detail {
struct CancellationState {
    bool cancelled = false;
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
};
}  // namespace Detail

class CancellationToken {
public:
    CancellationToken() = default;  // a token that is never cancelled
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    bool CanBeCanceled() const { return state_ != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledError();
    }
    // Runs `callback` when the token is cancelled (at once if it already is).
    // Returns an id for Unregister; 0 when the token can never be cancelled.
    std::uint64_t Register(std::function<void()> callback) const {
        if (!state_) return 0;
        if (state_->cancelled) {
            callback();
            return 0;
        }
        std::uint64_t id = state_->nextId++;
        state_->callbacks.emplace_back(id, std::move(callback));
        return id;
    }
    void Unregister(std::uint64_t id) const {
        if (!state_ || id == 0) return;
        auto& cbs = state_->callbacks;
        for (auto it = cbs.begin(); it != cbs.end(); ++it)
            if (it->first == id) {
                cbs.erase(it);
                return;
            }
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> s) : state_(std::move(s)) {}
    std::shared_ptr<Detail::CancellationState> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<Detail::CancellationState>()) {}
    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_->cancelled; }
    // Idempotent; callbacks run once, in registration order.
    void Cancel() {
        if (state_->cancelled) return;
        state_->cancelled = true;
        auto callbacks = std::move(state_->callbacks);
        state_->callbacks.clear();
        for (auto& [id, cb] : callbacks) cb();
    }

private:
    std::shared_ptr<Detail::CancellationState> state_;
};

}  // namespace Platform
