/*
 * Turns world-space shapes into screen-space triangles for the renderer. The constructor copies
 * the camera's position, scale and screen size, so a context does not notice a camera that moves
 * or a screen that resizes afterwards. The drawing methods project their points through those
 * copies and submit vertices with an index list. Outlines that may be concave are cut up by
 * Triangulate; the other shapes have index patterns fixed by their point order.
 */
#include "platform/render/DrawContext.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace Platform {

DrawContext::DrawContext(Renderer& renderer, const Camera* camera) : renderer_(renderer), camera_(camera) {
    if (camera_ == nullptr) return;
    eye_ = camera_->GetTransform().Position();
    unitsPerPixel_ = camera_->UnitsPerPixel();
    pixels_ = camera_->PixelSize();
}

// Camera::WorldToScreenPoint with the camera read once.
Vector2 DrawContext::ToScreen(Vector3 world) const {
    // Without a camera, x and y are taken as pixels already, which matches PixelsPerUnit returning
    // 1.
    if (camera_ == nullptr) return {world.x, world.y};
    const float u = unitsPerPixel_;
    if (u <= 0.0f) return {0, 0};
    return {(world.x - eye_.x) / u + pixels_.x * 0.5f, (world.y - eye_.y) / u + pixels_.y * 0.5f};
}

float DrawContext::PixelsPerUnit() const {
    if (camera_ == nullptr) return 1.0f;
    return unitsPerPixel_ > 0.0f ? 1.0f / unitsPerPixel_ : 0.0f;
}

void DrawContext::Quad(const Bitmap* texture, const Vector3 corners[4], Color color, Vector2 uv0, Vector2 uv1) {
    // Kept from quad to quad: drawing is on the main thread and the renderer copies them.
    thread_local std::vector<Vertex> v(4);
    // With uv0 (0, 0) and uv1 (1, 1), the corners get (0, 1), (1, 1), (1, 0) and (0, 0) in turn,
    // so their order decides which way up the picture lies.
    Vector2 uvs[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
    for (int i = 0; i < 4; ++i) v[i] = {ToScreen(corners[i]), color, uvs[i]};
    static const std::vector<int> idx{0, 1, 2, 0, 2, 3};
    renderer_.DrawTriangles(texture, v, idx);
}

void DrawContext::Polygon(const std::vector<Vector3>& points, Color color) {
    if (points.size() < 3) return;
    std::vector<Vector2> flat(points.size());
    std::vector<Vertex> v(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // Triangulation sees only world x and y. Its indices still fit the projected vertices
        // because both arrays keep the order of the points.
        flat[i] = {points[i].x, points[i].y};
        v[i] = {ToScreen(points[i]), color, {0, 0}};
    }
    renderer_.DrawTriangles(nullptr, v, Triangulate(flat));
}

void DrawContext::ConvexPolygons(const std::vector<std::vector<Vector2>>& pieces, float z, Color color) {
    std::vector<Vertex> v;
    std::vector<int> idx;
    for (const auto& piece : pieces) {
        if (piece.size() < 3) continue;
        int base = static_cast<int>(v.size());
        for (Vector2 p : piece) v.push_back({ToScreen({p.x, p.y, z}), color, {0, 0}});
        // Fans out from the piece's first point, which is right only for convex pieces. Four
        // points at base 4 give 4, 5, 6 and 4, 6, 7.
        for (int k = 1; k + 1 < static_cast<int>(piece.size()); ++k) idx.insert(idx.end(), {base, base + k, base + k + 1});
    }
    if (!idx.empty()) renderer_.DrawTriangles(nullptr, v, idx);
}

// Widths are in world units. Both widths and colors are indexed by point, so each needs at least
// as many entries as points.
void DrawContext::Strip(const std::vector<Vector3>& points, const std::vector<float>& widths, const std::vector<Color>& colors) {
    if (points.size() < 2) return;
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.reserve(points.size() * 2);
    for (size_t i = 0; i < points.size(); ++i) {
        Vector2 p = ToScreen(points[i]);
        // The direction at a point runs from its previous to its next neighbour, which lets
        // adjoining segments share one edge at a bend. The end points stand in for their own
        // absent neighbour.
        Vector2 a = ToScreen(points[i == 0 ? 0 : i - 1]);
        Vector2 b = ToScreen(points[i + 1 < points.size() ? i + 1 : i]);
        Vector2 d{b.x - a.x, b.y - a.y};
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Coinciding neighbours give no direction, so a fixed upward normal replaces a division by
        // zero.
        Vector2 n = len > 0.0f ? Vector2{-d.y / len, d.x / len} : Vector2{0, 1};
        float half = widths[i] * PixelsPerUnit() * 0.5f;
        v.push_back({{p.x + n.x * half, p.y + n.y * half}, colors[i], {0, 0}});
        v.push_back({{p.x - n.x * half, p.y - n.y * half}, colors[i], {0, 0}});
        if (i > 0) {
            int k = static_cast<int>(2 * i);
            // Each point adds two vertices, and this joins them to the previous pair. At i = 1, k
            // is 2 and the triangles are 0, 1, 2 and 1, 3, 2.
            idx.insert(idx.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
        }
    }
    renderer_.DrawTriangles(nullptr, v, idx);
}

// Ear clipping: cuts off one convex corner at a time until three points remain. The result holds
// indices into pts, three a triangle, and is empty for fewer than three points.
std::vector<int> Triangulate(const std::vector<Vector2>& pts) {
    std::vector<int> out;
    int n = static_cast<int>(pts.size());
    if (n < 3) return out;
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const Vector2& a = pts[i];
        const Vector2& b = pts[(i + 1) % n];
        // Sums to twice the signed area, positive for a counter-clockwise outline: the unit square
        // from (0, 0) through (1, 0) gives 2.
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    std::vector<int> ring(n);
    for (int i = 0; i < n; ++i) ring[i] = area >= 0 ? i : n - 1 - i;  // counter-clockwise
    auto cross = [&](int a, int b, int c) {
        return (static_cast<double>(pts[b].x) - pts[a].x) * (static_cast<double>(pts[c].y) - pts[a].y) -
               (static_cast<double>(pts[b].y) - pts[a].y) * (static_cast<double>(pts[c].x) - pts[a].x);
    };
    auto inside = [&](int p, int a, int b, int c) {
        // Points on an edge count as inside, so a vertex touching a candidate ear also blocks it.
        return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
    };
    int guard = 0;
    while (ring.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        int m = static_cast<int>(ring.size());
        for (int i = 0; i < m; ++i) {
            int a = ring[(i + m - 1) % m], b = ring[i], c = ring[(i + 1) % m];
            // In a counter-clockwise ring, a cross product of 0 or less marks a straight or inward
            // corner, which cannot be an ear.
            if (cross(a, b, c) <= 0) continue;
            bool ear = true;
            for (int j = 0; j < m && ear; ++j) {
                int p = ring[j];
                if (p != a && p != b && p != c && inside(p, a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.insert(out.end(), {a, b, c});
            ring.erase(ring.begin() + i);
            clipped = true;
            // The erase shifts the ring and makes m stale, so the search starts again from the
            // shorter ring.
            break;
        }
        if (!clipped) break;  // degenerate outline: fan out the rest
    }
    // Also emits the final triangle in the normal case, when three points are left.
    for (size_t i = 1; i + 1 < ring.size(); ++i) out.insert(out.end(), {ring[0], ring[i], ring[i + 1]});
    return out;
}

}  // namespace Platform
