/*
 * Draws a polyline by bringing its points into world space, measuring the running length along
 * them and deriving width and colour from the fraction of that length. Without a texture the whole
 * line goes out as one strip; with one it is cut into quads along the tiles. The bounds use the
 * same point mapping as the drawing, so the two must change together.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Errors.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Sprite.h"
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
    // Widths and multiplier may be negative, so their magnitudes count. Widths 0.1 and 0.3 with
    // multiplier 2 give half = 0.3. Depth is not widened because the line has its width in x and
    // y.
    float half = std::max(std::fabs(startWidth), std::fabs(endWidth)) * std::fabs(widthMultiplier) * 0.5f;
    b.extents += Vector3{half, half, 0};
    return b;
}

void LineRenderer::Draw(DrawContext& ctx) {
    if (positions.size() < 2) return;
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    std::vector<Vector3> world(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) world[i] = useWorldSpace ? positions[i] : m.MultiplyPoint(positions[i]);
    std::vector<float> len(world.size(), 0.0f);
    // Running length up to each point: points 1 and then 2 units apart give 0, 1, 3.
    for (size_t i = 1; i < world.size(); ++i) len[i] = len[i - 1] + (world[i] - world[i - 1]).Magnitude();
    float total = len.back();
    std::vector<float> widths(world.size());
    std::vector<Color> colors(world.size());
    for (size_t i = 0; i < world.size(); ++i) {
        // Going by length keeps the gradient even however unevenly the points are spaced. When all
        // points coincide the index stands in, which avoids dividing by zero; the early return
        // guarantees at least two points.
        float t = total > 0.0f ? len[i] / total : static_cast<float>(i) / static_cast<float>(world.size() - 1);
        widths[i] = (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
        colors[i] = colorGradient.Evaluate(t) * DrawnMaterial().color;
    }
    const Sprite* tex = DrawnMaterial().mainTexture.Get();
    if (tex == nullptr) {
        ctx.Strip(world, widths, colors);
        return;
    }
    // Textured: the texture's width runs along the line `repeat` times, in quads cut at
    // every point and every tile edge so that each quad shows one stretch of one tile.
    float repeat = textureRepeatProperty.empty() ? 1.0f : GetFloat(textureRepeatProperty);
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    if (!(repeat > 0.0f) || !std::isfinite(repeat)) repeat = 1.0f;
    if (!(total > 0.0f)) return;
    // World length of one tile. With total 3 and repeat 2 it is 1.5, so a segment from 1 to 3
    // becomes two quads: 1 to 1.5 with u 0.67 to 1, and 1.5 to 3 with u 0 to 1.
    const float tile = total / repeat;
    for (size_t i = 1; i < world.size(); ++i) {
        const float l0 = len[i - 1], l1 = len[i];
        // Repeated points have no direction, and dividing by their distance would fail.
        if (!(l1 > l0)) continue;
        const Vector3 a = world[i - 1], b = world[i];
        const Vector3 dir = (b - a) / (l1 - l0);
        const Vector3 normal{-dir.y, dir.x, 0.0f};
        for (float s0 = l0; s0 < l1;) {
            const float tileIndex = std::floor(s0 / tile);
            const float s1 = std::min(l1, (tileIndex + 1.0f) * tile);
            // Rounding can put the next tile edge at or before s0; without this exit the loop
            // would not advance.
            if (!(s1 > s0)) break;
            const float f0 = (s0 - l0) / (l1 - l0), f1 = (s1 - l0) / (l1 - l0);
            const float w0 = (widths[i - 1] + (widths[i] - widths[i - 1]) * f0) * 0.5f;
            const float w1 = (widths[i - 1] + (widths[i] - widths[i - 1]) * f1) * 0.5f;
            const Vector3 p0 = a + dir * (s0 - l0), p1 = a + dir * (s1 - l0);
            // The normal points left of the direction of travel, which gives the corner order that
            // Quad expects.
            const Vector3 corners[4] = {p0 - normal * w0, p1 - normal * w1, p1 + normal * w1, p0 + normal * w0};
            const float u0 = s0 / tile - tileIndex, u1 = std::min(1.0f, s1 / tile - tileIndex);
            // A quad takes one flat colour, that of the point its segment starts from.
            ctx.Quad(&tex->GetBitmap(), corners, colors[i - 1], {u0, 0.0f}, {u1, 1.0f});
            s0 = s1;
        }
    }
}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
    t.Include<RendererComponent>()
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("colorGradient", &LineRenderer::colorGradient)
        .Field("textureRepeatProperty", &LineRenderer::textureRepeatProperty);
}

}  // namespace Platform
