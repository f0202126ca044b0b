/*
 * Rewrites placement values of transforms and layout rectangles, and derives sprite rectangles and
 * sizes from sprite data. The component setters share one pattern: read the current vector, let
 * `Change` merge in the given components, and write the result back. The layout presets are chains
 * of small single-property steps, with the anchors and pivot set before the positions that depend
 * on them.
 */
#include "kits/common/UtilTransforms.h"

#include "kits/common/UtilGeometry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/AnchoredPosition3D.h"
#include "platform/ui/Clipboard.h"

namespace Velmo::Common {

using Platform::RectTransform;
using Platform::Transform;
using Platform::Vector2;
using Platform::Vector3;

namespace Detail {

Transform& SetPosition(Transform& t, Opt x, Opt y, Opt z) {
    t.SetPosition(Change(t.Position(), x, y, z));
    return t;
}
Transform& SetLocalPosition(Transform& t, Opt x, Opt y, Opt z) {
    t.SetLocalPosition(Change(t.LocalPosition(), x, y, z));
    return t;
}
Transform& SetLocalScale(Transform& t, Opt x, Opt y, Opt z) {
    t.SetLocalScale(Change(t.LocalScale(), x, y, z));
    return t;
}
Transform& SetEulerAngles(Transform& t, Opt x, Opt y, Opt z) {
    t.SetEulerAngles(Change(t.EulerAngles(), x, y, z));
    return t;
}
Transform& SetLocalEulerAngles(Transform& t, Opt x, Opt y, Opt z) {
    t.SetLocalEulerAngles(Change(t.LocalEulerAngles(), x, y, z));
    return t;
}
// World scale cannot be written directly, so the parents' share is measured and divided out. Under
// a parent scaled by 2, a wanted 3 becomes a local scale of 3 / 2 = 1.5.
Transform& SetLossyScale(Transform& t, Opt x, Opt y, Opt z) {
    // Read before the reset below, since components that are not given come from the current world
    // scale.
    Vector3 target = Change(t.LossyScale(), x, y, z);
    t.SetLocalScale({1, 1, 1});
    // With the local scale at 1, what remains in the world scale comes from the parents.
    Vector3 s = t.LossyScale();
    t.SetLocalScale({target.x / s.x, target.y / s.y, target.z / s.z});
    return t;
}

void SetPivot(RectTransform* layoutRect, Vector2 pivot) {
    if (layoutRect == nullptr) return;
    Vector2 size = layoutRect->Size();
    Vector2 old = layoutRect->pivot;
    // Moving the pivot from (0, 0) to (0.5, 0.5) on a 200 x 100 rectangle gives a shift of (-100,
    // -50); subtracting it moves the local position by (+100, +50), to where the new pivot lies.
    Vector3 shift((old.x - pivot.x) * size.x, (old.y - pivot.y) * size.y, 0);
    layoutRect->SetPivot(pivot);
    Transform& t = layoutRect->GetTransform();
    t.SetLocalPosition(t.LocalPosition() - shift);
}

void CopyToClipboard(const std::string& data) { Platform::Clipboard::SetText(data); }

}  // namespace Detail

void UtilTransforms::LocalScaleToOne(RectTransform& target) { target.GetTransform().SetLocalScale({1, 1, 1}); }
void UtilTransforms::AnchoredPosition3DToZero(RectTransform& target) { Platform::SetAnchoredPosition3D(target, {0, 0, 0}); }
void UtilTransforms::LocalPositionToZero(RectTransform& target) { target.GetTransform().SetLocalPosition({0, 0, 0}); }

// The local position is written last, after the anchored position. Without `resetScaleToOne` the
// present scale stays.
void UtilTransforms::FullScreen(RectTransform& target, bool resetScaleToOne) {
    if (resetScaleToOne) LocalScaleToOne(target);
    AnchorMinToZero(target);
    AnchorMaxToOne(target);
    CenterPivot(target);
    SizeDeltaToZero(target);
    AnchoredPosition3DToZero(target);
    LocalPositionToZero(target);
}

void UtilTransforms::Center(RectTransform& target, bool resetScaleToOne) {
    if (resetScaleToOne) LocalScaleToOne(target);
    AnchorMinToCenter(target);
    AnchorMaxToCenter(target);
    CenterPivot(target);
    SizeDeltaToZero(target);
}

// The anchored position comes last because it is measured from the anchors and the pivot. Rotation
// and parent are not copied.
void UtilTransforms::Copy(RectTransform& target, RectTransform& from) {
    target.GetTransform().SetLocalScale(from.GetTransform().LocalScale());
    target.anchorMin = from.anchorMin;
    target.anchorMax = from.anchorMax;
    target.SetPivot(from.pivot);
    target.SetSizeDelta(from.sizeDelta);
    Platform::SetAnchoredPosition3D(target, Platform::GetAnchoredPosition3D(from));
}

std::array<Vector3, 4> UtilTransforms::GetCorners(RectTransform& rect) {
    std::array<Vector3, 4> c{};
    rect.GetWorldCorners(c.data());
    return c;
}

// On a 512 x 256 texture, an area at (128, 64) sized 256 x 128 gives (0.25, 0.25, 0.5, 0.5).
Platform::Rect UtilTransforms::LocalTextureRect(const Platform::Sprite& sprite) {
    Vector2 tex = sprite.TextureSize(), pos = sprite.TextureRectPosition(), size = sprite.TextureRectSize();
    return {pos.x / tex.x, pos.y / tex.y, size.x / tex.x, size.y / tex.y};
}

// 200 x 100 pixels at 100 pixels per unit give 2 x 1.
Vector2 UtilTransforms::ObjectSize(const Platform::Sprite& sprite) {
    Vector2 r = sprite.Rect();
    return {r.x / sprite.PixelsPerUnit(), r.y / sprite.PixelsPerUnit()};
}

Platform::Button* UtilTransforms::AddBlankButtonComponent(Platform::SceneObject& target) {
    Platform::Button* b = target.AddComponent<Platform::Button>();
    b->transition = Platform::SelectableTransition::None;
    return b;
}

}  // namespace Velmo::Common
