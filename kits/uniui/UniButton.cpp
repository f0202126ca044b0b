/*
 * Describes the button's authored fields, finds the rectangle its motions scale and records that
 * rectangle's rest scale at start.
 */
#include "kits/uniui/UniButton.h"

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::UniButton, "Kestrelvane.UniUI.UniButton")
PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::UniButtonRichText, "Kestrelvane.UniUI.UniButtonRichText")

namespace Kestrelvane::UniUI {

void UniButton::Describe(Platform::TypeBuilder<UniButton>& t) {
    t.Include<Platform::Button>()
        .Field("pivot", &UniButton::pivot)
        .Field("isMotion", &UniButton::isMotion)
        .Field("isCustomAudioClick", &UniButton::isCustomAudioClick)
        .Field("isStartGame", &UniButton::isStartGame)
        .Field("allowMotionDisable", &UniButton::allowMotionDisable)
        .Field("motionType", &UniButton::motionType)
        .Field("motionTypeDisable", &UniButton::motionTypeDisable)
        .Field("isAffectToSelf", &UniButton::isAffectToSelf)
        .Field("affectObject", &UniButton::affectObject)
        .Field("_motion", &UniButton::_motion)
        .Field("_motionDisable", &UniButton::_motionDisable);
}

void UniButtonRichText::Describe(Platform::TypeBuilder<UniButtonRichText>& t) { t.Include<WithRichText<UniButton>>(); }

Platform::Ref<Platform::RectTransform> UniButton::AffectObject() const {
    // Resolved on every call, so a changed target graphic or affectObject takes effect at the next
    // one. A button without a target graphic yields an empty handle, which callers must check.
    if (!isAffectToSelf) return affectObject;
    Platform::Graphic* g = TargetGraphic();
    return g ? Platform::Ref<Platform::RectTransform>(g->GetComponent<Platform::RectTransform>()) : nullptr;
}

void UniButton::OnStart() {
    Platform::Button::OnStart();
    InitializeMotion();
    if (isMotion) {
        // The scale found at start becomes the rest scale: an object authored at 2 rests at 2, not
        // 1. With isMotion off or no rectangle, defaultScale_ stays (0, 0, 0) until
        // SetDefaultScale is called.
        if (Platform::RectTransform* r = AffectObject().Get()) defaultScale_ = r->GetTransform().LocalScale();
    }
}

}  // namespace Kestrelvane::UniUI
