/*
 * Turns a screen point into one hit for each non-null object the query names there, in the query's
 * order; without a camera or a query the list is empty.
 */
#include "platform/ui/WorldPointRaycaster.h"

namespace Platform {

std::vector<RaycastHit> WorldPointRaycaster::Raycast(Vector2 screen) {
    std::vector<RaycastHit> hits;
    Camera* cam = camera_.IsSet() ? camera_.Get() : Camera::Main();
    if (cam == nullptr || !query_) return hits;
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    for (SceneObject* o : query_({w.x, w.y}))
        if (o != nullptr) hits.push_back({Ref<SceneObject>(o), {w.x, w.y, 0}, cam});
    return hits;
}

}  // namespace Platform
