/*
 * Turns a held pointer into a swipe that can move pins. The press shows the trail and sets the
 * starting point; each update while the swipe is on moves the trail and casts a ray over the
 * distance covered since the last one; the release hides the trail and stops the casting. The
 * previous and current pointer points are shared between these steps, so each ray starts where the
 * one before it ended.
 */
#include "game/level/TouchableSlice.h"

#include "game/level/IStick.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputModule.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/TrailRenderer.h"
#include "platform/core/TypeBuilder.h"

namespace {

// Flattens the pointer to z 0, since the rays are cast in 2D. Without a main camera it returns the
// origin.
Platform::Vector3 PointerWorld() {
    Platform::Camera* main = Platform::Camera::Main();
    if (main == nullptr) return {};
    Platform::Vector3 m = Platform::Input::MousePosition();
    Platform::Vector3 w = main->ScreenToWorldPoint(m);
    w.z = 0.0f;
    return w;
}

// Walks from the object up through its parents and returns the nearest pin. An inactive object is
// skipped, but the walk goes on to its parents.
Quellbrook::Core::IStick* StickAbove(Platform::SceneObject* o) {
    for (; o != nullptr; o = o->Parent()) {
        if (!o->IsActiveInHierarchy()) continue;
        for (const auto& c : o->Components())
            if (!c->IsDestroyed())
                if (auto* s = dynamic_cast<Quellbrook::Core::IStick*>(c.get())) return s;
    }
    return nullptr;
}

}  // namespace

Platform::TrailRenderer* TouchableSlice::Trail() const { return _trail.Get(); }

void TouchableSlice::OnStart() {
    // A trail that is already set is kept, so a copy of the template is made at most once. The
    // copy goes under this object's parent and stays hidden until a press.
    if (!_trail.Get()) {
        if (Platform::TrailRenderer* t = slicer.Get()) {
            Platform::SceneObject* copy = Platform::Instantiate(t->GetSceneObject(), GetTransform().Parent());
            _trail = copy->GetComponent<Platform::TrailRenderer>();
        }
    }
    if (Platform::TrailRenderer* t = _trail.Get()) {
        t->Clear();
        t->GetSceneObject().SetActive(false);
    }
}

void TouchableSlice::OnFingerDown() {
    // Ignores a finger-down event that does not come with a press of button 0.
    if (!Platform::Input::GetMouseButtonDown(0)) return;
    if (Platform::TrailRenderer* t = _trail.Get()) {
        t->Clear();
        t->GetSceneObject().SetActive(true);
    }
    _cutOn = true;
    // Both points start at the press; a point left from the last swipe would make the first ray
    // cross everything in between.
    _oldMouse = _currentMouse = PointerWorld();
}

void TouchableSlice::OnFingerUp() {
    if (Platform::TrailRenderer* t = _trail.Get()) {
        t->Clear();
        t->GetSceneObject().SetActive(false);
    }
    _cutOn = false;
}

void TouchableSlice::MoveTrailToCursor(Platform::Vector2 screenPosition) {
    Platform::TrailRenderer* t = _trail.Get();
    // The level template cannot reach the scene's camera; without one the main camera serves.
    Platform::Camera* cam = camera.IsSet() ? camera.Get() : Platform::Camera::Main();
    if (t == nullptr || cam == nullptr) return;
    // The third component is the depth in front of the camera, not a world z.
    t->GetTransform().SetPosition(cam->ScreenToWorldPoint({screenPosition.x, screenPosition.y, distanceCamera}));
}

void TouchableSlice::OnUpdate() {
    if (!_cutOn) return;
    Platform::Vector3 m = Platform::Input::MousePosition();
    MoveTrailToCursor({m.x, m.y});
    _currentMouse = PointerWorld();
    Cast();
}

void TouchableSlice::Cast() {
    const Platform::Vector2 from{_oldMouse.x, _oldMouse.y};
    const Platform::Vector2 delta{_currentMouse.x - _oldMouse.x, _currentMouse.y - _oldMouse.y};
    const float length = delta.Magnitude();
    // Moved on before the early returns below, so a ray that hits nothing still hands its end to
    // the next one.
    _oldMouse = _currentMouse;
    if (!(length > 0.0f)) return;  // the pointer held still casts nothing
    // The direction is the step divided by its length: a step of (3, 4) has length 5 and direction
    // (0.6, 0.8). The zero-length check above keeps this division valid.
    Platform::RaycastHit2D hit = Platform::Physics2D::Raycast(from, delta / length, length, layerMarkTouch);
    Platform::Collider2D* c = hit.collider.Get();
    if (c == nullptr) return;
    Platform::SceneObject& o = c->GetSceneObject();
    if (o.CompareTag("Rope")) {
        // Ropes are cut here once they are part of the game.
        return;
    }
    if (o.CompareTag("Stick")) {
        if (Quellbrook::Core::IStick* stick = StickAbove(&o)) stick->Move(1.0f);
    }
}

void TouchableSlice::Describe(Platform::TypeBuilder<TouchableSlice>& t) {
    t.Field("distanceCamera", &TouchableSlice::distanceCamera)
        .Field("layerMarkTouch", &TouchableSlice::layerMarkTouch)
        .Field("camera", &TouchableSlice::camera)
        .Field("slicer", &TouchableSlice::slicer)
        // Scene data binds the finger events to these.
        .Method("OnFingerDown", &TouchableSlice::OnFingerDown)
        .Method("OnFingerUp", &TouchableSlice::OnFingerUp);
}

PLATFORM_REGISTER_TYPE(TouchableSlice, "TouchableSlice")
