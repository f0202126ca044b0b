#pragma once
// Debug lines and rays in world space, drawn by the main camera on top of the world while
// the engine's debug-drawing switch (GuiHandlers::DebugDrawing) is on. A line lasts `duration` seconds of scaled game time; 0
// means the next drawn frame only. Depth test is kept for callers, the 2D renderer draws
// every line on top. Without a running engine the calls do nothing.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/core/Vector.h"
#include "platform/render/RenderModule.h"

namespace Platform {

struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color;
    float expires;  // game time after which it goes (seconds)
    bool depthTest;
};

class DebugLines final : public EngineModule, public IOverlayDrawer {
public:
    DebugLines();

    static void DrawLine(Vector3 start, Vector3 end, Color color = Color::White(), float duration = 0.0f,
                         bool depthTest = true);
    // From start to start + direction.
    static void DrawRay(Vector3 start, Vector3 direction, Color color = Color::White(), float duration = 0.0f,
                        bool depthTest = true);

    // The running engine's lines still to draw, or null without an engine.
    static DebugLines* Current();
    const std::vector<DebugLine>& Lines() const { return lines_; }

    void DrawOverlay(Renderer& renderer) override;
    void OnEndOfFrame() override;

private:
    std::vector<DebugLine> lines_;
};

}  // namespace Platform
