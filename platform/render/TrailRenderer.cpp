/*
 * Draws a fading ribbon behind a moving object. OnLateUpdate keeps a list of timed world
 * positions, oldest first, dropping expired ones and adding the current position once it is far
 * enough from the last. Draw turns each point's age into a width and a colour and hands them all
 * over as one strip.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawContext.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(TrailRenderer, "Platform.TrailRenderer")

void TrailRenderer::OnLateUpdate() {
    double now = Engine::Require().Elapsed();
    // Runs before the emitting check, so a trail that has stopped emitting still dies away.
    std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
    if (!emitting) return;
    Vector3 here = GetTransform().Position();
    // Measured from the last stored point, not the last frame, so slow movement adds up until a
    // point is due.
    if (points_.empty() || (here - points_.back().position).Magnitude() >= minVertexDistance) points_.push_back({here, now});
}

void TrailRenderer::Draw(DrawContext& ctx) {
    if (points_.size() < 2) return;
    double now = Engine::Require().Elapsed();
    std::vector<Vector3> world(points_.size());
    std::vector<float> widths(points_.size());
    std::vector<Color> colors(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) {
        // 0 at the head (newest), 1 at the tail.
        float age = time > 0.0f ? static_cast<float>((now - points_[i].born) / time) : 1.0f;
        world[i] = points_[i].position;
        // With time 2, startWidth 1 and endWidth 0, a point 0.5 seconds old has age 0.25 and width
        // 0.75.
        widths[i] = startWidth + (endWidth - startWidth) * age;
        colors[i] = colorGradient.Evaluate(age) * DrawnMaterial().color;
    }
    ctx.Strip(world, widths, colors);
}

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& t) {
    t.Include<RendererComponent>()
        .Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("colorGradient", &TrailRenderer::colorGradient);
}

}  // namespace Platform
