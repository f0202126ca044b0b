/*
 * Fills an outline with a repeated texture or, failing that, with a plain colour. Draw tries
 * DrawTiled first and draws one coloured polygon if it returns false. DrawTiled triangulates the
 * outline, cuts each triangle along the tile grid with ClipToBox and gathers the pieces into one
 * vertex and index list for a single renderer call. The grid and the clipping are in local units,
 * so the tiles move, turn and scale with the object.
 */
#include "platform/render/SpriteShapeRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/DrawContext.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(SpriteShapeRenderer, "Platform.SpriteShapeRenderer")

Bounds SpriteShapeRenderer::GetBounds() const {
    if (points.empty()) return RendererComponent::GetBounds();
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    Bounds b(m.MultiplyPoint({points[0].x, points[0].y, 0}), {});
    // Boxes the transformed points themselves, which fits a rotated outline more closely than
    // transforming a local box would.
    for (Vector2 p : points) b.Encapsulate(m.MultiplyPoint({p.x, p.y, 0}));
    return b;
}

namespace {
// The part of convex polygon `in` inside the axis-aligned box lo..hi (Sutherland-Hodgman).
void ClipToBox(const std::vector<Vector2>& in, Vector2 lo, Vector2 hi, std::vector<Vector2>& out, std::vector<Vector2>& scratch) {
    out = in;
    // Each pass trims what the previous one left against one side, in the order left, right,
    // bottom, top.
    for (int edge = 0; edge < 4 && !out.empty(); ++edge) {
        auto inside = [&](Vector2 p) {
            switch (edge) {
                case 0: return p.x >= lo.x;
                case 1: return p.x <= hi.x;
                case 2: return p.y >= lo.y;
                default: return p.y <= hi.y;
            }
        };
        // Called only when a and b lie on different sides, so da and db differ and the division is
        // defined. With lo.x = 2, a.x = 1 and b.x = 5, da is -1, db is 3 and t is 0.25, which
        // lands on x = 2.
        auto cross = [&](Vector2 a, Vector2 b) {
            const bool vertical = edge < 2;
            const float at = edge == 0 ? lo.x : edge == 1 ? hi.x : edge == 2 ? lo.y : hi.y;
            const float da = (vertical ? a.x : a.y) - at, db = (vertical ? b.x : b.y) - at;
            const float t = da / (da - db);
            return Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        };
        scratch.swap(out);
        out.clear();
        for (size_t i = 0; i < scratch.size(); ++i) {
            const Vector2 a = scratch[i], b = scratch[(i + 1) % scratch.size()];
            const bool ia = inside(a), ib = inside(b);
            // Each side can add at most one corner to a convex polygon, so a triangle comes out
            // with seven at the most.
            if (ia) out.push_back(a);
            if (ia != ib) out.push_back(cross(a, b));
        }
    }
}
}  // namespace

