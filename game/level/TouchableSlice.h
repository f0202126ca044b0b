#pragma once
// The swipe: from finger down to finger up a trail follows the pointer, and every frame one
// ray from the previous to the current pointer point acts on the first pin or rope segment
// it crosses.
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace Platform {
class Camera;
class TrailRenderer;
}  // namespace Platform

class TouchableSlice : public Platform::Component {
public:
    // Bound in scene data to a finger-events component's down and up calls.
    void OnFingerDown();
    void OnFingerUp();
    // Places the trail under a screen point.
    void MoveTrailToCursor(Platform::Vector2 screenPosition);
    bool IsCutting() const { return _cutOn; }
    Platform::TrailRenderer* Trail() const;

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(Platform::TypeBuilder<TouchableSlice>& t);

private:
    void Cast();

    // Authored.
    /// Depth in front of `camera` at which the trail is drawn.
    float distanceCamera = 5.0f;
    /// The physics layers a swipe can hit.
    Platform::LayerMask layerMarkTouch;
    /// The camera that places the trail.
    Platform::Ref<Platform::Camera> camera;
    /// The trail template.
    Platform::Ref<Platform::TrailRenderer> slicer;

    // Run-time state.
    Platform::Ref<Platform::TrailRenderer> _trail;
    bool _cutOn = false;
    Platform::Vector3 _oldMouse{};
    Platform::Vector3 _currentMouse{};
};
