#pragma once
// Main-thread tasks: awaitable results of asynchronous work (asset loads, tween completions).
//
// A continuation runs inline when the awaited work is already complete; otherwise it runs
// when the work completes, which always happens on the main thread inside the frame loop.
// Failures reach the awaiting code as exceptions. A Task coroutine that is a member function
// of a component ends silently when that component is destroyed while it waits.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Cancellation.h"
#include "platform/core/Errors.h"
#include "platform/core/Scheduler.h"

namespace Platform {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

namespace Detail {

void EnlistFrame(const std::shared_ptr<CoroutineState>& state);

class TaskStateBase {
public:
    ~TaskStateBase();
    TaskStatus status = TaskStatus::Pending;
    std::exception_ptr error;
    bool observed = false;
    std::vector<std::function<void()>> continuations;

    bool IsDone() const { return status != TaskStatus::Pending; }
    void Finish(TaskStatus s, std::exception_ptr e = nullptr) {
        if (IsDone()) return;
        status = s;
        error = std::move(e);
        auto c = std::move(continuations);
        continuations.clear();
        for (auto& f : c) f();
    }
    void ThrowIfFailed() {
        if (status == TaskStatus::Faulted) {
            observed = true;
            std::rethrow_exception(error);
        }
        if (status == TaskStatus::Canceled) throw OperationCanceledError();
        if (status == TaskStatus::Pending) throw InvalidOperationError("the task has not completed");
    }
    // Resumes the awaiting frame when the task completes, through its scheduler when it has one
    // (so a frame stopped meanwhile is never resumed).
    void ResumeWhenDone(const std::shared_ptr<CoroutineState>& awaiting, std::coroutine_handle<> h) {
        awaiting->suspended = true;
        continuations.push_back([w = std::weak_ptr<CoroutineState>(awaiting), sched = awaiting->scheduler, h] {
            if (sched) {
                sched->Wake(w);
            } else if (auto l = w.lock(); l && l->suspended) {
                l->suspended = false;
                h.resume();
            }
        });
    }
    void OnDone(std::function<void()> f) {
        if (IsDone())
            f();
        else
            continuations.push_back(std::move(f));
    }
};

template <class T>
class TaskState : public TaskStateBase {
public:
    std::optional<T> value;
};
template <>
class TaskState<void> : public TaskStateBase {};

}  // namespace Detail

template <class T = void>
class Task;

namespace Detail {

template <class T>
struct TaskPromiseCommon : PromiseBase {
    std::shared_ptr<TaskState<T>> task = std::make_shared<TaskState<T>>();

    TaskPromiseCommon() { Enlist(); }
    // A member-function coroutine of an engine object is bound to that object's life.
    template <class Self, class... Args>
        requires std::is_base_of_v<Object, std::remove_cvref_t<Self>>
    TaskPromiseCommon(Self& self, Args&...) {
        BindOwner(self, false);
        Enlist();
    }
    void Enlist() { EnlistFrame(state); }
    ~TaskPromiseCommon() {
        // Destroyed before finishing: stopped because its owner died, or at shutdown.
        if (!task->IsDone()) task->Finish(TaskStatus::Canceled);
        if (state->scheduler) state->scheduler->Unregister(state.get());
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            auto task = h.promise().task;
            auto st = h.promise().state;
            st->done = true;
            h.destroy();
            st->FinishOnce();
            (void)task;
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        try {
            throw;
        } catch (const OperationCanceledError&) {
            task->Finish(TaskStatus::Canceled);
        } catch (...) {
            task->Finish(TaskStatus::Faulted, std::current_exception());
        }
    }
};

}  // namespace Detail

namespace Detail {
template <class T, class Task>
struct TaskPromise : TaskPromiseCommon<T> {
    using TaskPromiseCommon<T>::TaskPromiseCommon;
    template <class U>
    void return_value(U&& v) {
        this->task->value.emplace(std::forward<U>(v));
        this->task->Finish(TaskStatus::Succeeded);
    }
};
template <class Task>
struct TaskPromise<void, Task> : TaskPromiseCommon<void> {
    using TaskPromiseCommon<void>::TaskPromiseCommon;
    void return_void() { this->task->Finish(TaskStatus::Succeeded); }
};
}  // namespace Detail

template <class T>
class Task {
public:
    struct promise_type : Detail::TaskPromise<T, Task> {
        using Detail::TaskPromise<T, Task>::TaskPromise;
        Task get_return_object() {
            this->state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Task(this->task);
        }
    };

