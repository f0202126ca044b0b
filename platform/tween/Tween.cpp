/*
 * Advances tweens and sequences through time and implements the handles that configure and control
 * them. A state keeps total, its time including the delay; Render turns that into a cycle and a
 * local time and passes them to Goto. A sequence's Goto calls Visit, which sets each child's total
 * from the timeline position and renders it in turn. Sequences must be built before they first
 * run, and a nested tween is driven only by its sequence, so its own playback controls do nothing.
 * End finishes a state once, releasing its waiters and, for a sequence, its children.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/tween/TweenEngine.h"

namespace Platform {
namespace Detail {

// Keeps a failing user callback from stopping the tween: a std::exception is logged and the caller
// carries on.
void RunGuarded(const std::function<void()>& f, const char* what) {
    if (!f) return;
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("tween ") + what + " failed: " + e.what());
    }
}

bool TweenState::TargetGone() const {
    // An expired weak pointer looks the same as one never set, so this flag tells a lost target
    // from no target.
    if (!hasTarget) return false;
    auto o = target.lock();
    return !o || o->IsDestroyed();
}

bool TweenState::Render(bool callbacks) {
    // Still within the delay: nothing begins and no step callback runs.
    if (total + kTweenTimeTolerance < delay) return false;
    // Rewind leaves started set, so Begin runs once in a state's life, even after a restart.
    if (!started) {
        started = true;
        Begin();
    }
    const double t = total - delay > 0.0 ? total - delay : 0.0;
    const double length = CycleLength();
    bool finished = false;
    std::int64_t cycle = 0;
    double local = 0.0;
    // With length 2 and 3 loops, t = 6 ends here on cycle 2 at local 2, not at the start of a
    // cycle 3. A finite tween of zero length also finishes here, on its first render.
    if (loops > 0 && t + kTweenTimeTolerance >= length * loops) {
        finished = true;
        cycle = loops - 1;
        local = length;
    } else if (length > 0.0) {
        // With length 2, t = 3.5 gives cycle 1 and local 1.5. The tolerance moves a time just
        // short of a boundary into the next cycle; local then comes out slightly negative and is
        // set to 0 below.
        cycle = static_cast<std::int64_t>(std::floor((t + kTweenTimeTolerance) / length));
        if (loops > 0 && cycle > loops - 1) cycle = loops - 1;
        local = t - static_cast<double>(cycle) * length;
        if (local < 0.0) local = 0.0;
    } else {
        local = length;  // endless and of no length: it holds its end
    }
    // Except with Restart, odd cycles run backward.
    const bool forward = loopType == LoopType::Restart || cycle % 2 == 0;
    Goto(local, forward, cycle, callbacks);
    if (callbacks) RunGuarded(onStep, "step callback");
    return finished;
}

void TweenState::CompleteNow() {
    if (ended) return;
    if (TargetGone()) {
        End(false);
        return;
    }
    total = delay + CycleLength() * (loops > 0 ? loops : 1);
    // Endless: the end of its first cycle.
    const int saved = loops;
    // Render would treat the end of an endless tween's first cycle as the start of its second.
    // With one loop it takes the finished branch and lands on the end value. The real count is
    // restored on both ways out.
    if (loops < 0) loops = 1;
    try {
        Render(true);
    } catch (const std::exception& e) {
        loops = saved;
        Log::Error(std::string("a tween failed and was stopped: ") + e.what());
        End(false);
        return;
    }
    loops = saved;
    End(true);
}

void TweenState::End(bool completed) {
    if (ended) return;
    // Set before any callback runs, so a callback that kills this tween again returns at once.
    ended = true;
    if (completed) RunGuarded(onComplete, "completion callback");
    OnEnded();
    // Moved out first, because code resumed by a result may reach this state again while the loop
    // runs.
    auto list = std::move(waiters);
    waiters.clear();
    for (auto& w : list) {
        w.token.Unregister(w.registration);
        // Waiters get a result even when the tween was killed; one already cancelled keeps its
        // cancellation.
        w.tcs.TrySetResult();
    }
}

void TweenState::Rewind() {
    // The delay is part of total, so it is waited out again.
    total = 0.0;
    completeFired = false;
    if (started) Goto(0.0, true, 0, false);
}

void SequenceState::Goto(double local, bool forward, std::int64_t cycle, bool callbacks) {
    if (cycle != lastCycle) {
        // A frame that crosses into the next cycle first finishes the one it leaves, so that
        // what stands at that cycle's end (a trailing callback, a last tween's end) still runs.
        if (callbacks && lastCycle >= 0 && cycle > lastCycle) {
            const bool wasForward = loopType == LoopType::Restart || lastCycle % 2 == 0;
            Visit(wasForward ? length : 0.0, wasForward, true);
        }
        // Lets callbacks and child completions fire again in the new cycle.
        for (auto& item : items) {
            item.fired = false;
            if (item.tween) item.tween->completeFired = false;
        }
        lastCycle = cycle;
    }
    // A backward cycle plays the timeline from its end.
    Visit(forward ? local : length - local, forward, callbacks);
    if (!callbacks) lastCycle = -1;  // a rewind: the next pass counts as a fresh cycle
}

// Items are handled in the order they were added, not by their times. Callbacks and child
// completions fire only when playing forward, once per cycle.
void SequenceState::Visit(double position, bool forward, bool callbacks) {
    for (size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        if (item.tween) {
            TweenState& child = *item.tween;
            if (child.ended) continue;
            if (child.TargetGone()) {
                // Only this child ends; the rest of the sequence goes on.
                child.End(false);
                continue;
            }
            const double childTime = position - item.at;
            // A child that has not begun is left alone before its start. One that has begun is
            // still rendered, at time 0, so backward play returns it to its starting point.
            if (childTime + kTweenTimeTolerance < 0.0 && !child.started) continue;
            const double full = child.FullLength();
            child.total = childTime < 0.0 ? 0.0 : (childTime > full ? full : childTime);
            const bool done = child.Render(callbacks);
            if (done && forward && callbacks && !child.completeFired) {
                child.completeFired = true;
                RunGuarded(child.onComplete, "completion callback");
                // The waiters stay in the list until End, where setting the result again has no
                // effect.
                for (auto& w : child.waiters) w.tcs.TrySetResult();
            }
        } else if (callbacks && forward && !item.fired && position + kTweenTimeTolerance >= item.at) {
            item.fired = true;
            RunGuarded(item.callback, "sequence callback");
        }
    }
}

// Clearing the callbacks also frees what they captured, such as tween handles that could keep
// states alive in a cycle.
void SequenceState::Release() {
    TweenState::Release();
    for (auto& item : items) {
        item.callback = nullptr;
        if (item.tween) item.tween->Release();
    }
}

void SequenceState::OnEnded() {
    for (auto& item : items)
        if (item.tween) item.tween->End(false);
}

}  // namespace Detail

namespace {

float CheckedTime(float seconds, const char* param) {
    if (!std::isfinite(seconds) || seconds < 0.0f)
        throw ArgumentOutOfRangeError(param, "A time in seconds must be finite and not negative.");
    return seconds;
}

}  // namespace

bool Tween::IsActive() const { return Live() != nullptr; }
bool Tween::IsPlaying() const { return Live() != nullptr && !state_->paused; }
bool Tween::IsPaused() const { return Live() != nullptr && state_->paused; }
bool Tween::IsNested() const { return state_ && state_->nested; }

float Tween::Duration(bool includeLoops) const {
    if (!state_) return 0.0f;
    return static_cast<float>(includeLoops ? state_->FullLength() : state_->CycleLength());
}

float Tween::Elapsed() const { return state_ ? static_cast<float>(state_->total) : 0.0f; }

Tween& Tween::SetEase(Ease ease) {
    if (auto* s = Live()) s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    CheckedTime(seconds, "seconds");
    if (auto* s = Live()) {
        // Place has already used the child's length to compute the sequence's length, which a
        // later change would make wrong. SetLoops refuses for the same reason.
        if (s->nested) throw InvalidOperationError("set a tween's delay before it is put in a sequence");
        s->delay = seconds;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (loops < -1 || loops == 0) throw ArgumentOutOfRangeError("loops", "A loop count is -1 (endless) or at least 1.");
    if (auto* s = Live()) {
        if (s->nested) throw InvalidOperationError("set a tween's loops before it is put in a sequence");
        s->loops = loops;
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (auto* s = Live()) s->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    // The target is tracked through a weak pointer, which needs an object held by a shared_ptr.
    if (target != nullptr && target->weak_from_this().expired())
        throw InvalidOperationError("a tween's target must be an object the engine owns");
    if (auto* s = Live()) {
        s->hasTarget = target != nullptr;
        s->targetId = target;
        s->target = target ? target->weak_from_this() : std::weak_ptr<Object>();
    }
    return *this;
}

Tween& Tween::OnStep(std::function<void()> callback) {
    if (auto* s = Live()) s->onStep = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* s = Live()) s->onComplete = std::move(callback);
    return *this;
}

void Tween::Pause() {
    if (auto* s = Live(); s && !s->nested) s->paused = true;
}

void Tween::Play() {
    if (auto* s = Live(); s && !s->nested) s->paused = false;
}

void Tween::Restart() {
    if (auto* s = Live(); s && !s->nested) {
        s->Rewind();
        s->paused = false;
    }
}

void Tween::Kill(bool complete) {
    auto* s = Live();
    if (s == nullptr || s->nested) return;
    auto keep = state_;  // callbacks may drop the last other reference
    if (complete)
        s->CompleteNow();
    else
        s->End(false);
}

Task<> Tween::ToTask(CancellationToken token) const {
    auto* s = Live();
    if (s == nullptr) {
        if (token.IsCancellationRequested()) {
            TaskCompletionSource<> tcs;
            tcs.TrySetCanceled();
            return tcs.GetTask();
        }
        // Nothing is left to wait for.
        return Task<>::Completed();
    }
    Detail::TweenState::Waiter w;
    w.token = token;
    auto task = w.tcs.GetTask();
    if (token.IsCancellationRequested()) {
        w.tcs.TrySetCanceled();
        Tween(state_).Kill();
        return task;
    }
    // The weak pointer keeps the registration from prolonging the tween's life. Cancelling comes
    // before Kill, since End would otherwise set a result first. For a nested tween Kill does
    // nothing, so only the wait is cancelled.
    w.registration = token.Register([tcs = w.tcs, weak = std::weak_ptr<Detail::TweenState>(state_)]() mutable {
        tcs.TrySetCanceled();
        if (auto st = weak.lock()) Tween(st).Kill();
    });
    s->waiters.push_back(std::move(w));
    return task;
}

Detail::SequenceState& Sequence::Building(const char* what) const {
    if (!state_) throw InvalidOperationError(std::string("cannot ") + what + ": the sequence handle is empty");
    if (state_->ended) throw InvalidOperationError(std::string("cannot ") + what + ": the sequence has ended");
    // Items added after the first step could lie at times already played.
    if (state_->stepped) throw InvalidOperationError(std::string("cannot ") + what + ": the sequence is already running");
    return static_cast<Detail::SequenceState&>(*state_);
}

Sequence& Sequence::Place(double at, const Tween& tween, bool join) {
    auto& seq = Building("add a tween");
    const auto& child = tween.State();
    if (!child) throw ArgumentNullError("tween");
    if (child.get() == state_.get()) throw ArgumentError("a sequence cannot contain itself", "tween");
    if (child->ended || child->nested || child->stepped)
        throw ArgumentError("only a new tween that is not in a sequence can be added", "tween");
    if (child->loops < 0) throw ArgumentError("a tween that loops endlessly cannot be part of a sequence", "tween");
    child->nested = true;
    // Play ignores nested tweens, so one added while paused could not be resumed.
    child->paused = false;
    Detail::SequenceState::Item item;
    item.at = at;
    item.tween = child;
    seq.items.push_back(std::move(item));
    // Join starts at lastAt. Appending 2 seconds and joining 3 puts both at 0 and makes the length
    // 3, so the next Append starts at 3.
    if (!join) seq.lastAt = at;
    const double end = at + child->FullLength();
    if (end > seq.length) seq.length = end;
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) { return Place(Building("append").length, tween, false); }

Sequence& Sequence::Join(const Tween& tween) { return Place(Building("join").lastAt, tween, true); }

Sequence& Sequence::Insert(float at, const Tween& tween) {
    CheckedTime(at, "at");
    Building("insert");
    return Place(at, tween, false);
}

Sequence& Sequence::AppendInterval(float seconds) {
    CheckedTime(seconds, "seconds");
    auto& seq = Building("append an interval");
    // Adds no item and leaves lastAt alone, so a following Join still lines up with the last
    // placed tween.
    seq.length += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return PlaceCallback(Building("append a callback").length, std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    CheckedTime(at, "at");
    return PlaceCallback(at, std::move(callback));
}

Sequence& Sequence::PlaceCallback(double at, std::function<void()> callback) {
    if (!callback) throw ArgumentNullError("callback");
    auto& seq = Building("add a callback");
    Detail::SequenceState::Item item;
    item.at = at;
    item.callback = std::move(callback);
    seq.items.push_back(std::move(item));
    // A callback beyond the end extends the sequence so that its time is reached. lastAt does not
    // change.
    if (at > seq.length) seq.length = at;
    return *this;
}

}  // namespace Platform
