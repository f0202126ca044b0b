#pragma once
// Pointer targets in the world: the screen point goes through the camera (the main camera
// unless one is given) into the world, and a point query (the physics world's overlap test
// of its colliders) names the objects there. Objects then hear the same pointer handlers as
// UI controls (down, up, click, drag), below any UI graphic that covers the point.
#include <functional>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/ui/IPointerRaycaster.h"

namespace Platform {

class WorldPointRaycaster final : public IPointerRaycaster {
public:
    // Objects at a world point, top-most first.
    using PointQuery = std::function<std::vector<SceneObject*>(Vector2 world)>;

    explicit WorldPointRaycaster(PointQuery query, Camera* camera = nullptr) : query_(std::move(query)), camera_(camera) {}

    std::vector<RaycastHit> Raycast(Vector2 screen) override;

private:
    PointQuery query_;
    Ref<Camera> camera_;
};

}  // namespace Platform
