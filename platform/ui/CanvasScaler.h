#pragma once
// Sets its canvas's scale factor: a constant one, or one that scales the reference resolution
// to the screen, matched by width (0), height (1) or a blend between in log space.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace Platform {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public Component {
public:
    // Authored.
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;

    static void Describe(TypeBuilder<CanvasScaler>& t);

    float ScaleFor(Vector2 screen) const;
};

}  // namespace Platform
