/*
 * Holds a box as a centre and size in local space and derives its world bounds from the owner's
 * transform on request. Size goes through the same check in SetSize and CheckAuthored, which raise
 * different error types. Nothing is cached, so GetBounds follows the transform as it stands at the
 * call.
 */
#include "platform/physics3d/BoxCollider.h"

#include <cmath>

#include "platform/core/Errors.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

namespace {
bool ValidSize(Vector3 s) {
    for (float v : {s.x, s.y, s.z})
        if (!std::isfinite(v) || v < 0.0f) return false;
    return true;
}
}  // namespace

void BoxCollider::SetSize(Vector3 size) {
    if (!ValidSize(size)) throw ArgumentOutOfRangeError("size", "A box's size must be finite and 0 or more.");
    size_ = size;
}

Bounds BoxCollider::GetBounds() const {
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    Vector3 h = size_ * 0.5f;
    Bounds b(m.MultiplyPoint(center_ - h), {});
    // Corner 0, all minus, seeds the bounds, so the world origin is not drawn in. Bits 4, 2 and 1
    // pick the x, y and z signs: i = 5 gives (+x, -y, +z).
    for (int i = 1; i < 8; ++i) {
        Vector3 corner{(i & 4) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 1) ? h.z : -h.z};
        b.Encapsulate(m.MultiplyPoint(center_ + corner));
    }
    return b;
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.Include<Collider>().Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_);
}

void BoxCollider::CheckAuthored() const {
    if (!ValidSize(size_)) throw ArgumentError("size: a box's size must be finite and 0 or more");
}

PLATFORM_REGISTER_TYPE(BoxCollider, "Platform.BoxCollider")

}  // namespace Platform

void Platform::Collider::Describe(TypeBuilder<Collider>& t) { t.Field("isTrigger", &Collider::isTrigger_); }
