#pragma once
// One call for a unit to play a named skeletal animation, looped or once, at a speed; plus
// pause and resume, a playing test, an animation's length and a hook for its named events.
// Switching is the animation component's: the same name with the same loop flag keeps the
// running animation, so a unit may repeat the call whenever it re-enters a state.
#include <string>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/animation/TrackEntry.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Kestrelvane::Common {

class SkeletonHandle : public Platform::Component {
public:
    // Authored: the animation this handle drives.
    Platform::Ref<Platform::SkeletonAnimation> skeleton;

    static void Describe(Platform::TypeBuilder<SkeletonHandle>& t);

    // Every operation below except Skeleton() and HandleEvent raises the platform's
    // reference error when `skeleton` is unset or gone.
    Platform::SkeletonAnimation* Skeleton() const { return skeleton.Get(); }
    // Gives the animation new data and rebuilds it.
    void Initialized(Platform::SkeletonData* data);
    void PlayAnimationWithName(const std::string& name, bool isLoop = false, float timeScale = 1.0f,
                               bool forceInit = false);
    bool IsPlaying(const std::string& name) const;
    // Remembers the current time scale and stops the animation; Resume restores it.
    void Pause();
    void Resume();

protected:
    void RegisterEvent();
    void UnRegisterEvent();
    virtual void HandleEvent(Platform::TrackEntry& trackEntry, const Platform::SkeletonEvent& e) {}
    // Seconds; 0 for a name the data lacks (or no data).
    float DurationAnimation(const std::string& name) const;

private:
    void SetLoop(bool isLoop);
    void SetTimeScale(float timeScale);

    float _defaultTimeScale = 1.0f;
};

}  // namespace Kestrelvane::Common
