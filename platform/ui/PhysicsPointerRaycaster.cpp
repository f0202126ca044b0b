#include "platform/ui/PhysicsPointerRaycaster.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"

namespace Platform {

std::vector<RaycastHit> PhysicsPointerRaycaster::Raycast(Vector2 screen) {
    std::vector<RaycastHit> hits;
    Engine* engine = Engine::Current();
    PhysicsWorld2D* world = engine ? engine->FindModule<PhysicsWorld2D>() : nullptr;
    if (world == nullptr) return hits;
    Camera* cam = Camera::Main();
    struct Found {
        SceneObject* object;
        int layer, order;
        size_t index;
        Vector3 point;
        Camera* camera;
    };
    std::vector<Found> found;
    // A collider under a canvas is where that canvas puts the screen point (pixels for an
    // overlay canvas, its camera's world otherwise); any other is seen through the main camera.
    auto collect = [&](Vector3 w, Camera* through) {
        for (Collider2D* c : world->OverlapPointAll({w.x, w.y}, layerMask_)) {
            SceneObject* o = c ? c->Owner() : nullptr;
            if (o == nullptr) continue;
            if (std::any_of(found.begin(), found.end(), [&](const Found& f) { return f.object == o; })) continue;
            int layer = -1, order = 0;
            Canvas* canvas = o->GetComponentInParent<Canvas>();
            auto* r = o->GetComponent<SpriteRenderer>();
            const bool sprite = r && r->IsEnabled();
            if (!sprite && canvas != nullptr) {
                if (canvas->EventCamera() != through) continue;
                // A collider under UI (a kingdom spot with a canvas of its own) ranks as that
                // canvas draws, so the press goes to what is seen in front.
                layer = canvas->EffectiveSortingLayer();
                order = canvas->EffectiveSortingOrder();
            } else {
                if (through == nullptr) continue;
                if (sprite) {
                    layer = SortingLayers::IndexOf(r->sortingLayerName);
                    order = r->sortingOrder;
                }
            }
            found.push_back({o, layer, order, found.size(), w, through});
        }
    };
    if (cam != nullptr) collect(cam->ScreenToWorldPoint({screen.x, screen.y, 0}), cam);
    collect({screen.x, screen.y, 0}, nullptr);
    // Drawn last, hit first; among equals the newest collider.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.order != b.order) return a.order > b.order;
        return a.index > b.index;
    });
    for (const Found& f : found) hits.push_back({Ref<SceneObject>(f.object), f.point, f.camera});
    return hits;
}

}  // namespace Platform
