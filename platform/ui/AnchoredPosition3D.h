#pragma once
// A layout rectangle's anchored 3D position: the anchored position with the transform's local z.
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

inline Vector3 GetAnchoredPosition3D(RectTransform& rect) {
    Vector2 p = rect.AnchoredPosition();
    return {p.x, p.y, rect.GetTransform().LocalPosition().z};
}

inline void SetAnchoredPosition3D(RectTransform& rect, Vector3 p) {
    Transform& t = rect.GetTransform();
    Vector3 lp = t.LocalPosition();
    if (lp.z != p.z) t.SetLocalPosition({lp.x, lp.y, p.z});
    rect.SetAnchoredPosition({p.x, p.y});
}

}  // namespace Platform
