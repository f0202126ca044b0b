#pragma once
// The base of every popup: shows and hides its scene object. With a background canvas group
// it opens by growing from half size and then fading the background in, and closes by fading
// the background out, shrinking a little and only then deactivating; the object stays active
// until its close ends. Nothing is destroyed by closing. The animations run on the platform's
// tweening library with its defaults and are not kept, so nothing cancels them; a popup shown
// again while it is still closing runs both animations at once.
#include "kits/uniui/IUniPopupHandler.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace Kestrelvane::UniUI {

class UniPopupBase : public Platform::Component, public IUniPopupHandler {
public:
    // Authored.
    Platform::Ref<Platform::Canvas> canvas;
    Platform::Ref<Platform::CanvasGroup> bg;  // optional

    static void Describe(Platform::TypeBuilder<UniPopupBase>& t);

    Platform::SceneObject& ThisSceneObject() override { return GetSceneObject(); }
    Platform::Ref<Platform::Canvas> Canvas() override { return canvas; }
    void Show() override;
    void Close() override;
    void UpdateSortingOrder(int sortingOrder) override;

    static constexpr float kOpenScaleSeconds = 0.1f;
    static constexpr float kOpenFadeSeconds = 0.15f;
    static constexpr float kCloseFadeSeconds = 0.1f;
    static constexpr float kCloseScaleSeconds = 0.05f;
};

}  // namespace Kestrelvane::UniUI
