/*
 * Converts positions between world space, a canvas measured from its centre, and another
 * rectangle's local space. The canvas pair goes through the main camera's viewport and scales by
 * the canvas's sizeDelta. The rectangle pair goes through screen space: ConvertLayoutRect yields a
 * screen point, which both switch methods turn into a local point of the target, less the target's
 * pivot offset.
 */
#include "kits/common/utility/UtilLayout.h"

#include "platform/render/Camera.h"
#include "platform/ui/RectTransformUtility.h"

namespace Kestrelvane::Utility {

using Platform::RectTransform;
using Platform::Vector2;
using Platform::Vector3;

namespace {
Vector2 PivotOffset(const RectTransform& r) {
    Platform::Rect rect = r.GetRect();
    return {rect.x + r.pivot.x * rect.width, rect.y + rect.height * r.pivot.y};
}
}  // namespace

Vector2 UtilLayout::ToCanvasPosition(Vector3 worldPosition, const RectTransform& canvasRect) {
    Platform::Camera* cam = Platform::Camera::Main();
    if (cam == nullptr) return {0, 0};
    Vector3 vp = cam->WorldToViewportPoint(worldPosition);
    float w = canvasRect.sizeDelta.x, h = canvasRect.sizeDelta.y;
    // The viewport is measured from a corner, so half the size comes off: on a canvas 800 wide,
    // vp.x 0.75 gives 600 - 400 = 200.
    return {vp.x * w - w * 0.5f, vp.y * h - h * 0.5f};
}

Vector2 UtilLayout::ToWorldPosition(Vector3 canvasPosition, const RectTransform& canvasRect) {
    Platform::Camera* cam = Platform::Camera::Main();
    if (cam == nullptr) return {0, 0};
    float w = canvasRect.sizeDelta.x, h = canvasRect.sizeDelta.y;
    // Shifts before scaling, (200 + 400) / 800 = 0.75; sizeDelta must be non-zero on both axes.
    Vector3 vp((canvasPosition.x + w * 0.5f) / w, (canvasPosition.y + h * 0.5f) / h, 0);
    Vector3 world = cam->ViewportToWorldPoint(vp);
    return {world.x, world.y};
}

Vector2 UtilLayout::ConvertLayoutRect(RectTransform& target) {
    Vector2 screen = Platform::RectTransformUtility::WorldToScreenPoint(nullptr, target.GetTransform().Position());
    return screen + PivotOffset(target);
}

namespace {
Vector2 LocalIn(RectTransform& from, RectTransform& to) {
    Vector2 p = UtilLayout::ConvertLayoutRect(from);
    Vector2 local;
    // The camera is null as in ConvertLayoutRect; the two must agree, since this reads the screen
    // point made there.
    Platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(to, p, nullptr, local);
    return local;
}
}  // namespace

Vector2 UtilLayout::SwitchToLayoutRect(RectTransform& from, RectTransform& to) {
    return to.AnchoredPosition() + LocalIn(from, to) - PivotOffset(to);
}

Vector2 UtilLayout::SwitchToLayoutRect2(RectTransform& from, RectTransform& to) { return LocalIn(from, to) - PivotOffset(to); }

}  // namespace Kestrelvane::Utility
