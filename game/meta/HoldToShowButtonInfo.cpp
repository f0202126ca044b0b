#include "game/meta/HoldToShowButtonInfo.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(HoldToShowButtonInfo, "HoldToShowButtonInfo")

void HoldToShowButtonInfo::Describe(Platform::TypeBuilder<HoldToShowButtonInfo>& t) {
    t.Field("info", &HoldToShowButtonInfo::info).Field("timeShow", &HoldToShowButtonInfo::timeShow);
}

void HoldToShowButtonInfo::OnStart() {
    if (auto* i = info.Get()) i->SetActive(false);
}

// The routine dies with the deactivation; without this the flag would stay set for good and
// the panel would never take another press.
void HoldToShowButtonInfo::OnDisable() {
    if (isClick) Hide();
}

void HoldToShowButtonInfo::OnColliderPointerDown() {
    if (isClick) return;
    isClick = true;
    if (auto* i = info.Get()) i->SetActive(true);
    StartRoutine(HideLater());
}

Platform::Routine HoldToShowButtonInfo::HideLater() {
    co_await Platform::WaitSeconds(timeShow);
    Hide();
}

void HoldToShowButtonInfo::Hide() {
    isClick = false;
    if (auto* i = info.Get()) i->SetActive(false);
}
