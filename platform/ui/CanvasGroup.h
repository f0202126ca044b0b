#pragma once
// Applies to everything below it: alpha multiplies, a non-interactable group disables its
// controls, and a group that does not block raycasts lets the pointer pass through.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {

// Final, so that Of() can tell one by its type alone.
class CanvasGroup final : public Component {
public:
    // Authored.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Describe(TypeBuilder<CanvasGroup>& t);

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }

    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // What the enabled groups on `object` and its ancestors (up to one that ignores its
    // parents) make of it.
    static Effect Of(const SceneObject& object);
};

}  // namespace Platform
