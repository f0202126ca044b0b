#pragma once
// Tweens: engine-owned runs that move a value from where it stands to an end value over a
// duration, stepped by the tween module (TweenEngine) in the tween phase of every frame.
//
// Timing. A tween's clock starts at 0 in the tween phase of the frame it is made in (or,
// made after that phase or between frames, of the next one); in each later frame it grows
// by that frame's scaled delta (or unscaled, SetUnscaledTime). The delay passes first; in
// the first frame at or past it the tween reads its start value from the property, and from
// then on writes start + (end - start) x ease(progress) every frame. It completes
// in the first frame whose time reaches delay + duration x loops (within a microsecond, so
// that frame sums that round just below still count) and writes exactly its end value there:
// a 1 s tween made in frame 0 at 0.25 s frames writes ease(0.25), ease(0.5), ease(0.75) and
// the end value in frames 1 to 4. Duration and end value never depend on the ease.
//
// Order. Tweens step in the order they were made, so of several tweens on one property the
// latest made wins each frame while it runs; each completes on its own time.
//
// Endings. Complete: the completion callback runs, then awaiting tasks complete. Kill: the
// tween stops where it is (or, Kill(true), jumps to its end and completes). A tween with a
// target object ends silently (no callback) in the first frame its target is found
// destroyed; awaiting tasks complete in every case. A finished tween is gone: its handle
// stays valid and reports IsActive() false, and its controls do nothing.
//
// Loops. SetLoops(n) plays n cycles (-1: endless); Restart jumps back to the start for each
// cycle, Yoyo plays every second cycle backwards.
//
// A tween put in a sequence belongs to it: the sequence steps it, and its own controls
// (pause, kill, restart) do nothing; control the sequence instead.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Cancellation.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/tween/Ease.h"

namespace Platform {

enum class LoopType { Restart, Yoyo };

namespace Detail {

// Times within this many seconds count as reached.
inline constexpr double kTweenTimeTolerance = 1e-6;

class TweenState : public std::enable_shared_from_this<TweenState> {
public:
    virtual ~TweenState() = default;

    // Settings.
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = DefaultEase;
    bool unscaled = false;
    bool hasTarget = false;
    std::weak_ptr<Object> target;
    const Object* targetId = nullptr;  // identity only, never followed
    std::function<void()> onStep;
    std::function<void()> onComplete;

    // Run-time state.
    double total = 0.0;  // seconds since the (re)start, delay included
    bool started = false;
    bool paused = false;
    bool ended = false;
    bool nested = false;
    bool stepped = false;         // has been through a frame's tween phase
    bool completeFired = false;   // nested tweens: this cycle of the parent has seen the end
    std::uint64_t createdFrame = 0;

    struct Waiter {
        TaskCompletionSource<> tcs;
        CancellationToken token;
        std::uint64_t registration = 0;
    };
    std::vector<Waiter> waiters;

