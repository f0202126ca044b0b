/*
 * Drives coroutine frames from three phase calls: one for frame, time and condition waits, one for
 * the end of the frame and one for physics steps. The list of registered frames shares ownership
 * of their states, while the wait lists hold weak references, so an entry whose state is gone is
 * skipped. Resume checks the owner before it continues a frame. Stopping a frame destroys it and
 * then runs its completion callbacks, whereas DestroyAll leaves those callbacks out.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Task.h"

namespace Platform {

void CoroutineState::FinishOnce() {
    // The list is moved out before the calls, so a second call finds nothing and a callback may
    // add to onDone without upsetting the loop.
    auto callbacks = std::move(onDone);
    onDone.clear();
    for (auto& f : callbacks) f();
}

namespace Detail {
Scheduler& CurrentScheduler() { return Engine::Require().GetScheduler(); }
double CurrentTime(bool unscaled) {
    Engine& e = Engine::Require();
    return unscaled ? e.UnscaledElapsed() : e.Elapsed();
}

void EnlistFrame(const std::shared_ptr<CoroutineState>& state) {
    // With no current engine the state keeps a null scheduler, and a finished task then resumes
    // the waiting handle directly.
    if (Engine* e = Engine::Current()) e->GetScheduler().Register(state);
}

TaskStateBase::~TaskStateBase() {
    if (status == TaskStatus::Faulted && !observed && error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(std::string("A task failed and nothing awaited it: ") + e.what());
        } catch (...) {
            Log::Error("A task failed and nothing awaited it.");
        }
    }
}
}  // namespace Detail

Scheduler::~Scheduler() { DestroyAll(); }

void Scheduler::Register(const std::shared_ptr<CoroutineState>& s) {
    s->scheduler = this;
    frames_.push_back(s);
}

void Scheduler::Unregister(CoroutineState* s) {
    std::erase_if(frames_, [s](const std::shared_ptr<CoroutineState>& p) { return p.get() == s; });
}

bool Scheduler::OwnerAllows(const CoroutineState& s) const {
    if (!s.ownerBound) return true;
    auto o = s.owner.lock();
    if (!o || o->IsDestroyed()) return false;
    if (s.stopOnDeactivate) {
        auto* c = dynamic_cast<Component*>(o.get());
        if (c && (c->Owner() == nullptr || !c->Owner()->IsLive())) return false;
    }
    return true;
}

void Scheduler::Wake(const std::weak_ptr<CoroutineState>& w) {
    if (shuttingDown_) return;
    if (auto s = w.lock()) Resume(s);
}

void Scheduler::Resume(const std::shared_ptr<CoroutineState>& s) {
    if (shuttingDown_ || s->done || s->stopped || !s->suspended || s->running) return;
    if (!OwnerAllows(*s)) {
        Stop(s);
        return;
    }
    // Cleared before resuming, because the body sets it again when it reaches its next wait.
    s->suspended = false;
    s->running = true;
    s->handle.resume();  // may finish and free the frame; `s` stays valid
    s->running = false;
    // A Stop made while the body ran only set the flag; the frame can be destroyed now that it is
    // suspended.
    if (s->stopped && !s->done) DestroyFrame(s);
}

void Scheduler::DestroyFrame(const std::shared_ptr<CoroutineState>& s) {
    if (s->done) return;
    // Set before the frame is destroyed, because that runs destructors that may come back here.
    s->done = true;
    auto keep = s;
    Unregister(s.get());
    auto h = s->handle;
    s->handle = nullptr;
    if (h) h.destroy();
    keep->FinishOnce();
}

void Scheduler::Stop(const std::shared_ptr<CoroutineState>& s) {
    if (s->done || s->stopped) return;
    s->stopped = true;
    if (!s->running) DestroyFrame(s);
}

void Scheduler::StopOwnedBy(const Object* owner) {
    // Collected first, since Stop erases from frames_ and would break the loop over it.
    std::vector<std::shared_ptr<CoroutineState>> hit;
    for (auto& f : frames_)
        if (f->ownerBound && f->owner.lock().get() == owner) hit.push_back(f);
    for (auto& f : hit) Stop(f);
}

void Scheduler::StopDeadOwners() {
    std::vector<std::shared_ptr<CoroutineState>> hit;
    for (auto& f : frames_)
        if (f->stopOnDeactivate && !OwnerAllows(*f)) hit.push_back(f);
    for (auto& f : hit) Stop(f);
}

void Scheduler::DestroyAll() {
    // Makes Wake and Resume return at once, so tasks cancelled by dying frames cannot resume their
    // awaiters.
    shuttingDown_ = true;
    // Destroying a frame may destroy others (its locals); keep going until none is left.
    while (!frames_.empty()) {
        auto s = frames_.back();
        frames_.pop_back();
        if (s->done || s->running) continue;
        s->done = true;
        auto h = s->handle;
        s->handle = nullptr;
        if (h) h.destroy();
    }
    nextFrame_.clear();
    endOfFrame_.clear();
    physicsStep_.clear();
    timed_.clear();
    conditions_.clear();
    shuttingDown_ = false;
}

void Scheduler::WaitNextFrame(const std::shared_ptr<CoroutineState>& s) {
    // A wait made in frame 7 is held until frame 8, even if RunFrameWaits has yet to run in frame
    // 7.
    nextFrame_.push_back({s, engine_.FrameCount()});
}
void Scheduler::WaitEndOfFrame(const std::shared_ptr<CoroutineState>& s) { endOfFrame_.push_back(s); }
void Scheduler::WaitPhysicsStep(const std::shared_ptr<CoroutineState>& s) { physicsStep_.push_back(s); }
void Scheduler::WaitUntilTime(const std::shared_ptr<CoroutineState>& s, double due, bool unscaled) {
    timed_.push_back({s, due, unscaled, ++seq_});
}
void Scheduler::WaitUntil(const std::shared_ptr<CoroutineState>& s, std::function<bool()> condition) {
    conditions_.push_back({s, std::move(condition)});
}

void Scheduler::ResumeAll(std::vector<std::weak_ptr<CoroutineState>> list) {
    for (auto& w : list) Wake(w);
}

void Scheduler::RunFrameWaits() {
    const std::uint64_t frame = engine_.FrameCount();
    std::vector<std::weak_ptr<CoroutineState>> ready;
    std::erase_if(nextFrame_, [&](FrameWait& w) {
        if (w.frame >= frame) return false;
        ready.push_back(w.state);
        return true;
    });
    std::vector<TimedWait> due;
    std::erase_if(timed_, [&](TimedWait& t) {
        double now = t.unscaled ? engine_.UnscaledElapsed() : engine_.Elapsed();
        // The tolerance absorbs rounding: a wait due at 2.0 is taken when the clock reads
        // 1.9999999995.
        if (t.due > now + 1e-9) return false;
        due.push_back(t);
        return true;
    });
    // Earlier due times go first, and equal ones in the order registered: due 4.0 with seq 9
    // precedes due 5.0 with seq 3.
    std::stable_sort(due.begin(), due.end(), [](const TimedWait& a, const TimedWait& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& t : due) ready.push_back(t.state);
    ResumeAll(std::move(ready));

    // Moved out so that a resumed routine can register a new condition, which is first checked on
    // the next call.
    auto conds = std::move(conditions_);
    conditions_.clear();
    for (auto& c : conds) {
        auto s = c.state.lock();
        if (!s || s->done) continue;
        bool met = false;
        try {
            met = c.condition();
        } catch (...) {
            met = true;  // the routine sees the failure itself on its next check, if any
        }
        if (met)
            Resume(s);
        else
            conditions_.push_back(std::move(c));
    }
    std::erase_if(frames_, [](const std::shared_ptr<CoroutineState>& f) { return f->done; });
}

void Scheduler::RunEndOfFrameWaits() {
    // Taken out first: a routine that waits again lands in the emptied list and runs at the next
    // end of frame, not in this pass.
    auto list = std::move(endOfFrame_);
    endOfFrame_.clear();
    ResumeAll(std::move(list));
}

void Scheduler::RunPhysicsStepWaits() {
    auto list = std::move(physicsStep_);
    physicsStep_.clear();
    ResumeAll(std::move(list));
}

}  // namespace Platform
