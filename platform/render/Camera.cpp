/*
 * Maps between world units and screen pixels for an orthographic view, and finds the main camera.
 * Cameras enter and leave a shared set as they are enlisted and delisted, and Main searches that
 * set. Both point conversions share one scale, UnitsPerPixel, and put the camera's position at the
 * middle of the screen.
 */
#include "platform/render/Camera.h"

#include "platform/core/EnlistedSet.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderModule.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(Camera, "Platform.Camera")

Camera::~Camera() { EnlistedSet<Camera>::Shared().Remove(this); }
void Camera::Enlisted() { EnlistedSet<Camera>::Shared().Add(this); }
void Camera::Delisted() { EnlistedSet<Camera>::Shared().Remove(this); }

Camera* Camera::Main() {
    // The live cameras in the order a walk of the scene meets them: what walking it found.
    const std::vector<Camera*>& live = EnlistedSet<Camera>::Shared().InOrder();
    for (Camera* c : live)
        if (c->GetSceneObject().CompareTag("MainCamera")) return c;
    return live.empty() ? nullptr : live.front();
}

Vector2 Camera::PixelSize() const {
    if (RenderModule* r = RenderModule::Current()) return r->ScreenSize();
    return {540.0f, 960.0f};
}

float Camera::UnitsPerPixel() const {
    Vector2 px = PixelSize();
    // The full visible height over the pixel height: a size of 5 on a 960-pixel screen gives 10 /
    // 960, about 0.0104 units a pixel.
    return px.y > 0.0f ? 2.0f * orthographicSize / px.y : 0.0f;
}

float Camera::Aspect() const {
    const Vector2 px = PixelSize();
    return px.y > 0 ? px.x / px.y : 0.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector2 px = PixelSize();
    Vector3 c = GetTransform().Position();
    float u = UnitsPerPixel();
    // On a 540x960 screen with the camera at the origin and size 5, pixel (270, 960) maps to (0,
    // 5).
    return {c.x + (screen.x - px.x * 0.5f) * u, c.y + (screen.y - px.y * 0.5f) * u, c.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector2 px = PixelSize();
    Vector3 c = GetTransform().Position();
    float u = UnitsPerPixel();
    // A zero scale comes from a screen of no height or a zero size; returning early avoids
    // dividing by it.
    if (u <= 0.0f) return {0, 0, world.z - c.z};
    return {(world.x - c.x) / u + px.x * 0.5f, (world.y - c.y) / u + px.y * 0.5f, world.z - c.z};
}

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);
}

}  // namespace Platform
