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

void UniButtonRichText::Describe(Platform::TypeBuilder<UniButtonRichText>& t) {
    t.Include<UniButton>().Field("text", &UniButtonRichText::text);
}

Platform::Ref<Platform::RectTransform> UniButton::AffectObject() const {
    if (!isAffectToSelf) return affectObject;
    Platform::Graphic* g = TargetGraphic();
    return g ? Platform::Ref<Platform::RectTransform>(g->GetComponent<Platform::RectTransform>()) : nullptr;
}

void UniButton::OnStart() {
    Platform::Button::OnStart();
    InitializeMotion();
    if (isMotion) {
        if (Platform::RectTransform* r = AffectObject().Get()) defaultScale_ = r->GetTransform().LocalScale();
    }
}

void UniButton::InitializeMotion() { PressGuard::PrepareMotions(*this, _motion, _motionDisable); }

void UniButton::OnPointerDown(Platform::PointerEventData& e) {
    PlayPressSound();
    Platform::Button::OnPointerDown(e);
    press_.Down(*this, *this, Interactable());
}

void UniButton::OnPointerUp(Platform::PointerEventData& e) {
    press_.Up(*this, *this, Interactable(), [&] { Platform::Button::OnPointerUp(e); });
}

void UniButton::OnPointerExit(Platform::PointerEventData& e) {
    press_.Exit([&] { Platform::Button::OnPointerExit(e); }, [&] { OnPointerUp(e); });
}

void UniButton::OnPointerClick(Platform::PointerEventData& e) {
    if (press_.DropsClick()) return;
    Platform::Button::OnPointerClick(e);
}

}  // namespace Kestrelvane::UniUI
