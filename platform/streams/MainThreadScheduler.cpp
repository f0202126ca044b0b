/*
 * Runs delayed and repeated work from the engine's main loop. A positive duration becomes an
 * engine timer on scaled time; zero or less becomes an entry in the update runner that waits for a
 * later frame. A runner entry returns true to stay and false to be dropped. Disposing cancels the
 * timer or sets a flag that the entry reads on its next run.
 */
#include "platform/streams/MainThreadScheduler.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"

namespace Platform::Rx {
namespace {

// NaN has to be refused here: it fails every comparison, so the callers' sign tests would pick a
// branch by accident.
double Seconds(Duration d, const char* name) {
    double s = d.count();
    if (std::isnan(s)) throw ArgumentOutOfRangeError(name, "A duration must be a number.");
    return s;
}

class TimerDisposable final : public IDisposable {
public:
    explicit TimerDisposable(TimerHandle h) : handle_(std::move(h)) {}
    void Dispose() override { handle_.Cancel(); }

private:
    TimerHandle handle_;
};

class FlagDisposable final : public IDisposable {
public:
    explicit FlagDisposable(std::shared_ptr<bool> cancelled) : cancelled_(std::move(cancelled)) {}
    void Dispose() override { *cancelled_ = true; }

private:
    std::shared_ptr<bool> cancelled_;
};

// A periodic tick re-arms one engine timer per period.
struct Periodic : std::enable_shared_from_this<Periodic> {
    double period = 0.0;
    std::function<void()> action;
    TimerHandle current;
    bool cancelled = false;

    void Arm(Engine& e) {
        // Held weakly, so a pending timer doesn't keep this object alive; the PeriodicDisposable
        // is its owner, and ticking lasts only while that handle exists.
        std::weak_ptr<Periodic> self = weak_from_this();
        // Counted from the present time, not the missed due time: with a period of 0.5, a tick due
        // at 10.5 but run at 10.7 puts the next at 11.2.
        current = e.GetTimers().Add(e.Elapsed() + period, [self] {
            auto p = self.lock();
            if (!p || p->cancelled) return;
            // Re-armed before the action runs, so an action that throws still ticks next time.
            p->Arm(Engine::Require());
            auto keep = p;
            p->action();
        });
    }
};

class PeriodicDisposable final : public IDisposable {
public:
    explicit PeriodicDisposable(std::shared_ptr<Periodic> p) : p_(std::move(p)) {}
    void Dispose() override {
        if (!p_) return;
        p_->cancelled = true;
        // When the action disposes its own handle, `current` is already the re-armed timer, so
        // this stops the next tick.
        p_->current.Cancel();
        p_.reset();
    }

private:
    std::shared_ptr<Periodic> p_;
};

}  // namespace

double MainThreadScheduler::Now() { return Engine::Require().Elapsed(); }

DisposablePtr MainThreadScheduler::Schedule(Duration dueTime, std::function<void()> action) {
    if (!action) throw ArgumentNullError("action");
    double s = Seconds(dueTime, "dueTime");
    Engine& e = Engine::Require();
    if (s > 0.0) return std::make_shared<TimerDisposable>(e.GetTimers().Add(e.Elapsed() + s, std::move(action)));
    auto cancelled = std::make_shared<bool>(false);
    const std::uint64_t frame = e.FrameCount();
    e.Runner(RunnerKind::Update).Add([cancelled, frame, action = std::move(action)] {
        if (*cancelled) return false;
        // Asked for in frame 100, the entry may still be reached in frame 100; it then stays and
        // runs in frame 101.
        if (Engine::Require().FrameCount() == frame) return true;
        *cancelled = true;
        action();
        return false;
    });
    return std::make_shared<FlagDisposable>(cancelled);
}

DisposablePtr MainThreadScheduler::SchedulePeriodic(Duration period, std::function<void()> action) {
    if (!action) throw ArgumentNullError("action");
    double s = Seconds(period, "period");
    if (s <= 0.0) return EveryRun(RunnerKind::Update, std::move(action));
    auto p = std::make_shared<Periodic>();
    p->period = s;
    p->action = std::move(action);
    p->Arm(Engine::Require());
    return std::make_shared<PeriodicDisposable>(p);
}

DisposablePtr MainThreadScheduler::ScheduleEndOfFrame(std::function<void()> action) {
    if (!action) throw ArgumentNullError("action");
    auto cancelled = std::make_shared<bool>(false);
    // No frame test here, unlike EveryRun, so the action can still run in the current frame.
    Engine::Require().Runner(RunnerKind::EndOfFrame).Add([cancelled, action = std::move(action)] {
        if (*cancelled) return false;
        *cancelled = true;
        action();
        return false;
    });
    return std::make_shared<FlagDisposable>(cancelled);
}

DisposablePtr MainThreadScheduler::EveryRun(RunnerKind kind, std::function<void()> action) {
    if (!action) throw ArgumentNullError("action");
    Engine& e = Engine::Require();
    auto cancelled = std::make_shared<bool>(false);
    const std::uint64_t frame = e.FrameCount();
    e.Runner(kind).Add([cancelled, frame, action = std::move(action)] {
        if (*cancelled) return false;
        if (Engine::Require().FrameCount() == frame) return true;
        action();
        // Read again after the action, so an action that disposes its own handle drops the entry
        // at once.
        return !*cancelled;
    });
    return std::make_shared<FlagDisposable>(cancelled);
}

}  // namespace Platform::Rx
