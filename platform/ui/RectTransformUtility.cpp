/*
 * Converts between screen points and layout rectangles, with the local-point conversion as the
 * base of the other two rectangle queries. It syncs the rectangle and its ancestors before using
 * the transform, so pending layout changes count.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

Vector3 RectTransformUtility::ScreenToWorld(Vector2 screen, const Camera* camera) {
    if (camera == nullptr) return {screen.x, screen.y, 0};
    Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y, 0};
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (camera == nullptr) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screen, const Camera* camera,
                                                              Vector2& local) {
    rect.SyncHierarchy();
    Vector3 s = rect.GetTransform().LossyScale();
    // A zero scale on either axis cannot be inverted; `local` is then left untouched.
    if (s.x == 0.0f || s.y == 0.0f) return false;
    Vector3 l = rect.GetTransform().InverseTransformPoint(ScreenToWorld(screen, camera));
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform& rect, Vector2 screen, const Camera* camera,
                                                              Vector3& world) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    // Going back from local z 0 puts the result on the rectangle's own plane, even when that is
    // tilted or away from world z 0.
    world = rect.GetTransform().TransformPoint({local.x, local.y, 0});
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, Vector2 screen, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    // Edges count as inside: 100 wide with pivot 0.5 accepts -50 through 50.
    return rect.GetRect().Contains(local);
}

}  // namespace Platform
