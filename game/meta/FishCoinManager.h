#pragma once
// The scene's coin bursts, and the coin reward every paying popup makes: a burst from where
// the reward is granted to the coin counter, and 1.25 s later (tied to no object, so it
// happens even when the popup has closed) twice the base credited and saved.
#include <functional>

#include "game/flow/Singleton.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace Platform {
class SceneObject;
class Transform;
}  // namespace Platform

class FishCoinManager : public Quellbrook::Pattern::Singleton<FishCoinManager> {
public:
    // Authored.
    /// Template of a burst: a group with an animator whose children carry FishCoin.
    Platform::Ref<Platform::SceneObject> fishCoinAvatar;

    static constexpr float kScaleInSeconds = 0.25f;
    static constexpr float kWaitSeconds = 0.25f;
    static constexpr float kAvatarLifeSeconds = 3.0f;
    static constexpr float kCreditDelaySeconds = 1.25f;

    // A burst from `tran` to `taget`; the "avatar" holding it is made under `tran`'s parent.
    // Nothing when either is absent or no template is authored (one warning).
    void CreateFishCoin(Platform::Transform* tran, Platform::Transform* taget);

    // The coin reward: a burst from `tran` to `iconFishText` through the scene's manager
    // (when there is one), then 2 × `score` credited, saved and the coin-move sound played;
    // `afterCredit` runs after that.
    static void AddScore(int score, Platform::Transform* tran, Platform::Transform* iconFishText,
                         std::function<void()> afterCredit = {});
    // Puts `t` at a local position that its layout rectangle (if any) keeps from then on:
    // a fresh rectangle would otherwise put it back at its anchored position.
    static void PlaceLocal(Platform::Transform& t, Platform::Vector3 local);
    // Adds `amount` to the coin total (held within int) and saves it.
    static void Credit(long long amount);

    static void Describe(Platform::TypeBuilder<FishCoinManager>& t);
};
