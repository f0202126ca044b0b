/*
 * Collects timed world-space lines and draws them as thin quads in an overlay. DrawLine creates
 * the module on first use, and its constructor registers it with the render module. The overlay
 * pass only reads the list; removal waits for the end of the frame, so a line of zero duration is
 * still there when the overlay is drawn.
 */
#include "platform/render/DebugLines.h"

#include <cmath>

#include "platform/render/Camera.h"

namespace Platform {

DebugLines::DebugLines() { Engine::Require().GetOrAddModule<RenderModule>().AddOverlay(this); }

DebugLines* DebugLines::Current() {
    Engine* e = Engine::Current();
    return e ? e->FindModule<DebugLines>() : nullptr;
}

void DebugLines::DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest) {
    Engine* e = Engine::Current();
    if (e == nullptr) return;
    auto& self = e->GetOrAddModule<DebugLines>();
    float now = static_cast<float>(e->Elapsed());
    // A negative duration counts as 0. Such a line expires at the current time, and the <= test in
    // OnEndOfFrame then takes it out.
    self.lines_.push_back({start, end, color, now + (duration > 0.0f ? duration : 0.0f), depthTest});
}

void DebugLines::DrawRay(Vector3 start, Vector3 direction, Color color, float duration, bool depthTest) {
    DrawLine(start, start + direction, color, duration, depthTest);
}

void DebugLines::DrawOverlay(Renderer& renderer) {
    if (!Engine::Require().GetGuiHandlers().DebugDrawing() || lines_.empty()) return;
    Camera* cam = Camera::Main();
    if (cam == nullptr) return;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (const DebugLine& l : lines_) {
        Vector3 a3 = cam->WorldToScreenPoint(l.start), b3 = cam->WorldToScreenPoint(l.end);
        Vector2 a(a3.x, a3.y), b(b3.x, b3.y);
        Vector2 d = b - a;
        float len = d.Magnitude();
        // A line that projects to a single point has no direction, and the normal below would
        // divide by zero.
        if (len <= 0.0f) continue;
        // A one-pixel quad along the line.
        Vector2 n(-d.y / len * 0.5f, d.x / len * 0.5f);
        // Indices count from this line's first vertex, since all lines share one draw call. A line
        // from (0, 0) to (10, 0) has the normal (0, 0.5), so its quad spans y from -0.5 to 0.5.
        int base = static_cast<int>(vertices.size());
        vertices.push_back({a + n, l.color, {}});
        vertices.push_back({b + n, l.color, {}});
        vertices.push_back({b - n, l.color, {}});
        vertices.push_back({a - n, l.color, {}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    if (!indices.empty()) renderer.DrawTriangles(nullptr, vertices, indices);
}

// Lines go at the end of the frame they expire in, drawn or not, so none pile up while the
// switch is off.
void DebugLines::OnEndOfFrame() {
    float now = static_cast<float>(Engine::Require().Elapsed());
    std::erase_if(lines_, [now](const DebugLine& l) { return l.expires <= now; });
}

}  // namespace Platform
