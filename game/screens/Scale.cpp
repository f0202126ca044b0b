/*
 * Starts one endless scale tween on its own transform and needs no per-frame work.
 */
#include "game/screens/Scale.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tween/Tweens.h"

PLATFORM_REGISTER_TYPE(Scale, "Scale")

void Scale::Describe(Platform::TypeBuilder<Scale>& t) { t.Field("scale", &Scale::scale); }

// The peak is computed once, here: a local scale of 2 with the default factor swings between 2 and
// 2.3, one full cycle per second. Later changes to `scale` do not reach the running tween.
void Scale::OnStart() {
    Platform::Transform& t = GetTransform();
    Platform::Tweens::ScaleLocal(t, t.LocalScale() * scale, kHalfPulseSeconds)
        .SetEase(Platform::Ease::Linear)
        .SetLoops(-1, Platform::LoopType::Yoyo);
}