    Task() = default;
    explicit Task(std::shared_ptr<Detail::TaskState<T>> s) : state_(std::move(s)) {}
    template <class U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(U v) {
        auto s = std::make_shared<Detail::TaskState<T>>();
        s->value.emplace(std::move(v));
        s->Finish(TaskStatus::Succeeded);
        return Task(s);
    }
    static Task Completed()
        requires std::is_void_v<T>
    {
        auto s = std::make_shared<Detail::TaskState<T>>();
        s->Finish(TaskStatus::Succeeded);
        return Task(s);
    }
    static Task FromException(std::exception_ptr e) {
        auto s = std::make_shared<Detail::TaskState<T>>();
        s->Finish(TaskStatus::Faulted, std::move(e));
        return Task(s);
    }

    bool IsValid() const { return state_ != nullptr; }
    TaskStatus Status() const { return state_ ? state_->status : TaskStatus::Pending; }
    bool IsCompleted() const { return state_ && state_->IsDone(); }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The result; rethrows the failure, raises OperationCanceledError when cancelled.
    template <class U = T>
        requires(!std::is_void_v<U>)
    U& Result() const {
        state_->ThrowIfFailed();
        return *state_->value;
    }
    // Rethrows the failure, raises OperationCanceledError when cancelled.
    void Wait() const { state_->ThrowIfFailed(); }
    // Runs `f` when the task completes (at once if it has).
    void OnCompleted(std::function<void()> f) const { state_->OnDone(std::move(f)); }

    struct Awaiter {
        std::shared_ptr<Detail::TaskState<T>> s;
        bool await_ready() const noexcept { return s->IsDone(); }
        template <SchedulerPromise P>
        void await_suspend(std::coroutine_handle<P> h) {
            s->ResumeWhenDone(h.promise().state, h);
        }
        T await_resume() {
            s->ThrowIfFailed();
            if constexpr (!std::is_void_v<T>) return std::move(*s->value);
        }
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

    const std::shared_ptr<Detail::TaskState<T>>& State() const { return state_; }

private:
    std::shared_ptr<Detail::TaskState<T>> state_;
};

// The producer side of a task that no coroutine computes (a load, a tween's end).
// Complete it on the main thread.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<Detail::TaskState<T>>()) {}
    Task<T> GetTask() const { return Task<T>(state_); }
    bool IsDone() const { return state_->IsDone(); }
    template <class U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U v) {
        if (state_->IsDone()) return false;
        state_->value.emplace(std::move(v));
        state_->Finish(TaskStatus::Succeeded);
        return true;
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        if (state_->IsDone()) return false;
        state_->Finish(TaskStatus::Succeeded);
        return true;
    }
    bool TrySetException(std::exception_ptr e) {
        if (state_->IsDone()) return false;
        state_->Finish(TaskStatus::Faulted, std::move(e));
        return true;
    }
    bool TrySetCanceled() {
        if (state_->IsDone()) return false;
        state_->Finish(TaskStatus::Canceled);
        return true;
    }

private:
    std::shared_ptr<Detail::TaskState<T>> state_;
};

// A task that completes like `task`, or is cancelled when `token` is cancelled first.
template <class T>
Task<T> WithCancellation(Task<T> task, CancellationToken token) {
    if (!token.CanBeCanceled() || task.IsCompleted()) return task;
    TaskCompletionSource<T> tcs;
    auto out = tcs.GetTask();
    if (token.IsCancellationRequested()) {
        tcs.TrySetCanceled();
        return out;
    }
    auto id = token.Register([tcs]() mutable { tcs.TrySetCanceled(); });
    // The continuation lives in the task's own state: it must not own that state.
    std::weak_ptr<Detail::TaskState<T>> weak = task.State();
    task.OnCompleted([tcs, weak, token, id]() mutable {
        token.Unregister(id);
        auto locked = weak.lock();
        if (!locked) return;
        auto& s = *locked;
        if (s.status == TaskStatus::Succeeded) {
            if constexpr (std::is_void_v<T>)
                tcs.TrySetResult();
            else
                tcs.TrySetResult(*s.value);
        } else if (s.status == TaskStatus::Faulted) {
            s.observed = true;
            tcs.TrySetException(s.error);
        } else {
            tcs.TrySetCanceled();
        }
    });
    return out;
}

}  // namespace Platform
