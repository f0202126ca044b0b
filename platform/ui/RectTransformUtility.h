#pragma once
// Screen points and layout rectangles: a screen point (pixels from the bottom left) goes
// through the canvas's camera (none for overlay canvases, whose world units are pixels) into
// the rectangle's local space.
#include "platform/core/Vector.h"

namespace Platform {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    static Vector3 ScreenToWorld(Vector2 screen, const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    // False when the rectangle's plane cannot be reached (a degenerate transform).
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screen, const Camera* camera, Vector2& local);
    static bool ScreenPointToWorldPointInRectangle(RectTransform& rect, Vector2 screen, const Camera* camera, Vector3& world);
    static bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screen, const Camera* camera);
};

}  // namespace Platform
