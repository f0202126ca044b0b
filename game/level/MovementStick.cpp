/*
 * Slides a stick between the two ends of its track, one end per request. Move picks the target and
 * the duration, and the coroutine MoveTo runs the tween and marks the slider complete when it
 * arrives. With canStopMove a new request turns the stick round midway; without it, requests are
 * refused until the current move ends. OnStart must run first, as it derives the far end from the
 * track's height.
 */
#include "game/level/MovementStick.h"

#include <cmath>

#include "game/flow/Util.h"
#include "game/level/LevelSounds.h"
#include "platform/core/Errors.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace Quellbrook::Core {

Platform::Transform* MovementStick::StickTransform() const {
    Platform::SpriteRenderer* s = stick.Get();
    return s != nullptr ? &s->GetTransform() : nullptr;
}

Platform::Vector2 MovementStick::ScrollSize() const {
    Platform::SpriteRenderer* s = stickScroll.Get();
    return s != nullptr ? s->Size() : Platform::Vector2{0.0f, 0.0f};
}

void MovementStick::OnStart() {
    if (!_tokenSource) _tokenSource = std::make_unique<Platform::CancellationTokenSource>();
    endPosition_ = Common::Util::DistanceScrollMove(ScrollSize().y);
}

void MovementStick::Move(float) {
    LevelSounds::PlayAudioPullPin();
    Platform::Transform* body = StickTransform();
    if (body == nullptr) return;
    float duration = 0.0f;
    // A reversible slider ignores canMove_ and measures from where the body is now, which keeps
    // the speed constant: turned back at y -1.5 with speed 2, it needs 0.75 seconds to reach 0.
    if (canStopMove) {
        canMove_ = false;
        _flag = !_flag;
        const float target = _flag ? StartPosition() : endPosition_;
        duration = std::fabs(target - body->LocalPosition().y) / moveSpeed;
    } else {
        if (!canMove_) return;
        // _flag starts as true, meaning the start position, so the first flip sends the stick to
        // the far end.
        _flag = !_flag;
        canMove_ = false;
        // A move that cannot be interrupted covers the whole track, so the full length is used: 4
        // units at speed 2 take 2 seconds.
        duration = std::fabs(endPosition_ - StartPosition()) / moveSpeed;
    }
    moving_ = MoveTo(_flag ? StartPosition() : endPosition_, duration);
}

Platform::Task<> MovementStick::MoveTo(float target, float duration) {
    // A new move replaces the running one: its tween stops and its end steps never run.
    if (_tokenSource) _tokenSource->Cancel();
    _tokenSource = std::make_unique<Platform::CancellationTokenSource>();
    // Kept as a local copy because a later move replaces _tokenSource; this coroutine must go on
    // watching its own token.
    Platform::CancellationToken token = _tokenSource->Token();
    try {
        co_await Platform::Tweens::MoveLocalY(*StickTransform(), target, duration).ToTask(token);
    } catch (const Platform::OperationCanceledError&) {
        // Leaves without touching the flags, which now belong to the move that cancelled this one.
        co_return;
    }
    // Covers a cancellation that arrives without an exception as the tween ends.
    if (token.IsCancellationRequested()) co_return;
    // Not reset by the next move; only SetIsComplete can clear it.
    isComplete_ = true;
    canMove_ = true;
}

void MovementStick::CheckAuthored() const {
    if (!stick.IsSet()) throw Platform::AssetError("the slider needs its stick (the sprite renderer of its body)");
    if (!stickScroll.IsSet()) throw Platform::AssetError("the slider needs its stickScroll (the track's sprite renderer)");
    // moveSpeed is a divisor in Move, so 0 is refused. The negated comparison also catches NaN,
    // which `moveSpeed <= 0` would let through.
    if (!(moveSpeed > 0.0f)) throw Platform::AssetError("moveSpeed must be above 0");
}

void MovementStick::Describe(Platform::TypeBuilder<MovementStick>& t) {
    t.Field("stick", &MovementStick::stick)
        .Field("stickScroll", &MovementStick::stickScroll)
        .Field("direction", &MovementStick::direction)
        .Field("moveSpeed", &MovementStick::moveSpeed)
        .Field("canStopMove", &MovementStick::canStopMove);
}

PLATFORM_REGISTER_TYPE(MovementStick, "Quellbrook.Core.MovementStick")

}  // namespace Quellbrook::Core
