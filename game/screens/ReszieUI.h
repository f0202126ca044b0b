#pragma once
// Scales the canvas by the screen's shape: tall screens (aspect 0.6 or less) match the
// reference width, wider ones the reference height; applied when created and again whenever
// the camera's aspect changes.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"

class ReszieUI : public Platform::Component {
public:
    static constexpr float kWideAspect = 0.6f;

    // Authored.
    /// The canvas's scaler.
    Platform::Ref<Platform::CanvasScaler> canvasScaler;
    /// The camera whose aspect it follows; the main camera at creation when unset.
    Platform::Ref<Platform::Camera> cam;

    // Run-time: the aspect last applied; 0 until the first frame.
    float aspect = 0.0f;

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(Platform::TypeBuilder<ReszieUI>& t);

private:
    void Apply(float currentAspect);
};
