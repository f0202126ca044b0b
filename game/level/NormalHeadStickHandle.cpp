/*
 * Sends a pin back when its head trigger meets a different object tagged Stick while the pin's
 * move lock is closed, that is, during a slide.
 */
#include "game/level/NormalHeadStickHandle.h"

#include "game/flow/Config.h"
#include "game/level/NormalStick.h"
#include "platform/core/Errors.h"
#include "platform/core/SceneObject.h"

namespace Quellbrook::Core {

void NormalHeadStickHandle::OnTriggerEnter2D(const Platform::Collision2D& other) {
    NormalStick* pin = normalStick.Get();
    if (pin == nullptr) return;
    if (!other.CompareOtherTag("Stick") || pin->CanMove()) return;
    if (other.OtherObject() == &pin->GetSceneObject()) return;
    // Move turns away a pin that is not stoppable while its lock is closed, so the lock is opened
    // first; Move then flips the direction and closes it again.
    pin->SetCanMove(true);
    pin->Move(Common::Config::StickSpeedBackwardCoefficient());
}

void NormalHeadStickHandle::CheckAuthored() const {
    if (!normalStick.IsSet()) throw Platform::AssetError("the pin head needs its normalStick");
}

void NormalHeadStickHandle::Describe(Platform::TypeBuilder<NormalHeadStickHandle>& t) {
    t.Field("normalStick", &NormalHeadStickHandle::normalStick);
}

PLATFORM_REGISTER_TYPE(NormalHeadStickHandle, "Quellbrook.Core.NormalHeadStickHandle")

}  // namespace Quellbrook::Core
