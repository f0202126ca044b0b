#pragma once
// Tap selection of objects in the world: a press and release close together (within
// maxTapDistance pixels) on a spot no UI covers selects the top-most 2D collider there (on
// the layers of layerMask) and raises OnSelect with the screen point, the collider's object
// (null when the tap hit nothing) and the world point. The touch kit's selectables hang off it.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/LayerMask.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace Platform {

class TapSelection : public Component {
public:
    // Authored.
    float maxTapDistance = 20.0f;
    LayerMask layerMask = ~(1u << 2);  // all but "Ignore Raycast"
    bool selectOnDown = false;             // select when the finger goes down rather than up

    static void Describe(TypeBuilder<TapSelection>& t) {
        t.Field("maxTapDistance", &TapSelection::maxTapDistance)
            .Field("layerMask", &TapSelection::layerMask)
            .Field("selectOnDown", &TapSelection::selectOnDown);
    }

    Event<Vector2, SceneObject*, Vector3>& OnSelect() { return onSelect_; }
    // What a tap at `screen` would select now (null: nothing, or UI covers it).
    SceneObject* Pick(Vector2 screen, Vector3& world) const;

    void OnUpdate() override;

private:
    Event<Vector2, SceneObject*, Vector3> onSelect_;
    Vector2 pressedAt_;
    bool pressed_ = false;
};

}  // namespace Platform
