#pragma once
// One segment of a rope: its body, collider (tagged "Rope" so that swipes find it) and own
// sprite. The joints on its object hinge it to the previous segment and, at a rope's ends,
// may hold it to the world.
#include "game/level/RopeMaker.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace Platform {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace Platform

class StretchBridge;

class RopeNode : public Platform::Component {
public:
    // Authored.
    /// The segment's body.
    Platform::Ref<Platform::Rigidbody2D> rb;
    /// The segment's collider; its object is tagged "Rope".
    Platform::Ref<Platform::Collider2D> col;
    /// The segment's own drawing, shown only while the rope is not drawn as a line.
    Platform::Ref<Platform::SpriteRenderer> rend;
    /// Length along the local x axis in unscaled units; default 1.
    float nodeLength = 1.0f;

    // Run-time: the last bridge made for this segment.
    Platform::Ref<StretchBridge> stretchBridge;

    // Splits the rope above at this segment: `worldPosition` on its first half cuts before it.
    void CutAt(Platform::Vector3 worldPosition, bool isLastElement);
    // How this segment is held to the world: the first enabled joint without a connected body.
    RopeMaker::FixEndType GetFixedType() const;
    void SetUseLineRenderer(bool b);

    static void Describe(Platform::TypeBuilder<RopeNode>& t);
};
