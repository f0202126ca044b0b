#pragma once
// Orthographic camera looking down -z at the xy plane: orthographicSize is half the visible
// height in world units; the width follows the screen's aspect. Screen points are pixels from
// the bottom left corner of the window.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace Platform {

class Camera : public Component {
public:
    // Authored.
    float orthographicSize = 5.0f;
    Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);
    int depth = 0;

    Camera() = default;
    ~Camera() override;
    static void Describe(TypeBuilder<Camera>& t);

    // The live camera tagged "MainCamera", else the first live camera; null when there is none.
    static Camera* Main();

    // The screen size this camera maps to: the render module's, or 540x960 without one.
    Vector2 PixelSize() const;
    // Pixel width over height of that screen, following resizes; 0 for a screen of no height.
    float Aspect() const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Viewport points: (0, 0) the bottom left of the view, (1, 1) the top right; z as for screen points.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;

private:
    // Live cameras join the list Main() reads instead of walking the scene.
    void Enlisted() override;
    void Delisted() override;
};

}  // namespace Platform
