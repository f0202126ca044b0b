/*
 * Ties skeleton data, animation state and posed skeleton together as one component. Initialize
 * binds the data to both, puts on the first skin and starts the authored animation; Advance then
 * moves the tracks and poses the skeleton from them. The accessors first make sure that this
 * set-up matches the current data, so callers need not initialize by hand.
 */
#include "platform/animation/SkeletonAnimation.h"

#include "platform/animation/SkeletonAnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(SkeletonAnimation, "Platform.SkeletonAnimation")

void SkeletonAnimation::OnCreate() {
    state_.SetHistory(&history_);
    skeleton_.SetHistory(&history_);
    // The authored values are copied once; from then on loop_ and timeScale_ are the live ones,
    // and a later Initialize leaves them alone.
    if (!runtimeSet_) {
        loop_ = loop;
        timeScale_ = timeScale;
        runtimeSet_ = true;
    }
    Initialize(false);
}

void SkeletonAnimation::OnEnable() {
    if (Engine* e = Engine::Current()) e->GetOrAddModule<SkeletonAnimationSystem>().Register(*this);
}

// Handlers are dropped too, so none that captured other objects stays attached to the events.
void SkeletonAnimation::OnDestroy() {
    state_.ClearTracks();
    state_.Complete.RemoveAll();
    state_.EventFired.RemoveAll();
}

// Only marks the set-up as stale. The rebuild waits for the next access or Advance, so several
// changes in a row cost one.
void SkeletonAnimation::SetSkeletonData(SkeletonData* data) {
    skeletonData = data;
    valid_ = false;
}

void SkeletonAnimation::EnsureInitialized() {
    // The pointer comparison also catches data assigned straight to the skeletonData field.
    if (!valid_ || builtFor_ != skeletonData.Get()) Initialize(false);
}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (!runtimeSet_) {
        loop_ = loop;
        timeScale_ = timeScale;
        runtimeSet_ = true;
        state_.SetHistory(&history_);
        skeleton_.SetHistory(&history_);
    }
    SkeletonData* data = skeletonData.Get();
    if (!overwrite && valid_ && builtFor_ == data) return;
    // Old tracks go before the data changes, so no entry from the previous data plays on against
    // the new.
    state_.ClearTracks();
    state_.SetData(data);
    skeleton_.SetData(data);
    builtFor_ = data;
    valid_ = data != nullptr;
    skeleton_.Reset(initialSkinName);
    if (!valid_) return;
    if (!animationName.empty()) {
        state_.SetAnimation(0, animationName, loop_);
    }
    // Poses at time 0 right away, so the first drawn frame does not show the bare setup pose.
    state_.Apply(skeleton_);
}

const std::string& SkeletonAnimation::AnimationName() const {
    static const std::string none;
    if (!valid_) return none;
    TrackEntry* e = state_.GetCurrent(0);
    return e ? e->AnimationName() : none;
}

// Asking for what already plays with the same loop setting does not restart it, so calling this
// each frame is fine. If loop_ has changed since, the same name starts again from its beginning.
void SkeletonAnimation::SetAnimationName(const std::string& name) {
    EnsureInitialized();
    // Compared with what track 0 really plays, so a direct SetAnimation on the state is seen.
    if (TrackEntry* e = valid_ ? state_.GetCurrent(0) : nullptr; e != nullptr && e->AnimationName() == name && e->Loop() == loop_)
        return;
    if (name.empty()) {
        if (valid_) state_.ClearTrack(0);
        return;
    }
    SkeletonData* data = skeletonData.Get();
    // Checked here before the state is asked, which limits the warning to once per name.
    if (!valid_ || data == nullptr || data->FindAnimation(name) == nullptr) {
        if (warnedNames_.insert(name).second)
            Log::Warning("'" + (Owner() ? Owner()->Name() : Name()) + "': no animation \"" + name + "\"" +
                         (data ? " in skeleton data '" + data->Name() + "'" : std::string(" (no skeleton data)")) +
                         "; it keeps playing \"" + AnimationName() + "\"");
        return;
    }
    state_.SetAnimation(0, name, loop_);
}

AnimationState& SkeletonAnimation::State() {
    EnsureInitialized();
    return state_;
}

Skeleton& SkeletonAnimation::GetSkeleton() {
    EnsureInitialized();
    return skeleton_;
}

// timeScale_ multiplies with the entry's own scale: a delta of 0.1 at 2 here and 0.5 there moves
// the entry by 0.1. Apply comes after Update so the pose shows the new time.
void SkeletonAnimation::Advance(float delta) {
    EnsureInitialized();
    if (!valid_) return;
    state_.Update(delta * timeScale_);
    state_.Apply(skeleton_);
}

void SkeletonAnimation::Describe(TypeBuilder<SkeletonAnimation>& t) {
    t.Field("skeletonData", &SkeletonAnimation::skeletonData)
        .Field("initialSkinName", &SkeletonAnimation::initialSkinName)
        .Field("animationName", &SkeletonAnimation::animationName)
        .Field("loop", &SkeletonAnimation::loop)
        .Field("timeScale", &SkeletonAnimation::timeScale);
}

}  // namespace Platform
