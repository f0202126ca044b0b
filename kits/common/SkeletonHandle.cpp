/*
 * Drives one referenced skeletal animation component: each call is forwarded to it, and the only
 * state kept here is the speed that Pause saves for Resume. Derived classes hook named events
 * through RegisterEvent and its counterpart.
 */
#include "kits/common/SkeletonHandle.h"
#include "platform/core/TypeBuilder.h"

namespace Kestrelvane::Common {

PLATFORM_REGISTER_TYPE(SkeletonHandle, "Kestrelvane.Common.SkeletonHandle")

using EventAction = Platform::Action<Platform::TrackEntry&, const Platform::SkeletonEvent&>;

void SkeletonHandle::Initialized(Platform::SkeletonData* data) {
    skeleton->SetSkeletonData(data);
    skeleton->Initialize(true);
}

void SkeletonHandle::PlayAnimationWithName(const std::string& name, bool isLoop, float timeScale, bool forceInit) {
    // The loop flag first: it decides whether a changed name starts looped.
    SetLoop(isLoop);
    SetTimeScale(timeScale);
    skeleton->SetAnimationName(name);
    // Comes last so the rebuild runs with the new loop flag, speed and name already set.
    if (forceInit) skeleton->Initialize(true);
}

bool SkeletonHandle::IsPlaying(const std::string& name) const { return skeleton->AnimationName() == name; }

void SkeletonHandle::Pause() {
    _defaultTimeScale = skeleton->TimeScale();
    SetTimeScale(0.0f);
}

// After a Pause at speed 1.5 this sets 1.5 again; with no earlier Pause it sets the initial 1.0.
void SkeletonHandle::Resume() { SetTimeScale(_defaultTimeScale); }

void SkeletonHandle::SetLoop(bool isLoop) { skeleton->SetLoop(isLoop); }

void SkeletonHandle::SetTimeScale(float timeScale) { skeleton->SetTimeScale(timeScale); }

// HandleEvent is virtual, so the bound call reaches a derived class's override.
void SkeletonHandle::RegisterEvent() { skeleton->State().EventFired.Add(EventAction::Bind(this, &SkeletonHandle::HandleEvent)); }

void SkeletonHandle::UnRegisterEvent() {
    // The action is bound afresh, so removal relies on it comparing equal to the registered one:
    // keep object and method the same in both.
    skeleton->State().EventFired.Remove(EventAction::Bind(this, &SkeletonHandle::HandleEvent));
}

float SkeletonHandle::DurationAnimation(const std::string& name) const {
    const Platform::SkeletonData* data = skeleton->Data();
    if (data == nullptr) return 0.0f;
    const Platform::SkeletonAnimationInfo* animation = data->FindAnimation(name);
    return animation ? animation->duration : 0.0f;
}

void SkeletonHandle::Describe(Platform::TypeBuilder<SkeletonHandle>& t) { t.Field("skeleton", &SkeletonHandle::skeleton); }

}  // namespace Kestrelvane::Common
