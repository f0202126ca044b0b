#pragma once
// A collider that closes the gap a stretched joint opens between two rope segments: a
// horizontal capsule on the segment that carries the joint, refitted after every update to
// span from this segment's -x end to the other segment's +x end.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class CapsuleCollider2D;
class Joint2D;
}  // namespace Platform

class RopeNode;

class StretchBridge : public Platform::Component {
public:
    // Run-time: set by the rope that makes the bridge.
    Platform::Ref<Platform::Joint2D> joint;
    Platform::Ref<Platform::CapsuleCollider2D> capCol;
    Platform::Ref<RopeNode> thisNode;
    Platform::Ref<RopeNode> thatNode;

    // Refits the capsule; removes the bridge and its capsule once a node or the joint is gone.
    void Refit();
    void OnLateUpdate() override;

    static void Describe(Platform::TypeBuilder<StretchBridge>& t);
};
