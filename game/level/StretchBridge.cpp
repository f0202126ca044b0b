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
    const Platform::Vector3 c =
        t.InverseTransformPoint(other->GetTransform().TransformPoint({other->nodeLength / 2.0f, 0.0f, 0.0f}));
    const Platform::Vector3 mid = (a + c) / 2.0f;
    // A resting rope jitters by far less than this; rebuilding the capsule for it every frame
    // would cost more than the rest of the rope.
    constexpr float kSlack = 1e-4f;
    const Platform::Vector2 offset = cap->Offset();
    const float width = std::fabs(c.x - a.x);
    if (std::fabs(offset.x - mid.x) <= kSlack && std::fabs(offset.y - mid.y) <= kSlack &&
        std::fabs(cap->Size().x - width) <= kSlack)
        return;
    cap->SetOffset({mid.x, mid.y});
    cap->SetSize({width, cap->Size().y});
}

void StretchBridge::OnLateUpdate() { Refit(); }

void StretchBridge::Describe(Platform::TypeBuilder<StretchBridge>&) {}

PLATFORM_REGISTER_TYPE(StretchBridge, "StretchBridge")
