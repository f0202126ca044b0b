#pragma once
// A source of pointer targets outside the canvases: the physics world's colliders. The event
// system asks the raycasters only when no UI graphic caught the point, so UI drawn above a
// collider blocks it.
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

namespace Platform {

class Camera;

struct RaycastHit {
    Ref<SceneObject> object;
    Vector3 worldPosition;
    const Camera* camera = nullptr;
};

class IPointerRaycaster {
public:
    virtual ~IPointerRaycaster() = default;
    // Hits under the screen point, nearest first.
    virtual std::vector<RaycastHit> Raycast(Vector2 screen) = 0;
};

}  // namespace Platform
