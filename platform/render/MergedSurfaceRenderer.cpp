/*
 * Gathers the active children's positions, builds a merged surface from them and draws its pieces,
 * then its outlines as a rim. Draw calls Rebuild first, so the surface and the centre buffer held
 * by the object match the children at that moment. GetBounds gathers the centres again and does
 * not depend on an earlier draw.
 */
#include "platform/render/MergedSurfaceRenderer.h"

#include <cmath>

#include "platform/core/Errors.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawContext.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(MergedSurfaceRenderer, "Platform.MergedSurfaceRenderer")

void MergedSurfaceRenderer::Describe(TypeBuilder<MergedSurfaceRenderer>& t) {
    t.Include<RendererComponent>()
        .Field("radius", &MergedSurfaceRenderer::radius)
        .Field("threshold", &MergedSurfaceRenderer::threshold)
        .Field("cellSize", &MergedSurfaceRenderer::cellSize)
        .Field("color", &MergedSurfaceRenderer::color)
        .Field("rimColor", &MergedSurfaceRenderer::rimColor)
        .Field("rimWidth", &MergedSurfaceRenderer::rimWidth);
}

// Reports bad values by throwing, where MergedSurface::Build would quietly leave the surface
// empty. The negated comparisons also reject NaN.
void MergedSurfaceRenderer::CheckAuthored() const {
    auto positive = [](float v, const char* name) {
        if (!(v > 0.0f) || !std::isfinite(v)) throw ArgumentError(std::string("a merged surface's ") + name + " must be a number above 0");
    };
    positive(radius, "radius");
    positive(threshold, "threshold");
    positive(cellSize, "cellSize");
    if (!(rimWidth >= 0.0f) || !std::isfinite(rimWidth))
        throw ArgumentError("a merged surface's rimWidth must be a number from 0 up");
}

// Looks at direct children and their own active flag. Their z is ignored: the surface lies flat at
// the z of this object.
void MergedSurfaceRenderer::Centres(std::vector<Vector2>& out) const {
    out.clear();
    for (const auto& child : GetSceneObject().Children()) {
        if (!child->IsActiveSelf()) continue;
        Vector3 p = child->GetTransform().Position();
        out.push_back({p.x, p.y});
    }
}

// The returned reference is to the member surface, so the next rebuild or draw changes what it
// shows.
const MergedSurface& MergedSurfaceRenderer::Rebuild() {
    Centres(centres_);
    surface_.Build(centres_, radius, threshold, cellSize);
    return surface_;
}

void MergedSurfaceRenderer::Draw(DrawContext& ctx) {
    Rebuild();
    const float z = GetTransform().Position().z;
    ctx.ConvexPolygons(surface_.FillPieces(), z, color);
    if (rimWidth <= 0.0f) return;
    std::vector<Vector3> points;
    std::vector<float> widths;
    std::vector<Color> colors;
    for (const auto& outline : surface_.Outlines()) {
        // Closed: run past the start once more so the first corner is joined too.
        points.clear();
        for (Vector2 p : outline) points.push_back({p.x, p.y, z});
        points.push_back(points[0]);
        // The outline has at least three points, so both reads are valid. An outline of 4 points
        // becomes a strip of 6.
        points.push_back(points[1]);
        widths.assign(points.size(), rimWidth);
        colors.assign(points.size(), rimColor);
        ctx.Strip(points, widths, colors);
    }
}

Bounds MergedSurfaceRenderer::GetBounds() const {
    // A local list, because this const method must leave the buffer used for drawing alone.
    std::vector<Vector2> c;
    Centres(c);
    if (c.empty()) return RendererComponent::GetBounds();
    const float z = GetTransform().Position().z;
    Bounds b({c[0].x, c[0].y, z}, {});
    for (Vector2 p : c) b.Encapsulate({p.x, p.y, z});
    // A kernel is zero from radius outwards, so radius is the reach added on both axes.
    b.extents = b.extents + Vector3{radius, radius, 0};
    return b;
}

}  // namespace Platform
