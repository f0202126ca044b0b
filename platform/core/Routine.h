#pragma once
// Routines: coroutines that run on a component's object and resume on later frames.
//
//   Routine Fade() { co_await WaitSeconds(0.5f); ... }
//   StartRoutine(Fade());
//
// A routine runs synchronously up to its first wait. It stops (its frame is destroyed)
// when its object is deactivated or destroyed, or through StopRoutine. Awaiting another
// Routine runs it as a child on the same object and continues when it ends.
#include <coroutine>
#include <exception>
#include <memory>

#include "platform/core/Scheduler.h"

namespace Platform {

class Routine {
public:
    struct promise_type : PromiseBase {
        Routine get_return_object() {
            state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type();
    };

    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a routine runs it as a child with the awaiting frame's owner.
    struct ChildAwaiter {
        std::coroutine_handle<promise_type> child;
        bool await_ready() const noexcept { return !child; }
        template <SchedulerPromise P>
        bool await_suspend(std::coroutine_handle<P> parent) {
            return SuspendForChild(parent.promise().state);
        }
        void await_resume() const noexcept {}
        bool SuspendForChild(const std::shared_ptr<CoroutineState>& parent);
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

    // Hands the frame over (to the scheduler).
    std::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// Refers to a started routine; it never keeps it running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<CoroutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->done && !s->stopped;
    }
    const std::weak_ptr<CoroutineState>& State() const { return state_; }

private:
    std::weak_ptr<CoroutineState> state_;
};

// Starts a routine bound to `owner` (what Component::StartRoutine does).
RoutineHandle StartRoutineOn(Object& owner, Routine routine);
// Starts a routine bound to no object: it runs until it ends or is stopped.
RoutineHandle StartDetachedRoutine(Routine routine);
// Stops a routine started that way; nothing happens when it has ended.
void StopDetachedRoutine(const RoutineHandle& handle);

}  // namespace Platform
