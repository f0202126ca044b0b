#pragma once
// A box collider: an authored centre and size in its object's local space.
#include "platform/core/Vector.h"
#include "platform/physics3d/Collider.h"

namespace Platform {

class BoxCollider final : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center; }
    // No component below 0; a negative one raises ArgumentOutOfRangeError("size").
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size);

    // The eight corners of the box through the local-to-world matrix, so rotation and
    // scale widen the bounds as they would the drawn box.
    Bounds GetBounds() const override;

    static void Describe(TypeBuilder<BoxCollider>& t);
    void CheckAuthored() const override;

private:
    // Authored.
    Vector3 center_{};
    Vector3 size_{1.0f, 1.0f, 1.0f};
};

}  // namespace Platform