bool SpriteShapeRenderer::DrawTiled(DrawContext& ctx, const Matrix4x4& m) {
    SpriteShape* profile = spriteShape.Get();
    Sprite* texture = profile != nullptr ? profile->FillTexture() : nullptr;
    if (texture == nullptr || points.size() < 3) return false;
    const Vector2 px = texture->Rect();
    const float ppu = texture->PixelsPerUnit();
    if (!(px.x > 0 && px.y > 0 && ppu > 0)) return false;
    const Vector2 tile{px.x / ppu, px.y / ppu};
    Vector2 lo = points[0], hi = points[0];
    for (Vector2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Columns run from x0 up to but not including x1: with tiles 2 wide, an outline from -1 to 5
    // gives -1 and 3, four columns.
    const int x0 = static_cast<int>(std::floor(lo.x / tile.x)), x1 = static_cast<int>(std::ceil(hi.x / tile.x));
    const int y0 = static_cast<int>(std::floor(lo.y / tile.y)), y1 = static_cast<int>(std::ceil(hi.y / tile.y));
    // Multiplied as doubles because the product of two large int spans could overflow. The count
    // covers the outline's whole bounding box, so a thin diagonal shape counts tiles it never
    // touches.
    if (static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0) > kMaxTiles) {
        if (!warnedTiles_) {
            warnedTiles_ = true;
            Log::Warning("'" + GetSceneObject().Name() + "': the fill texture '" + texture->Name() +
                         "' would need more than " + std::to_string(kMaxTiles) + " tiles; the shape is filled with its colour");
        }
        return false;
    }
    const std::vector<int> tris = Triangulate(points);
    // One screen pixel in local units.
    const Vector3 ax = m.MultiplyVector({1, 0, 0}), ay = m.MultiplyVector({0, 1, 0});
    // The larger axis scale gives the smaller pad, at most one pixel along either axis: 50 pixels
    // per unit at scale 2 give 0.01 local units.
    const float localScale = std::max(std::sqrt(ax.x * ax.x + ax.y * ax.y), std::sqrt(ay.x * ay.x + ay.y * ay.y));
    const float pixelsPerLocal = ctx.PixelsPerUnit() * localScale;
    const float pad = pixelsPerLocal > 0 && std::isfinite(pixelsPerLocal) ? 1.0f / pixelsPerLocal : 0.0f;
    std::vector<Vertex> v;
    std::vector<int> idx;
    std::vector<Vector2> tri(3), piece, scratch;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        for (int k = 0; k < 3; ++k) tri[k] = points[tris[t + k]];
        // The triangle's own box limits the cells visited, so small triangles in a wide outline
        // stay cheap.
        Vector2 tlo = tri[0], thi = tri[0];
        for (Vector2 p : tri) {
            tlo = {std::min(tlo.x, p.x), std::min(tlo.y, p.y)};
            thi = {std::max(thi.x, p.x), std::max(thi.y, p.y)};
        }
        for (int cy = static_cast<int>(std::floor(tlo.y / tile.y)); cy < static_cast<int>(std::ceil(thi.y / tile.y)); ++cy)
            for (int cx = static_cast<int>(std::floor(tlo.x / tile.x)); cx < static_cast<int>(std::ceil(thi.x / tile.x)); ++cx) {
                const Vector2 clo{cx * tile.x, cy * tile.y}, chi{(cx + 1) * tile.x, (cy + 1) * tile.y};
                // Neighbouring tiles overlap by a pixel, which shows the tile's edge, so the
                // rasteriser leaves no hairline between them.
                ClipToBox(tri, clo - Vector2{pad, pad}, chi + Vector2{pad, pad}, piece, scratch);
                // A cell within the triangle's box may still miss the triangle and leave nothing
                // to fill.
                if (piece.size() < 3) continue;
                const int base = static_cast<int>(v.size());
                for (Vector2 p : piece) {
                    // v runs down the stored picture, y runs up the shape. Clamped: rounding
                    // must not push a corner past the picture (SDL rejects the whole batch).
                    const Vector2 uv{std::clamp((p.x - clo.x) / tile.x, 0.0f, 1.0f), std::clamp(1.0f - (p.y - clo.y) / tile.y, 0.0f, 1.0f)};
                    v.push_back({ctx.ToScreen(m.MultiplyPoint({p.x, p.y, 0})), color, uv});
                }
                // A clipped triangle stays convex, so a fan from its first corner covers it: five
                // corners give 0-1-2, 0-2-3 and 0-3-4. `base` shifts these to where the piece
                // starts in the shared vertex list.
                for (int k = 1; k + 1 < static_cast<int>(piece.size()); ++k) idx.insert(idx.end(), {base, base + k, base + k + 1});
            }
    }
    if (!idx.empty()) ctx.GetRenderer().DrawTriangles(&texture->GetBitmap(), v, idx);
    return true;
}

void SpriteShapeRenderer::Draw(DrawContext& ctx) {
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    // DrawTiled returns false only before its renderer call, so the colour fill below never lands
    // on top of tiles.
    if (DrawTiled(ctx, m)) return;
    std::vector<Vector3> world;
    world.reserve(points.size());
    for (Vector2 p : points) world.push_back(m.MultiplyPoint({p.x, p.y, 0}));
    ctx.Polygon(world, color);
}

void SpriteShapeRenderer::Describe(TypeBuilder<SpriteShapeRenderer>& t) {
    t.Include<RendererComponent>()
        .Field("points", &SpriteShapeRenderer::points)
        .Field("color", &SpriteShapeRenderer::color)
        .Field("spriteShape", &SpriteShapeRenderer::spriteShape);
}

}  // namespace Platform
