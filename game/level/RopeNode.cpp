/*
 * Turns a world-space cut point into a split request to the rope above this segment, and reads
 * from the segment's joints how it is held to the world. The rope does the splitting; the segment
 * only works out on which side of its middle the cut falls.
 */
#include "game/level/RopeNode.h"

#include "game/level/Rope.h"
#include "game/level/StretchBridge.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/TypeBuilder.h"

void RopeNode::CutAt(Platform::Vector3 worldPosition, bool isLastElement) {
    Rope* rope = GetSceneObject().GetComponentInParent<Rope>(true);
    if (rope == nullptr) {
        Platform::Log::Error("No rope to manage the cut");
        return;
    }
    // In the segment's own frame x runs along its length with 0 at the middle, so a local x of
    // -0.2 cuts before this segment, while 0 or 0.3 does not.
    const bool before = GetTransform().InverseTransformPoint(worldPosition).x < 0.0f;
    rope->SplitRopeAt(*this, before, isLastElement);
}

RopeMaker::FixEndType RopeNode::GetFixedType() const {
    for (Platform::Joint2D* j : GetSceneObject().GetComponents<Platform::Joint2D>()) {
        // A joint with a connected body ties the segment to another body rather than to the world,
        // so it must not count as an anchor.
        if (!j->IsEnabled() || j->ConnectedBody() != nullptr) continue;
        if (dynamic_cast<Platform::FixedJoint2D*>(j) != nullptr) return RopeMaker::FixEndType::Fixed;
        if (dynamic_cast<Platform::HingeJoint2D*>(j) != nullptr) return RopeMaker::FixEndType::Pivotable;
    }
    return RopeMaker::FixEndType::Free;
}

void RopeNode::SetUseLineRenderer(bool b) {
    if (Platform::SpriteRenderer* r = rend.Get()) r->SetEnabled(!b);
}

void RopeNode::Describe(Platform::TypeBuilder<RopeNode>& t) {
    t.Field("rb", &RopeNode::rb).Field("col", &RopeNode::col).Field("rend", &RopeNode::rend).Field("nodeLength", &RopeNode::nodeLength);
}

PLATFORM_REGISTER_TYPE(RopeNode, "RopeNode")
