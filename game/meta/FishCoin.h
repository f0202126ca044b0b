#pragma once
// One coin: in a burst it flies to the coin counter and pulses it; in the kingdom it lies on
// the ground until touched, then shows "+ n", drops, flies to the counter and is credited at
// its plain value, once.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class SceneObject;
class SkeletonAnimation;
class Transform;
}  // namespace Platform

class FishCoin : public Platform::Component {
public:
    // Authored.
    /// Template of the floating "+ n" text (a label, copied beside the coin).
    Platform::Ref<Platform::SceneObject> txtScore;
    /// The coin's skeletal graphic.
    Platform::Ref<Platform::SkeletonAnimation> skeletion;
    /// Name of the coin's looping spin animation.
    std::string strRotation = "rotation";

    static constexpr float kScaleTargetSeconds = 0.05f;
    static constexpr float kFlyMinSeconds = 0.3f;
    static constexpr float kFlyMaxSeconds = 0.5f;
    static constexpr float kCreditDelaySeconds = 0.5f;

    // Run-time.
    /// What the coin is worth.
    int score = 0;
    /// Collected and on its way (a kingdom coin is picked up once).
    bool isMove = false;

    void Init(int value) { score = value; }
    // Plays the spin looped on track 0.
    void Rotation();
    // The kingdom pick-up toward `taget` (the coin counter): nothing after the first call.
    void ShowScore(Platform::Transform* taget);
    // Flies to where `taget` is now, in 0.3 to 0.5 s, pulses it and destroys this coin.
    void Move(Platform::Transform* taget);
    // Sets the target's animator bool "scale" for 0.05 s; nothing without an animator.
    static void ScaleTaget(Platform::SceneObject* target);
    // ×1.2 over 0.15 s and back.
    void ScaleByClick();

    static void Describe(Platform::TypeBuilder<FishCoin>& t);
};