    bool TargetGone() const;
    virtual double CycleLength() const { return duration; }
    double FullLength() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : delay + CycleLength() * loops;
    }
    // Puts everything where it belongs at `total`; true when that is the end.
    bool Render(bool callbacks);
    // Jumps to the end (of the first cycle when endless) and completes.
    void CompleteNow();
    // Ends the run: the completion callback when `completed`, then the awaiting tasks.
    void End(bool completed);
    void Rewind();
    // Drops the callbacks (and what they hold, which may be this tween's own handle) once
    // nothing can run them any more.
    virtual void Release() {
        onStep = nullptr;
        onComplete = nullptr;
    }
    // At shutdown: ends without completing anything (no scheduler is left to resume an
    // awaiting task), so that a handle kept past the engine finds the tween gone.
    virtual void Abandon() {
        ended = true;
        waiters.clear();
        Release();
    }

protected:
    // Reads the start values.
    virtual void Begin() {}
    // `local` is the time into the current cycle, `forward` its direction.
    virtual void Goto(double local, bool forward, std::int64_t cycle, bool callbacks) = 0;
    virtual void OnEnded() {}
};

void RunGuarded(const std::function<void()>& f, const char* what);

template <class T>
T Interpolate(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
template <>
inline int Interpolate<int>(const int& a, const int& b, float t) {
    const double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * static_cast<double>(t);
    const double lo = static_cast<double>(std::numeric_limits<int>::min());
    const double hi = static_cast<double>(std::numeric_limits<int>::max());
    return static_cast<int>(std::llround(v < lo ? lo : (v > hi ? hi : v)));
}

template <class T>
class ValueState final : public TweenState {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T start{};
    T end{};

    void Release() override {
        TweenState::Release();
        getter = nullptr;
        setter = nullptr;
    }

protected:
    void Begin() override { start = getter(); }
    void Goto(double local, bool forward, std::int64_t, bool) override {
        const double length = CycleLength();
        double p = length > 0.0 ? local / length : 1.0;
        p = p < 0.0 ? 0.0 : (p > 1.0 ? 1.0 : p);
        if (!forward) p = 1.0 - p;
        if (p >= 1.0)
            setter(end);
        else if (p <= 0.0)
            setter(start);
        else
            setter(Interpolate(start, end, Easing::Evaluate(ease, static_cast<float>(p))));
    }
};

class SequenceState final : public TweenState {
public:
    struct Item {
        double at = 0.0;
        std::shared_ptr<TweenState> tween;
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Item> items;
    double length = 0.0;
    double lastAt = 0.0;
    std::int64_t lastCycle = -1;

    double CycleLength() const override { return length; }
    void Release() override;
    void Abandon() override {
        for (auto& item : items)
            if (item.tween) item.tween->Abandon();
        TweenState::Abandon();
    }

protected:
    void Goto(double local, bool forward, std::int64_t cycle, bool callbacks) override;
    void OnEnded() override;

private:
    void Visit(double position, bool forward, bool callbacks);
};

}  // namespace Detail

// A handle to a tween. Copies refer to the same tween; a default handle refers to none.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<Detail::TweenState> state) : state_(std::move(state)) {}

    // Running or waiting: not completed, killed or ended by its target.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsPaused() const;
    // Inside a sequence.
    bool IsNested() const;
    // One cycle, or all of them with the delay (infinity when endless).
    float Duration(bool includeLoops = false) const;
    // Seconds since the start, delay included.
    float Elapsed() const;

    // Settings, for use right after the tween is made. Raise ArgumentOutOfRangeError for a
    // negative or non-finite time and a loop count below -1 or of 0, and
    // InvalidOperationError for a delay or loops set once the tween is in a sequence (its
    // place on the timeline is fixed then). A tween in a sequence runs on the sequence's clock.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUnscaledTime(bool unscaled = true);
    // The object this tween works on: Kill(target) finds it, and it ends silently once the
    // object is destroyed. Null clears it; an object the engine does not own raises
    // InvalidOperationError.
    Tween& SetTarget(Object* target);
    // Runs after every frame's values are written. Replaces an earlier one.
    Tween& OnStep(std::function<void()> callback);
    // Runs when the tween completes (not when it is killed or its target is gone).
    Tween& OnComplete(std::function<void()> callback);

    void Pause();
    void Play();
    // Back to the start, delay included, and playing.
    void Restart();
    // Stops it; with `complete` it first jumps to its end and completes.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // A task that completes when the tween completes or is killed or its target is gone.
    // Cancelling `token` first kills the tween and cancels the task. For a finished tween:
    // a completed task.
    Task<> ToTask(CancellationToken token = {}) const;
    auto operator co_await() const { return ToTask().operator co_await(); }

    const std::shared_ptr<Detail::TweenState>& State() const { return state_; }
    bool operator==(const Tween& o) const { return state_ == o.state_; }

protected:
    Detail::TweenState* Live() const { return state_ && !state_->ended ? state_.get() : nullptr; }
    std::shared_ptr<Detail::TweenState> state_;
};

// Tweens, intervals and callbacks laid out on one timeline, run as one tween. Build it in
// the frame it is made: once it has stepped, adding to it raises InvalidOperationError.
// Callbacks run when the timeline first reaches them in each forward cycle; a nested
// tween's completion callback likewise. Its ease is not used: the timeline runs linearly.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<Detail::SequenceState> state) : Tween(std::move(state)) {}

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start of the last appended or joined tween.
    Sequence& Join(const Tween& tween);
    // At `at` seconds from the start of the timeline.
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& SetUnscaledTime(bool unscaled = true) { Tween::SetUnscaledTime(unscaled); return *this; }
    Sequence& SetTarget(Object* target) { Tween::SetTarget(target); return *this; }
    Sequence& OnStep(std::function<void()> c) { Tween::OnStep(std::move(c)); return *this; }
    Sequence& OnComplete(std::function<void()> c) { Tween::OnComplete(std::move(c)); return *this; }

private:
    Detail::SequenceState& Building(const char* what) const;
    Sequence& Place(double at, const Tween& tween, bool join);
    Sequence& PlaceCallback(double at, std::function<void()> callback);
};

}  // namespace Platform
