#pragma once
// Scrolls its renderer's picture sideways: the material's main texture offset is
// (scaled time since the game started × `speed`, 0), so the picture wraps around once every
// 1 / `speed` seconds.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RendererComponent.h"

class ScrollBackGround : public Platform::Component {
public:
    // Authored.
    /// Texture widths per second; 0.3 by default.
    float speed = 0.3f;

    // Run-time: its renderer, taken when it starts.
    Platform::Ref<Platform::RendererComponent> r;

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(Platform::TypeBuilder<ScrollBackGround>& t);
};
