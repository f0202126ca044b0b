#pragma once
// The key that a won key level shows over the play screen: it pops, then flies to the key
// counter, pulses it and runs its callback as it destroys itself, 1.8 s + `speed` after
// GetKey. Destroyed earlier (the scene left), it never calls back.
#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class SceneObject;
class Transform;
}  // namespace Platform

class KeyChess : public Platform::Component {
public:
    // Authored.
    /// The key image object: what scales and flies.
    Platform::Ref<Platform::SceneObject> icon;
    /// Behind the key; hidden before the flight.
    Platform::Ref<Platform::SceneObject> bg;
    /// Flight time in seconds, ≥ 0; default 0.5.
    float speed = 0.5f;

    // Run-time.
    /// Run when the key arrives.
    Platform::Action<> callback;

    static constexpr float kGrowSeconds = 0.75f;
    static constexpr float kWaitSeconds = 0.25f;
    static constexpr float kBounceSeconds = 0.15f;
    static constexpr float kPulseSeconds = 0.25f;

    // Keeps `callback` and runs the animation toward `taget` (inside `parTaget` when given).
    void GetKey(Platform::Transform* taget, Platform::Action<> callback, Platform::Transform* parTaget = nullptr);
    // The flight: the icon to `taget`'s local position plus `parTaget`'s, then the pulse.
    void Move(Platform::Transform* taget, Platform::Transform* parTaget = nullptr);

    void OnCreate() override;
    void CheckAuthored() const override;
    static void Describe(Platform::TypeBuilder<KeyChess>& t);

private:
    void Arrive(Platform::Transform* taget);
};
