/*
 * Switches the canvas scaler between matching width and matching height as the camera's aspect
 * crosses a threshold.
 */
#include "game/screens/ReszieUI.h"

#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(ReszieUI, "ReszieUI")

void ReszieUI::Describe(Platform::TypeBuilder<ReszieUI>& t) {
    t.Field("canvasScaler", &ReszieUI::canvasScaler).Field("cam", &ReszieUI::cam);
}

// An aspect of 0.5625 gives 0 (width) and 0.75 gives 1 (height); exactly 0.6 still counts as tall.
void ReszieUI::Apply(float currentAspect) {
    if (auto* scaler = canvasScaler.Get()) scaler->matchWidthOrHeight = currentAspect > kWideAspect ? 1.0f : 0.0f;
}

// Leaves `aspect` at 0, so the first OnUpdate applies the setting once more and records it.
void ReszieUI::OnCreate() {
    if (!cam) cam = Platform::Camera::Main();
    if (const Platform::Camera* c = cam.Get()) Apply(c->Aspect());
}

void ReszieUI::OnUpdate() {
    const Platform::Camera* c = cam.Get();
    if (c == nullptr || c->Aspect() == aspect) return;
    aspect = c->Aspect();
    Apply(aspect);
}
