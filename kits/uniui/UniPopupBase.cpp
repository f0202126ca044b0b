/*
 * Drives a popup's visibility by chaining two tweens in each direction, the second started from
 * the completion callback of the first. The callbacks capture references to the group or
 * transform, not the popup, and test them before use, since the object may be destroyed while a
 * tween runs. Without a group, both directions become a plain activation switch.
 */
#include "kits/uniui/UniPopupBase.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/core/TypeBuilder.h"

namespace Kestrelvane::UniUI {

using Platform::CanvasGroup;
using Platform::Ref;
using Platform::Transform;
using Platform::Vector3;

namespace {

// Alpha tweens target the group, so one whose group is destroyed ends without a word.
Platform::Tween FadeTo(const Ref<CanvasGroup>& group, float end, float duration) {
    return Platform::Tweens::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, end, duration)
        .SetTarget(group.Get());
}

}  // namespace

void UniPopupBase::Show() {
    if (!bg) {
        GetSceneObject().SetActive(true);
        return;
    }
    // Zeroed before activation, so the background is not drawn for a frame at its earlier alpha.
    bg->SetAlpha(0.0f);
    GetSceneObject().SetActive(true);
    Transform& transform = GetTransform();
    // Set on every opening, because a finished close leaves the scale at 0.8.
    transform.SetLocalScale({0.5f, 0.5f, 0.5f});
    Ref<CanvasGroup> group = bg;
    Platform::Tweens::ScaleLocal(transform, Vector3{1.0f, 1.0f, 1.0f}, kOpenScaleSeconds).OnComplete([group] {
        if (group) FadeTo(group, 1.0f, kOpenFadeSeconds);
    });
}

void UniPopupBase::Close() {
    if (!bg) {
        GetSceneObject().SetActive(false);
        return;
    }
    Ref<Transform> transform = &GetTransform();
    FadeTo(bg, 0.0f, kCloseFadeSeconds).OnComplete([transform] {
        if (!transform) return;
        Platform::Tweens::ScaleLocal(*transform, Vector3{0.8f, 0.8f, 0.8f}, kCloseScaleSeconds).OnComplete([transform] {
            if (transform) transform->GetSceneObject().SetActive(false);
        });
    });
}

void UniPopupBase::UpdateSortingOrder(int sortingOrder) { canvas->SetSortingOrder(sortingOrder); }

void UniPopupBase::Describe(Platform::TypeBuilder<UniPopupBase>& t) {
    t.Field("canvas", &UniPopupBase::canvas).Field("bg", &UniPopupBase::bg);
}

}  // namespace Kestrelvane::UniUI

PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::UniPopupBase, "Kestrelvane.UniUI.UniPopupBase")
