#pragma once
// Base of the 3D colliders: a trigger flag and the world-space box that holds the shape.
#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {

class Collider : public Component {
public:
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

    // Axis-aligned world bounds of the shape as its object's transform places it now.
    virtual Bounds GetBounds() const = 0;

    static void Describe(TypeBuilder<Collider>& t);

private:
    // Authored.
    bool isTrigger_ = false;
};

}  // namespace Platform
