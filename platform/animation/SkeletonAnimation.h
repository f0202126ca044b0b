#pragma once
// A skeletal animation on a scene object: its data, the skin it wears and the animation it
// plays on track 0, as authored; at run time a skeleton and an animation state.
//
// It advances in the tick phase of each frame (after routines and delayed callbacks, see
// Engine.h), by the frame's scaled delta × its time scale, only while it is enabled and its
// object is live. Headless, History() tells what it played; the renderer draws the current
// skin's sprite with the pose the animation gives it.
#include <string>
#include <unordered_set>

#include "platform/animation/AnimationState.h"
#include "platform/animation/PlayHistory.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonData.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {

class SkeletonAnimation : public Component {
public:
    // Authored.
    Ref<SkeletonData> skeletonData;
    std::string initialSkinName;  // empty: the data's default skin
    std::string animationName;    // played on track 0 when the component initialises
    bool loop = false;
    float timeScale = 1.0f;

    static void Describe(TypeBuilder<SkeletonAnimation>& t);

    // The animation on track 0 (empty when none plays).
    const std::string& AnimationName() const;
    // When track 0 plays that name with the same loop flag as Loop(), nothing changes. Otherwise the
    // animation starts on track 0 with Loop(); empty text clears track 0; an unknown name
    // logs a warning once and keeps what plays.
    void SetAnimationName(const std::string& name);

    bool Loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float value) { timeScale_ = value; }

    // Builds the skeleton and state from the data (initial skin, initial animation). Without
    // `overwrite` it does nothing when they are already built for the current data.
    void Initialize(bool overwrite);
    SkeletonData* Data() const { return skeletonData.Get(); }
    // Takes new data; the next use (or Initialize) rebuilds from it.
    void SetSkeletonData(SkeletonData* data);
    bool IsValid() const { return valid_; }

    AnimationState& State();
    Platform::Skeleton& GetSkeleton();
    Platform::Skeleton& Skeleton() { return GetSkeleton(); }

    // Moves the animation on by `delta` seconds (before its own time scale) and poses the
    // skeleton. The frame loop calls it; tests may too.
    void Advance(float delta);

    const PlayHistory& History() const { return history_; }
    PlayHistory& History() { return history_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void EnsureInitialized();

    Platform::Skeleton skeleton_;
    AnimationState state_;
    PlayHistory history_;
    std::unordered_set<std::string> warnedNames_;
    SkeletonData* builtFor_ = nullptr;  // identity only, never dereferenced
    bool valid_ = false;
    bool loop_ = false;
    float timeScale_ = 1.0f;
    bool runtimeSet_ = false;
};

}  // namespace Platform
