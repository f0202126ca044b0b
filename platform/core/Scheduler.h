#pragma once
// Keeps every suspended routine and task frame and resumes it at a defined point of the
// frame. A frame whose owner is gone is destroyed instead of resumed, so delayed work on a
// destroyed object never runs.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace Platform {

class Scheduler;
class Engine;

struct CoroutineState {
    std::coroutine_handle<> handle;
    Scheduler* scheduler = nullptr;
    std::weak_ptr<Object> owner;   // the component it runs on
    bool ownerBound = false;       // stop when the owner is destroyed
    bool stopOnDeactivate = false; // routines: also when the owner's object goes inactive
    bool suspended = false;
    bool running = false;
    bool stopped = false;
    bool done = false;
    // Called once when the frame finishes, normally or by being stopped.
    std::vector<std::function<void()>> onDone;
    void FinishOnce();
};

struct PromiseBase {
    std::shared_ptr<CoroutineState> state = std::make_shared<CoroutineState>();
    void BindOwner(Object& owner, bool stopOnDeactivate) {
        state->owner = owner.weak_from_this();
        state->ownerBound = !state->owner.expired();
        state->stopOnDeactivate = stopOnDeactivate && state->ownerBound;
    }
};

template <class P>
concept SchedulerPromise = std::is_base_of_v<PromiseBase, P>;

class Scheduler {
public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Register(const std::shared_ptr<CoroutineState>& s);
    void Unregister(CoroutineState* s);
    // Resumes the frame now unless it is finished, stopped or its owner is gone.
    void Wake(const std::weak_ptr<CoroutineState>& s);
    void Resume(const std::shared_ptr<CoroutineState>& s);
    // Stops a frame: destroyed now when suspended, at its next suspension when running.
    void Stop(const std::shared_ptr<CoroutineState>& s);
    void StopOwnedBy(const Object* owner);
    // Stops routines whose object is no longer live (deactivated or destroyed).
    void StopDeadOwners();
    void DestroyAll();

    // Wait registrations (the awaiting frame is given as its state).
    void WaitNextFrame(const std::shared_ptr<CoroutineState>& s);
    void WaitEndOfFrame(const std::shared_ptr<CoroutineState>& s);
    void WaitPhysicsStep(const std::shared_ptr<CoroutineState>& s);
    void WaitUntilTime(const std::shared_ptr<CoroutineState>& s, double due, bool unscaled);
    void WaitUntil(const std::shared_ptr<CoroutineState>& s, std::function<bool()> condition);

    // Frame phases.
    void RunFrameWaits();
    void RunEndOfFrameWaits();
    void RunPhysicsStepWaits();

    size_t SuspendedCount() const { return frames_.size(); }

private:
    struct TimedWait {
        std::weak_ptr<CoroutineState> state;
        double due;
        bool unscaled;
        std::uint64_t seq;
    };
    struct CondWait {
        std::weak_ptr<CoroutineState> state;
        std::function<bool()> condition;
    };
    struct FrameWait {
        std::weak_ptr<CoroutineState> state;
        std::uint64_t frame;
    };
    bool OwnerAllows(const CoroutineState& s) const;
    void DestroyFrame(const std::shared_ptr<CoroutineState>& s);
    void ResumeAll(std::vector<std::weak_ptr<CoroutineState>> list);

    Engine& engine_;
    std::vector<std::shared_ptr<CoroutineState>> frames_;
    std::vector<FrameWait> nextFrame_;
    std::vector<std::weak_ptr<CoroutineState>> endOfFrame_;
    std::vector<std::weak_ptr<CoroutineState>> physicsStep_;
    std::vector<TimedWait> timed_;
    std::vector<CondWait> conditions_;
    std::uint64_t seq_ = 0;
    bool shuttingDown_ = false;
};

// Waits, to be awaited from a Routine or a Task.
namespace Detail {
template <class Derived>
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    template <SchedulerPromise P>
    void await_suspend(std::coroutine_handle<P> h) {
        auto& s = h.promise().state;
        s->suspended = true;
        static_cast<Derived*>(this)->Register(s);
    }
    void await_resume() const noexcept {}
};
Scheduler& CurrentScheduler();
double CurrentTime(bool unscaled);
}  // namespace Detail

// Resumes on the first frame whose scaled time is at or past now + seconds.
struct WaitSeconds : Detail::WaitAwaiter<WaitSeconds> {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    void Register(const std::shared_ptr<CoroutineState>& s) {
        Detail::CurrentScheduler().WaitUntilTime(s, Detail::CurrentTime(false) + seconds, false);
    }
};
// The same on unscaled time.
struct WaitSecondsRealtime : Detail::WaitAwaiter<WaitSecondsRealtime> {
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    void Register(const std::shared_ptr<CoroutineState>& s) {
        Detail::CurrentScheduler().WaitUntilTime(s, Detail::CurrentTime(true) + seconds, true);
    }
};
// Resumes in the routine phase of the next frame.
struct NextFrame : Detail::WaitAwaiter<NextFrame> {
    void Register(const std::shared_ptr<CoroutineState>& s) { Detail::CurrentScheduler().WaitNextFrame(s); }
};
// Resumes at the end of the current frame, after rendering.
struct EndOfFrame : Detail::WaitAwaiter<EndOfFrame> {
    void Register(const std::shared_ptr<CoroutineState>& s) { Detail::CurrentScheduler().WaitEndOfFrame(s); }
};
// Resumes right after the next physics step and its events.
struct NextPhysicsStep : Detail::WaitAwaiter<NextPhysicsStep> {
    void Register(const std::shared_ptr<CoroutineState>& s) { Detail::CurrentScheduler().WaitPhysicsStep(s); }
};
// Checked every frame in the routine phase; resumes on the first frame it holds.
struct WaitUntil : Detail::WaitAwaiter<WaitUntil> {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void Register(const std::shared_ptr<CoroutineState>& s) {
        Detail::CurrentScheduler().WaitUntil(s, std::move(condition));
    }
};
struct WaitWhile : Detail::WaitAwaiter<WaitWhile> {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void Register(const std::shared_ptr<CoroutineState>& s) {
        Detail::CurrentScheduler().WaitUntil(s, [c = std::move(condition)] { return !c(); });
    }
};

}  // namespace Platform
