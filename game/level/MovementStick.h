#pragma once
// A slider: its body moves along its local y inside a track, between 0 and the far end.
#include <memory>

#include "game/level/IHander.h"
#include "game/level/IStick.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace Platform {
class SpriteRenderer;
class Transform;
}  // namespace Platform

namespace Quellbrook::Core {

class MovementStick : public Platform::Component, public IStick, public IHander {
public:
    bool CanMove() const override { return canMove_; }
    void SetCanMove(bool value) override { canMove_ = value; }
    bool CanStopMove() const override { return canStopMove; }
    EStickType Type() const override { return EStickType::Movement; }
    EDirection Direction() const override { return direction; }
    // The coefficient is not used: the same travel always takes the same time.
    void Move(float speedCoefficient) override;

    bool IsComplete() const override { return isComplete_; }
    void SetIsComplete(bool value) override { isComplete_ = value; }

    float MoveSpeed() const { return moveSpeed; }
    Platform::Transform* StickTransform() const;
    Platform::Vector2 ScrollSize() const;
    float StartPosition() const { return 0.0f; }
    float EndPosition() const { return endPosition_; }
    void SetEndPosition(float v) { endPosition_ = v; }

    void OnStart() override;
    void CheckAuthored() const override;

    static void Describe(Platform::TypeBuilder<MovementStick>& t);

private:
    Platform::Task<> MoveTo(float target, float duration);

    // Authored.
    /// The moving body.
    Platform::Ref<Platform::SpriteRenderer> stick;
    /// The track; its draw height (local units) sets the travel.
    Platform::Ref<Platform::SpriteRenderer> stickScroll;
    /// Reported only.
    EDirection direction = EDirection::Top;
    /// Local units per second; above 0.
    float moveSpeed = 2.0f;
    /// A move may be reversed while it runs.
    bool canStopMove = false;

    // Run-time state.
    bool canMove_ = true;
    bool _flag = true;
    float endPosition_ = 0.0f;
    bool isComplete_ = false;
    std::unique_ptr<Platform::CancellationTokenSource> _tokenSource;
    Platform::Task<> moving_;
};

}  // namespace Quellbrook::Core
