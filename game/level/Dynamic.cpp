/*
 * Starts a single endless tween when the object starts and needs no update code after that. The
 * end point is read once, so moving it later does not change the path.
 */
#include "game/level/Dynamic.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/core/TypeBuilder.h"

void Dynamic::OnStart() {
    Platform::Transform* end = endPoint.Get();
    // Keeps a zero, negative or NaN speed out of the division below.
    if (end == nullptr || !(speed > 0.0f)) return;
    const Platform::Vector3 to = end->Position();
    const Platform::Vector3 from = GetTransform().Position();
    const Platform::Vector3 d{to.x - from.x, to.y - from.y, to.z - from.z};
    // Ten units at speed 5 take 2 seconds each way.
    const float seconds = d.Magnitude() / speed;
    Platform::Tweens::Move(GetTransform(), {to.x, to.y, 0.0f}, seconds)
        .SetEase(Platform::Ease::Linear)
        .SetLoops(-1, Platform::LoopType::Yoyo);
}

void Dynamic::Describe(Platform::TypeBuilder<Dynamic>& t) {
    t.Field("endPoint", &Dynamic::endPoint).Field("speed", &Dynamic::speed);
}

PLATFORM_REGISTER_TYPE(Dynamic, "Dynamic")
