// The camera's viewport conversions, through its screen conversions.
#include "platform/render/Camera.h"

namespace Platform {

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector2 px = PixelSize();
    Vector3 s = WorldToScreenPoint(world);
    return {px.x > 0.0f ? s.x / px.x : 0.0f, px.y > 0.0f ? s.y / px.y : 0.0f, s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector2 px = PixelSize();
    return ScreenToWorldPoint({viewport.x * px.x, viewport.y * px.y, viewport.z});
}

}  // namespace Platform
