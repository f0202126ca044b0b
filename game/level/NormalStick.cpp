/*
 * Slides a pin between two local x positions. Move picks the target and duration, flips the
 * direction flag and starts MoveTo, a coroutine that awaits the tween and then does the end steps.
 * canMove_ is the lock between the two: Move closes it, the end of the slide opens it, and a pin
 * that is not stoppable ignores moves in between. OnStart has to run first, because travel is
 * measured from the position it records.
 */
#include "game/level/NormalStick.h"

#include <cmath>
#include <exception>

#include "game/flow/DataHander.h"
#include "game/flow/Util.h"
#include "game/level/LevelKey.h"
#include "game/level/LevelSounds.h"
#include "platform/core/Errors.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace Quellbrook::Core {

void NormalStick::OnStart() {
    if (!_tokenSource) _tokenSource = std::make_unique<Platform::CancellationTokenSource>();
    if (Platform::SpriteRenderer* body = stick.Get()) _start = body->GetTransform().LocalPosition().x;
    if (Platform::SpriteRenderer* a = arrow.Get()) arrowScaleX_ = a->GetTransform().LocalScale().x;
    key = LevelKey::CompleteKey(*this);
    // A pin without a key is never looked up and starts incomplete; any stored value other than 0
    // marks it complete.
    isComplete_ = !key.empty() && Data::DataHander::LoadValueIntByKey(key) != 0;
}

void NormalStick::Move(float c) {
    LevelSounds::PlayAudioPullPin();
    Platform::SpriteRenderer* body = stick.Get();
    if (body == nullptr) return;
    const float w = body->Size().x;
    // Out lies towards -x. For a start of 0 and a width of 3, a two-way pin ends at
    // -DistanceStick(2.5) and a one-way pin at -6 * DistanceStick(3).
    _end = canPullBack ? _start - Common::Util::DistanceStick(w - 0.5f) : _start - 6.0f * Common::Util::DistanceStick(w);
    const float speed = moveSpeed * c;
    float duration = 0.0f;
    const float x = body->GetTransform().LocalPosition().x;
    if (canStopMove) {
        canMove_ = false;
        _flag = !_flag;
        const float target = _flag ? _start : _end;
        // Only the distance left is timed, so a reversal keeps its speed: with the start at 0, the
        // body at -1 and a speed of 2, going back takes 0.5 seconds.
        duration = std::fabs(target - x) / speed;
    } else {
        if (!canMove_) return;
        canMove_ = false;
        _flag = !_flag;
        duration = std::fabs(_end - _start) / speed;
    }
    moving_ = MoveTo(_flag ? _start : _end, duration);
}

Platform::Task<> NormalStick::MoveTo(float target, float duration) {
    // A new move replaces the running one: its tween stops and its end steps never run.
    if (_tokenSource) _tokenSource->Cancel();
    _tokenSource = std::make_unique<Platform::CancellationTokenSource>();
    // The token is held locally because a later move replaces _tokenSource while this one is still
    // waiting.
    Platform::CancellationToken token = _tokenSource->Token();
    Platform::SpriteRenderer* body = stick.Get();
    try {
        co_await Platform::Tweens::MoveLocalX(body->GetTransform(), target, duration).ToTask(token);
    } catch (const Platform::OperationCanceledError&) {
        co_return;
    }
    if (token.IsCancellationRequested()) co_return;

    canMove_ = true;
    if (!canPullBack) {
        if (Platform::SpriteRenderer* b = stick.Get()) b->GetSceneObject().SetActive(false);
    }
    // Only moves that ran to their end are counted, so a two-way pin completes on its second
    // finished slide.
    ++moveValue;
    if (!isComplete_) {
        if (!canPullBack) {
            isComplete_ = true;
        } else if (moveValue >= 2) {
            isComplete_ = true;
        }
    }
    // The arrow points where the next move goes: out from the start, back from out.
    if (canPullBack) {
        if (Platform::SpriteRenderer* a = arrow.Get()) {
            Platform::Vector3 s = a->GetTransform().LocalScale();
            s.x = _flag ? arrowScaleX_ : -arrowScaleX_;
            a->GetTransform().SetLocalScale(s);
        }
    }
}

void NormalStick::CheckAuthored() const {
    if (!stick.IsSet()) throw Platform::AssetError("the pin needs its stick (the sprite renderer of its body)");
    // Move divides by the speed. Written as a negation, the test also rejects NaN.
    if (!(moveSpeed > 0.0f)) throw Platform::AssetError("moveSpeed must be above 0");
    if (!canPullBack && canStopMove) throw Platform::AssetError("a one-way pin (canPullBack false) cannot be stoppable");
}

void NormalStick::Describe(Platform::TypeBuilder<NormalStick>& t) {
    t.Field("stick", &NormalStick::stick)
        .Field("arrow", &NormalStick::arrow)
        .Field("direction", &NormalStick::direction)
        .Field("moveSpeed", &NormalStick::moveSpeed)
        .Field("canStopMove", &NormalStick::canStopMove)
        .Field("canPullBack", &NormalStick::canPullBack);
}

PLATFORM_REGISTER_TYPE(NormalStick, "Quellbrook.Core.NormalStick")

}  // namespace Quellbrook::Core
