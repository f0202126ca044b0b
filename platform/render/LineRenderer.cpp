#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Errors.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawContext.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(LineRenderer, "Platform.LineRenderer")

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) throw ArgumentOutOfRangeError("index");
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= PositionCount()) throw ArgumentOutOfRangeError("index");
    positions[static_cast<size_t>(index)] = p;
}

Bounds LineRenderer::GetBounds() const {
    if (positions.size() < 2) return RendererComponent::GetBounds();
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    auto world = [&](Vector3 p) { return useWorldSpace ? p : m.MultiplyPoint(p); };
    Bounds b(world(positions[0]), {});
    for (size_t i = 1; i < positions.size(); ++i) b.Encapsulate(world(positions[i]));
    float half = std::max(std::fabs(startWidth), std::fabs(endWidth)) * 0.5f;
    b.extents += Vector3{half, half, 0};
    return b;
}

void LineRenderer::Draw(DrawContext& ctx) {
    if (positions.size() < 2) return;
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    std::vector<Vector3> world(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) world[i] = useWorldSpace ? positions[i] : m.MultiplyPoint(positions[i]);
    std::vector<float> len(world.size(), 0.0f);
    for (size_t i = 1; i < world.size(); ++i) len[i] = len[i - 1] + (world[i] - world[i - 1]).Magnitude();
    float total = len.back();
    std::vector<float> widths(world.size());
    std::vector<Color> colors(world.size());
    for (size_t i = 0; i < world.size(); ++i) {
        float t = total > 0.0f ? len[i] / total : static_cast<float>(i) / static_cast<float>(world.size() - 1);
        widths[i] = startWidth + (endWidth - startWidth) * t;
        colors[i] = colorGradient.Evaluate(t) * DrawnMaterial().color;
    }
    ctx.Strip(world, widths, colors);
}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
    t.Include<RendererComponent>()
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("colorGradient", &LineRenderer::colorGradient);
}

}  // namespace Platform
