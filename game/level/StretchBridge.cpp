/*
 * Keeps a capsule collider fitted over the gap between two jointed segments, and removes the
 * capsule and itself once a segment or the joint is gone. The fit runs in late update.
 */
#include "game/level/StretchBridge.h"

#include <cmath>

#include "game/level/RopeNode.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/core/TypeBuilder.h"

void StretchBridge::Refit() {
    RopeNode* self = thisNode.Get();
    RopeNode* other = thatNode.Get();
    if (self == nullptr || other == nullptr || joint.Get() == nullptr) {
        // The capsule goes with its bridge, or it would keep pushing the segments apart.
        if (Platform::CapsuleCollider2D* c = capCol.Get()) Platform::Destroy(c);
        Platform::Destroy(this);
        return;
    }
    Platform::CapsuleCollider2D* cap = capCol.Get();
    if (cap == nullptr) return;
    const Platform::Transform& t = self->GetTransform();
    const Platform::Vector3 a{-self->nodeLength / 2.0f, 0.0f, 0.0f};
    // The far end is brought into this segment's frame. With two aligned, unscaled segments of
    // length 1 and the other's centre at x -1.2, a is -0.5 and c is -0.7, giving a centre of -0.6
    // and a width of 0.2.
    const Platform::Vector3 c =
        t.InverseTransformPoint(other->GetTransform().TransformPoint({other->nodeLength / 2.0f, 0.0f, 0.0f}));
    const Platform::Vector3 mid = (a + c) / 2.0f;
    cap->SetOffset({mid.x, mid.y});
    cap->SetSize({std::fabs(c.x - a.x), cap->Size().y});
}

void StretchBridge::OnLateUpdate() { Refit(); }

void StretchBridge::Describe(Platform::TypeBuilder<StretchBridge>&) {}

PLATFORM_REGISTER_TYPE(StretchBridge, "StretchBridge")
