#pragma once
// The tracks of a skeleton: each plays one animation, looped or once, and reports its named
// events and its completions. Tracks are independent; track 0 is the main one.
//
// Timing: Update(delta) moves every current entry forward by delta × the entry's time scale.
// An event at time t fires in the update that carries the entry's time from before t to t or
// past it (an event at 0 fires in the entry's first update, and again as each loop begins).
// A looping entry completes each time a loop ends; an entry played once completes when it
// reaches its end and then stays, held at its last pose, until it is replaced or cleared.
// Within one update: events in time order, then the completion, then the next loop's events.
// An update that spans more than kMaxLoopsPerUpdate loops reports only the first ones.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/PlayHistory.h"
#include "platform/animation/TrackEntry.h"
#include "platform/core/Delegate.h"
#include "platform/core/Object.h"

namespace Platform {

class Skeleton;
class SkeletonData;

class AnimationState {
public:
    static constexpr int kMaxTracks = 16;
    static constexpr int kMaxLoopsPerUpdate = 64;

    AnimationState() = default;
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void SetData(SkeletonData* data) { data_ = data; }
    SkeletonData* Data() const { return data_.Get(); }
    void SetHistory(PlayHistory* history) { history_ = history; }

    // Starts `name` on `track` from its beginning, replacing what played there. An unknown
    // name (or no data) logs a warning, leaves the track as it was and returns null. A track
    // outside 0..kMaxTracks-1 raises ArgumentOutOfRangeError("trackIndex").
    // The entry stays valid while it is current and until the end of the update after it
    // was replaced or cleared.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    void Update(float delta);
    // Poses `skeleton` from every track's entry in track order (each animation's effect at its
    // entry's time), a later track's effect over what an earlier one moves alike.
    void Apply(Skeleton& skeleton) const;

    Event<TrackEntry&> Complete;
    Event<TrackEntry&, const SkeletonEvent&> EventFired;

private:
    void CheckTrack(int track) const;
    void Advance(const std::shared_ptr<TrackEntry>& entry, double delta);
    bool IsCurrent(const TrackEntry& entry) const;
    void Record(PlayRecord::Kind kind, const TrackEntry& entry, const std::string& event = {});

    Ref<SkeletonData> data_;
    PlayHistory* history_ = nullptr;  // the owning component's, which outlives this state
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    // Replaced entries, kept until the next update so handlers still holding them stay safe.
    std::vector<std::shared_ptr<TrackEntry>> retired_;
};

}  // namespace Platform
