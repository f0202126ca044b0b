#pragma once
// The full-screen transition of the gameplay scene: a skeleton drawn on its own canvas,
// between the play screen and the popups. Up covers the screen, Down uncovers it; each plays
// once on the skeleton's track 1 (so it layers over whatever plays on track 0) and calls its
// action when the animation completes.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class SkeletonGraphic;
class SkeletonAnimation;
}  // namespace Platform

class Wave : public Platform::Component {
public:
    static constexpr int kTrack = 1;

    // Authored.
    /// The wave's skeleton graphic (its SkeletonAnimation sits on the same object).
    Platform::Ref<Platform::SkeletonGraphic> wave;
    /// The animation that covers the screen.
    std::string waveUp = "waveUp";
    /// The animation that uncovers it.
    std::string waveDown = "waveDown";

    // Plays `waveUp` once and calls `action`, when given, as it completes. A wave that
    // cannot play (no skeleton, an unknown animation: a warning) calls `action` at once, so
    // what waits behind it still happens.
    void Up(std::function<void()> action = {});
    void Down(std::function<void()> action = {});

    // The animation the wave played last ("" before the first).
    std::string Playing() const;

    static void Describe(Platform::TypeBuilder<Wave>& t);

private:
    void Play(const std::string& name, std::function<void()> action);
    Platform::SkeletonAnimation* Animation() const;
};
