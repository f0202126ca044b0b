/*
 * Starts routines, ties them to their owners and cleans up when they end. Each start path releases
 * the frame from its Routine, registers its state through Adopt, then resumes it up to the first
 * wait. A routine that runs to its end passes through FinalAwaiter, which unregisters the state
 * and destroys the frame.
 */
#include "platform/core/Routine.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Platform {

void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    // This local reference keeps the state alive after h.destroy() frees the promise; nothing may
    // touch h or the awaiter after that.
    auto st = h.promise().state;
    st->done = true;
    st->handle = nullptr;
    if (st->scheduler) st->scheduler->Unregister(st.get());
    h.destroy();
    st->FinishOnce();
}

// Nothing is rethrown, so a failed routine still reaches final suspension and its parent receives
// no error.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const OperationCanceledError&) {
        // A cancelled wait ends the routine quietly.
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine failed: ") + e.what());
    } catch (...) {
        Log::Error("A routine failed.");
    }
}

Routine::promise_type::~promise_type() = default;

namespace {
std::shared_ptr<CoroutineState> Adopt(std::coroutine_handle<Routine::promise_type> h, const CoroutineState* like,
                                      Object* owner) {
    auto s = h.promise().state;
    // A child copies its parent's binding, including whether deactivation stops it.
    if (like) {
        s->owner = like->owner;
        s->ownerBound = like->ownerBound;
        s->stopOnDeactivate = like->stopOnDeactivate;
    } else if (owner) {
        h.promise().BindOwner(*owner, true);
    }
    s->suspended = true;  // parked at its initial suspension
    Engine::Require().GetScheduler().Register(s);
    return s;
}
}  // namespace

RoutineHandle StartRoutineOn(Object& owner, Routine routine) {
    auto h = routine.Release();
    // An empty or already released Routine gives an empty handle, which reports not running.
    if (!h) return {};
    auto s = Adopt(h, nullptr, &owner);
    Engine::Require().GetScheduler().Resume(s);
    return RoutineHandle(s);
}

RoutineHandle StartDetachedRoutine(Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    auto s = Adopt(h, nullptr, nullptr);
    Engine::Require().GetScheduler().Resume(s);
    return RoutineHandle(s);
}

void StopDetachedRoutine(const RoutineHandle& handle) {
    auto s = handle.State().lock();
    if (!s || s->done || s->stopped) return;
    if (Engine* e = Engine::Current()) e->GetScheduler().Stop(s);
}

bool Routine::ChildAwaiter::SuspendForChild(const std::shared_ptr<CoroutineState>& parent) {
    auto s = Adopt(child, parent.get(), nullptr);
    // A child that finishes inside Resume destroys its own frame, which would leave this handle
    // dangling.
    child = nullptr;
    Scheduler& sched = Engine::Require().GetScheduler();
    sched.Resume(s);
    if (s->done) return false;  // finished without waiting: carry on at once
    parent->suspended = true;
    // Added only once the child is known to be waiting; the weak reference keeps it from
    // prolonging the parent's life.
    s->onDone.push_back([w = std::weak_ptr<CoroutineState>(parent), &sched] { sched.Wake(w); });
    return true;
}

}  // namespace Platform
