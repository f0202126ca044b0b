/*
 * Plays the two transition animations through one shared Play, which looks up the skeleton, starts
 * the animation on the wave's track and then deals with the caller's action. The action is either
 * hung on the new track entry or, when there is no entry, called before Play returns, so callers
 * must be ready for it to run inside Up or Down.
 */
#include "game/flow/Wave.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/SkeletonGraphic.h"

PLATFORM_REGISTER_TYPE(Wave, "Wave")

void Wave::Describe(Platform::TypeBuilder<Wave>& t) {
    t.Field("wave", &Wave::wave).Field("waveUp", &Wave::waveUp).Field("waveDown", &Wave::waveDown);
}

Platform::SkeletonAnimation* Wave::Animation() const {
    // A set graphic decides the result even if its own animation is null; the component on this
    // object is tried only without a graphic.
    if (Platform::SkeletonGraphic* g = wave.Get()) return g->Animation();
    return GetComponent<Platform::SkeletonAnimation>();
}

void Wave::Up(std::function<void()> action) { Play(waveUp, std::move(action)); }

void Wave::Down(std::function<void()> action) { Play(waveDown, std::move(action)); }

std::string Wave::Playing() const {
    Platform::SkeletonAnimation* a = Animation();
    if (a == nullptr) return {};
    Platform::TrackEntry* e = a->State().GetCurrent(kTrack);
    return e != nullptr ? e->AnimationName() : std::string();
}

void Wave::Play(const std::string& name, std::function<void()> action) {
    Platform::SkeletonAnimation* a = Animation();
    Platform::TrackEntry* entry = nullptr;
    if (a == nullptr) {
        Platform::Log::Warning("The wave on '" + GetSceneObject().Name() + "' has no skeleton; \"" + name + "\" is skipped");
    } else {
        entry = a->State().SetAnimation(kTrack, name, false);
    }
    if (entry == nullptr) {
        if (action) action();
        return;
    }
    // Hung on this one entry, so the action belongs to this playing alone.
    if (action) entry->Complete.Add([action = std::move(action)](Platform::TrackEntry&) { action(); });
}
