#pragma once
// One animation playing on one track of an animation state.
#include <string>

#include "platform/animation/SkeletonData.h"
#include "platform/core/Delegate.h"

namespace Platform {

class TrackEntry {
public:
    TrackEntry(int track, SkeletonAnimationInfo animation, bool loop)
        : track_(track), animation_(std::move(animation)), loop_(loop) {}
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    int TrackIndex() const { return track_; }
    // A copy of the authored animation, so the entry never outlives what it refers to.
    const SkeletonAnimationInfo& Animation() const { return animation_; }
    const std::string& AnimationName() const { return animation_.name; }
    float AnimationEnd() const { return animation_.duration; }

    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Multiplies the state's own speed for this entry.
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    // Seconds this entry has played (scaled), from 0 when it started.
    double TrackTime() const { return trackTime_; }
    // Where it stands in the animation: within the current loop, or held at the end.
    double AnimationTime() const { return cycleTime_; }
    // Loops completed (0 or 1 for an entry played once).
    int CompletedLoops() const { return loops_; }
    // Played once and reached its end (it stays on its track, held at the last pose).
    bool IsComplete() const { return !loop_ && loops_ > 0; }

    // Raised for this entry only, after the state's own events of the same name.
    Event<TrackEntry&> Complete;
    Event<TrackEntry&, const SkeletonEvent&> EventFired;

private:
    friend class AnimationState;
    int track_;
    SkeletonAnimationInfo animation_;
    bool loop_;
    float timeScale_ = 1.0f;
    double trackTime_ = 0.0;
    double cycleTime_ = 0.0;
    int loops_ = 0;
    bool advanced_ = false;
};

}  // namespace Platform
