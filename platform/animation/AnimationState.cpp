/*
 * Plays one animation per numbered track, advances them all by the frame time, reports events and
 * completions, and layers the tracks into one pose. Replaced or cleared entries move to `retired_`
 * and live until the next Update, so handlers may change a track while it is being advanced. After
 * its handlers run, an entry is checked with IsCurrent and abandoned if it lost its track. Update
 * moves the time and Apply only reads it, so a pose shows new time only when Update ran first.
 */
#include "platform/animation/AnimationState.h"

#include <cmath>

#include "platform/animation/Skeleton.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"

namespace Platform {

void AnimationState::CheckTrack(int track) const {
    if (track < 0 || track >= kMaxTracks) throw ArgumentOutOfRangeError("trackIndex");
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    CheckTrack(track);
    SkeletonData* data = data_.Get();
    const SkeletonAnimationInfo* info = data ? data->FindAnimation(name) : nullptr;
    if (info == nullptr) {
        Log::Warning("Animation \"" + name + "\" not found" +
                     (data ? " in skeleton data '" + data->Name() + "'" : std::string(": the skeleton has no data")) +
                     "; the track keeps what it played");
        return nullptr;
    }
    // Grows just far enough: track 3 on an empty list leaves 0 to 2 null, which is why readers of
    // the list test for null.
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<size_t>(track) + 1);
    // Parked, not freed: this call may come from one of the old entry's own handlers, and callers
    // may still hold its raw pointer.
    if (tracks_[track]) retired_.push_back(std::move(tracks_[track]));
    tracks_[track] = std::make_shared<TrackEntry>(track, *info, loop);
    Record(PlayRecord::Kind::Start, *tracks_[track]);
    return tracks_[track].get();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[track].get();
}

void AnimationState::ClearTrack(int track) {
    CheckTrack(track);
    if (track >= static_cast<int>(tracks_.size()) || !tracks_[track]) return;
    Record(PlayRecord::Kind::Clear, *tracks_[track]);
    retired_.push_back(std::move(tracks_[track]));
    tracks_[track].reset();
}

void AnimationState::ClearTracks() {
    for (int t = 0; t < static_cast<int>(tracks_.size()); ++t) ClearTrack(t);
}

// Compares identity, not names: restarting the same animation makes a new entry, and the old one
// stops being current.
bool AnimationState::IsCurrent(const TrackEntry& entry) const {
    return entry.track_ < static_cast<int>(tracks_.size()) && tracks_[entry.track_].get() == &entry;
}

void AnimationState::Record(PlayRecord::Kind kind, const TrackEntry& entry, const std::string& event) {
    if (history_ == nullptr) return;
    PlayRecord r;
    r.kind = kind;
    r.track = entry.track_;
    r.animation = entry.animation_.name;
    r.event = event;
    r.loop = entry.loop_;
    history_->Add(std::move(r));
}

void AnimationState::Update(float delta) {
    // From here on, raw pointers to entries replaced or cleared before this update may dangle,
    // even when delta is 0.
    retired_.clear();
    // Written as a negation so that NaN is turned away too.
    if (!(delta > 0.0f)) return;
    // Entries set by handlers during this update start moving in the next one.
    std::vector<std::shared_ptr<TrackEntry>> current;
    // The copied pointers keep the loop valid if a handler resizes the track list.
    for (auto& t : tracks_)
        if (t) current.push_back(t);
    for (auto& entry : current) {
        // A handler of an earlier track may have replaced or cleared this one.
        if (!IsCurrent(*entry)) continue;
        double d = static_cast<double>(delta) * entry->timeScale_;
        // A time scale of 0 or less holds the entry still; it does not play backwards.
        if (d > 0.0 && std::isfinite(d)) Advance(entry, d);
    }
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, double delta) {
    TrackEntry& e = *entry;
    const double duration = e.animation_.duration;
    const bool first = !e.advanced_;
    e.advanced_ = true;
    e.trackTime_ += delta;
    if (e.IsComplete()) return;  // held at its end

    // Fires the events with times in (from, to], or [from, to] when the cycle begins at `from`.
    auto fireWindow = [&](double from, double to, bool inclusive) -> bool {
        for (const SkeletonEvent& ev : e.animation_.events) {
            double t = ev.time;
            // The open start stops repeats: an event at 0.5 fires in the step from 0.2 to 0.5 and
            // not again in the step from 0.5 to 0.8.
            if (t < from || t > to || (!inclusive && t == from)) continue;
            Record(PlayRecord::Kind::Event, e, ev.name);
            EventFired.Invoke(e, ev);
            e.EventFired.Invoke(e, ev);
            if (!IsCurrent(e)) return false;
        }
        return true;
    };
    auto complete = [&]() -> bool {
        // Counted before the handlers run, so they see this loop included.
        ++e.loops_;
        Record(PlayRecord::Kind::Complete, e);
        Complete.Invoke(e);
        e.Complete.Invoke(e);
        return IsCurrent(e);
    };

    double remaining = delta;
    bool inclusive = first;
    // For a loop of duration 1 at 0.8 with a delta of 0.5, the first pass fires (0.8, 1],
    // completes and carries 0.3; the second fires [0, 0.3] and stops.
    for (int cycle = 0; cycle < kMaxLoopsPerUpdate; ++cycle) {
        double from = e.cycleTime_;
        double room = duration - from;
        // Landing exactly on the end completes the cycle. A loop then goes round with 0 left and
        // fires events at time 0 at once; the next update excludes 0, so they do not repeat.
        if (remaining < room) {
            e.cycleTime_ = from + remaining;
            fireWindow(from, e.cycleTime_, inclusive);
            return;
        }
        e.cycleTime_ = duration;
        if (!fireWindow(from, duration, inclusive)) return;
        remaining -= room;
        if (!complete()) return;
        // The cycle time stays at the duration, so Apply keeps showing the end of the animation.
        if (!e.loop_) return;
        // A zero-length loop completes once per update.
        if (duration <= 0.0) return;
        e.cycleTime_ = 0.0;
        inclusive = true;
    }
    // Too many loops in one update: the time still moves on, unreported.
    if (duration > 0.0 && e.loop_) e.cycleTime_ = std::fmod(e.cycleTime_ + remaining, duration);
}

void AnimationState::Apply(Skeleton& skeleton) const {
    SkeletonPose pose;
    // Layered in ascending track order; with nothing playing, the skeleton receives a default pose
    // object.
    for (const auto& e : tracks_)
        if (e) SkeletonPose::Layer(pose, e->animation_.Effect(), e->cycleTime_, e->animation_.duration);
    skeleton.SetPose(pose);
}

}  // namespace Platform
