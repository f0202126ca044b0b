#include "kits/uniui/UniButton.h"

#include "kits/uniui/MotionFactory.h"
#include "platform/core/Log.h"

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

void UniButton::InitializeMotion() {
    if (!isMotion) return;
    MotionFactory::Prepare(motionType, _motion);
    if (allowMotionDisable) MotionFactory::Prepare(motionTypeDisable, _motionDisable);
}

IMotion* UniButton::CurrentMotion() const {
    if (!Interactable() && allowMotionDisable) return _motionDisable.get();
    return _motion.get();
}

void UniButton::OnPointerDown(Platform::PointerEventData& e) {
    PlayPressSound();
    Platform::Button::OnPointerDown(e);
    isRelease_ = false;
    isPrevent_ = false;
    if (!isMotion) return;
    // A button without a rectangle to scale gives no motion rather than failing every press.
    if (IMotion* m = CurrentMotion(); m && AffectObject()) m->MotionDown(defaultScale_, AffectObject());
}

void UniButton::OnPointerUp(Platform::PointerEventData& e) {
    if (isRelease_) return;
    Platform::Button::OnPointerUp(e);
    isRelease_ = true;
    if (!isMotion) return;
    if (IMotion* m = CurrentMotion(); m && AffectObject()) m->MotionUp(defaultScale_, AffectObject());
}

void UniButton::OnPointerExit(Platform::PointerEventData& e) {
    if (isRelease_) return;
    Platform::Button::OnPointerExit(e);
    isPrevent_ = true;
    OnPointerUp(e);
}

void UniButton::OnPointerClick(Platform::PointerEventData& e) {
    if (isRelease_ && isPrevent_) return;
    Platform::Button::OnPointerClick(e);
}

}  // namespace Kestrelvane::UniUI
