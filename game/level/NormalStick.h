#pragma once
// A pin: its body slides along its own local -x by an awaited tween when it is tapped or
// swiped. A two-way pin toggles between its start and out positions; a one-way pin slides
// out once, far, and disappears.
#include <memory>
#include <string>

#include "game/level/IHander.h"
#include "game/level/IStick.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class SpriteRenderer;
}

namespace Quellbrook::Core {

class NormalStick : public Platform::Component, public IStick, public IHander {
public:
    bool CanMove() const override { return canMove_; }
    void SetCanMove(bool value) override { canMove_ = value; }
    bool CanStopMove() const override { return canStopMove; }
    EStickType Type() const override { return EStickType::Normal; }
    EDirection Direction() const override { return direction; }
    void Move(float speedCoefficient) override;

    bool IsComplete() const override { return isComplete_; }
    void SetIsComplete(bool value) override { isComplete_ = value; }

    float MoveSpeed() const { return moveSpeed; }
    bool CanPullBack() const { return canPullBack; }
    int MoveValue() const { return moveValue; }
    const std::string& Key() const { return key; }
    Platform::SpriteRenderer* Stick() const { return stick.Get(); }
    Platform::SpriteRenderer* Arrow() const { return arrow.Get(); }

    void OnStart() override;
    void CheckAuthored() const override;

    static void Describe(Platform::TypeBuilder<NormalStick>& t);

private:
    Platform::Task<> MoveTo(float target, float duration);

    // Authored.
    /// The pin's body; its object moves, and its draw width (local units) sets the travel.
    Platform::Ref<Platform::SpriteRenderer> stick;
    /// The arrow drawn on the pin; it points where the next move goes.
    Platform::Ref<Platform::SpriteRenderer> arrow;
    /// Reported only.
    EDirection direction = EDirection::Left;
    /// Local units per second before the coefficient; above 0.
    float moveSpeed = 2.0f;
    /// A move may be reversed while it runs.
    bool canStopMove = false;
    /// True: two-way pin; false: one-way pin that slides out once and disappears.
    bool canPullBack = true;

    // Run-time state.
    bool canMove_ = true;
    bool isComplete_ = false;
    float _start = 0.0f;
    float _end = 0.0f;
    bool _flag = true;
    std::unique_ptr<Platform::CancellationTokenSource> _tokenSource;
    std::string key;
    int moveValue = 0;
    float arrowScaleX_ = 1.0f;
    Platform::Task<> moving_;
};

}  // namespace Quellbrook::Core
