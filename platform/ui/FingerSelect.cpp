/*
 * Polls the primary pointer each update, decides whether a press was a tap, and turns the tap's
 * screen point into a collider. Query lets UI block the point first, then looks for a collider
 * under it and, in circle mode, for the nearest one in reach. The outcome, null included, goes to
 * the virtual TrySelect, so a derived class also hears of taps that hit nothing.
 */
#include "platform/ui/FingerSelect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Errors.h"
#include "platform/input/InputModule.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FingerSelectable.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(FingerSelect, "Platform.UI.FingerSelect")

void FingerSelect::Describe(TypeBuilder<FingerSelect>& t) {
    t.Field("camera", &FingerSelect::camera)
        .Field("layerMask", &FingerSelect::layerMask)
        .Field("query", &FingerSelect::query)
        .Field("screenRadius", &FingerSelect::screenRadius)
        .Field("maxTapDistance", &FingerSelect::maxTapDistance)
        .Field("selectOnDown", &FingerSelect::selectOnDown)
        .Field("Search", &FingerSelect::Search)
        .Field("RequiredTag", &FingerSelect::RequiredTag);
}

void FingerSelect::CheckAuthored() const {
    if (query != FingerQuery::Point && query != FingerQuery::ScreenCircle)
        throw ArgumentError("a finger select's query must be 0 (point) or 1 (screen circle)");
    // The negated comparison also turns away NaN, which a plain screenRadius < 0 would let
    // through.
    if (!(screenRadius >= 0.0f) || !std::isfinite(screenRadius))
        throw ArgumentError("a finger select's screenRadius must be a number from 0 up");
    if (!(maxTapDistance >= 0.0f) || !std::isfinite(maxTapDistance))
        throw ArgumentError("a finger select's maxTapDistance must be a number from 0 up");
}

namespace {

// Drawn last, hit first: the sprite's sorting layer and order, then the newest collider.
Collider2D* TopMost(const std::vector<Collider2D*>& hits) {
    Collider2D* best = nullptr;
    int bestLayer = 0, bestOrder = 0;
    for (Collider2D* c : hits) {
        if (c == nullptr || c->Owner() == nullptr) continue;
        // A collider without an enabled sprite stays at layer -1, order 0, and so ranks below
        // sprites whose layer index is 0 or more.
        int layer = -1, order = 0;
        if (auto* r = c->Owner()->GetComponent<SpriteRenderer>(); r && r->IsEnabled()) {
            layer = SortingLayers::IndexOf(r->sortingLayerName);
            order = r->sortingOrder;
        }
        // Layer decides before order, and >= lets the later of two equals win, so the result
        // depends on the order of the hits. For (layer, order) pairs (0, 9), (1, 0), (1, 0), the
        // second beats the first and the third replaces the second.
        if (best == nullptr || layer > bestLayer || (layer == bestLayer && order >= bestOrder)) {
            best = c;
            bestLayer = layer;
            bestOrder = order;
        }
    }
    return best;
}

}  // namespace

Collider2D* FingerSelect::Query(Vector2 screen, Vector3& worldPoint) const {
    worldPoint = {};
    const Camera* cam = camera ? camera.Get() : Camera::Main();
    if (cam == nullptr) return nullptr;
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Filled in before the UI and physics tests, so the caller has the tapped point even when null
    // comes back from them.
    worldPoint = {w.x, w.y, 0};
    if (EventSystem* es = EventSystem::Current(); es && es->IsPointerOverUI(screen)) return nullptr;
    Engine* engine = Engine::Current();
    PhysicsWorld2D* world = engine ? engine->FindModule<PhysicsWorld2D>() : nullptr;
    if (world == nullptr) return nullptr;
    const Vector2 p{w.x, w.y};
    if (Collider2D* under = TopMost(world->OverlapPointAll(p, layerMask))) return under;
    if (query != FingerQuery::ScreenCircle || screenRadius <= 0.0f) return nullptr;
    // The radius is authored in pixels but physics works in world units: 40 pixels at 0.01 units
    // each reach 0.4.
    const float reach = screenRadius * cam->UnitsPerPixel();
    Collider2D* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (Collider2D* c : world->OverlapCircleAll(p, reach, layerMask)) {
        if (c == nullptr || c->Owner() == nullptr) continue;
        // Distance to the collider's bounds, good enough to rank what lies within reach.
        Bounds2D b = c->GetBounds();
        Vector2 lo = b.min, hi = b.max;
        // The point of the box closest to p, or p itself when inside, which gives distance 0. For
        // p (5, 1) and a box from (0, 0) to (3, 2), q is (3, 1) and d is 2.
        Vector2 q{std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
        float d = Vector2::Distance(p, q);
        if (d < best) {
            best = d;
            nearest = c;
        }
    }
    return nearest;
}

void FingerSelect::TrySelect(const Finger& finger, Collider2D* collider, Vector3) {
    // Find gives null for a null collider, so a tap on nothing ends here.
    if (FingerSelectable* s = Find<FingerSelectable>(collider)) s->Select(finger);
}

void FingerSelect::Tap(const Finger& finger) {
    Vector3 world;
    Collider2D* hit = Query(finger.screenPosition, world);
    TrySelect(finger, hit, world);
}

void FingerSelect::OnUpdate() {
    InputModule* in = InputModule::Current();
    if (in == nullptr) return;
    const PointerState& p = in->Pointer();
    Finger finger = in->PrimaryFinger();
    if (p.wentDown) {
        pressed_ = true;
        if (selectOnDown) {
            // The finger as it went down, even when it lifted again in the same frame.
            Finger atDown = finger;
            atDown.screenPosition = finger.startScreenPosition;
            atDown.down = true;
            Tap(atDown);
        }
    }
    // Tested apart from wentDown, not as its else, because both can hold in one update. pressed_
    // drops a release whose press was not seen here.
    if (p.released && pressed_) {
        pressed_ = false;
        // Only the two end points count, so a finger that strays and returns still taps. With a
        // limit of 20, a move of (12, 16) is exactly 20 and taps; (15, 15), about 21.2, does not.
        if (!selectOnDown && Vector2::Distance(finger.screenPosition, finger.startScreenPosition) <= maxTapDistance) Tap(finger);
    }
}

}  // namespace Platform
