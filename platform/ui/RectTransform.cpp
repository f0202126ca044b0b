/*
 * Derives a layout rectangle's size and anchor point from its parent's rectangle and keeps the
 * anchored position and the transform's local position in agreement. Sizes are worked out afresh
 * up the parent chain at each call, while positions are settled in Sync, which uses the
 * transform's version to tell which side changed. Code that needs world space has to sync the
 * ancestors first.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(RectTransform, "Platform.UI.RectTransform")

RectTransform* RectTransform::ParentRect() const {
    SceneObject* p = GetSceneObject().Parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

// With anchors 0 and 1, a parent 200 wide and a sizeDelta of -20, the width is 180. Without a
// parent rectangle, sizeDelta alone is the size.
Vector2 RectTransform::Size() const {
    Vector2 parent{0, 0};
    if (RectTransform* p = ParentRect()) parent = p->Size();
    return {(anchorMax.x - anchorMin.x) * parent.x + sizeDelta.x, (anchorMax.y - anchorMin.y) * parent.y + sizeDelta.y};
}

Rect RectTransform::GetRect() const {
    Vector2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// Measured from the parent's pivot: a parent 200 wide with pivot 0.5 starts at -100, so anchors
// 0.25 and 0.75 fall at -50 and 50, and an own pivot of 1 picks 50.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = ParentRect();
    if (p == nullptr) return {0, 0};
    Rect pr = p->GetRect();
    Vector2 amin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    Vector2 amax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
    return {amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
}

void RectTransform::OnCreate() { Sync(); }

void RectTransform::Sync() {
    Transform& t = GetTransform();
    if (ParentRect() == nullptr) {
        // At the top nothing anchors it: the transform places it (a canvas fits itself).
        Vector3 lp = t.LocalPosition();
        anchoredPosition = {lp.x, lp.y};
        syncedVersion_ = t.Version();
        lastReference_ = {0, 0};
        return;
    }
    Vector2 ref = AnchorReference();
    // The all-ones version means never synced, so the authored position wins the first time. Later
    // moves are measured from the old reference, so a parent resized meanwhile does not distort
    // them.
    if (syncedVersion_ != ~std::uint64_t{0} && t.Version() != syncedVersion_) {
        Vector3 lp = t.LocalPosition();
        anchoredPosition = {lp.x - lastReference_.x, lp.y - lastReference_.y};
    }
    Vector3 lp = t.LocalPosition();
    Vector3 want{ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, lp.z};
    if (want.x != lp.x || want.y != lp.y) t.SetLocalPosition(want);
    // Read after the write above, or the next call would take this move for someone else's.
    syncedVersion_ = t.Version();
    lastReference_ = ref;
}

Vector2 RectTransform::AnchoredPosition() {
    Sync();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    // Takes in any outside move first; otherwise the second Sync would overwrite `p` with it.
    Sync();
    anchoredPosition = p;
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Vector2 parent{0, 0};
    if (RectTransform* p = ParentRect()) parent = p->Size();
    if (axis == RectAxis::Horizontal) {
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parent.x;
    } else {
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parent.y;
    }
}

void RectTransform::SyncHierarchy() {
    for (SceneObject* o = &GetSceneObject(); o != nullptr; o = o->Parent())
        if (auto* r = o->GetComponent<RectTransform>()) r->Sync();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) {
    SyncHierarchy();
    Rect r = GetRect();
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    corners[0] = m.MultiplyPoint({r.x, r.y, 0});
    corners[1] = m.MultiplyPoint({r.x, r.y + r.height, 0});
    corners[2] = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = m.MultiplyPoint({r.x + r.width, r.y, 0});
}

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition);
}

}  // namespace Platform
