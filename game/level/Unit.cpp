/*
 * Holds what units share: raising the death event, flashing the skeleton red and playing an
 * animation by name. The helpers accept a null skeleton or handle and then do nothing.
 */
#include "game/level/Unit.h"
#include "kits/common/SkeletonHandle.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/core/TypeBuilder.h"

namespace Quellbrook::Core {

void Unit::OnDeathEvent() {
    if (!DeathEvent.Empty()) DeathEvent.Invoke();
}

void Unit::TintRed(Platform::SkeletonAnimation* skeleton, float time) {
    if (skeleton == nullptr) return;
    skeleton->Skeleton().SetColor(Platform::Color(0.5f, 0.0f, 0.0f, 0.85f));
    // The delay captures a checked reference instead of the raw pointer, because the skeleton may
    // be destroyed before the time is up.
    Platform::Tweens::Delay(time, [s = Platform::Ref<Platform::SkeletonAnimation>(skeleton)] {
        if (auto* a = s.Get()) a->Skeleton().SetColor(Platform::Color(1.0f, 1.0f, 1.0f, 1.0f));
    });
}

void Unit::PlayOn(Kestrelvane::Common::SkeletonHandle* handle, const std::string& name, bool loop) {
    if (handle != nullptr && handle->Skeleton() != nullptr) handle->PlayAnimationWithName(name, loop, 1.0f, false);
}

void Unit::Describe(Platform::TypeBuilder<Unit>& t) { t.Field("kindUnit", &Unit::kindUnit); }

}  // namespace Quellbrook::Core
