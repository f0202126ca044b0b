/*
 * Checks outlines and cuts them into convex pieces for Box2D, working only on the arguments passed
 * in and keeping no state between calls. The turn, convexity, hull and triangle tests all read the
 * sign of Cross, so they depend on winding: counter-clockwise is positive. Decompose ties the
 * parts together: it welds close points, rejects what PolygonProblem names, forces
 * counter-clockwise order, then returns a small convex outline whole or clips it into triangles
 * and merges them. Pieces from that second path must still pass AcceptablePolygon.
 */
#include "platform/physics/Geometry2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace Platform::Geometry2D {
namespace {

// Twice the signed area of triangle o, a, b: positive when the path turns left at a, zero when the
// three are collinear. For (0,0), (1,0), (0,1) it gives 1; swapping the last two gives -1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// A proper crossing needs the ends of each segment strictly on opposite sides of the other. The
// zero cases then catch an end lying exactly on the other segment, so touching counts as crossing
// too.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSegment = [](Vector2 p, Vector2 q, Vector2 r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    if (d1 == 0 && onSegment(c, d, a)) return true;
    if (d2 == 0 && onSegment(c, d, b)) return true;
    if (d3 == 0 && onSegment(a, b, c)) return true;
    if (d4 == 0 && onSegment(a, b, d)) return true;
    return false;
}

// The triangle must be counter-clockwise. Points on its edges or corners count as inside.
bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Smallest area Box2D can take the centroid of without asserting.
constexpr float kMinArea = 1e-6f;

}  // namespace

float Affine::ScaleX() const { return std::sqrt(m00 * m00 + m10 * m10); }
float Affine::ScaleY() const { return std::sqrt(m01 * m01 + m11 * m11); }
// The comparisons are negated so that NaN also counts as degenerate. The determinant catches what
// the scales miss: with both axes mapped to (1,0) each scale is 1, yet the determinant is 0 and
// every shape collapses to a line.
bool Affine::Degenerate() const {
    constexpr float kMinScale = 1e-4f;
    return !(ScaleX() > kMinScale) || !(ScaleY() > kMinScale) || !(std::fabs(Determinant()) > kMinScale * kMinScale);
}
// The tolerance is absolute up to magnitude 1 and relative above it: about 0.001 for values near
// 1000. A NaN member makes the maps unequal.
bool Affine::NearlyEquals(const Affine& o) const {
    auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-6f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b))); };
    return near(m00, o.m00) && near(m01, o.m01) && near(m10, o.m10) && near(m11, o.m11) && near(tx, o.tx) &&
           near(ty, o.ty);
}

float WeldDistance() { return b2_linearSlop; }

// Shoelace sum over all edges, including last to first; an empty list gives 0. A counter-clockwise
// unit square gives 2.
float SignedArea2(const std::vector<Vector2>& pts) {
    float a = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        const Vector2& p = pts[i];
        const Vector2& q = pts[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

bool AllFinite(const std::vector<Vector2>& pts) {
    return std::all_of(pts.begin(), pts.end(), [](Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// Each point is compared with the last one kept, not with its input neighbour, so a long run of
// tiny steps still keeps a point whenever it has moved far enough. For closed paths the tail gives
// way and the first point stays.
std::vector<Vector2> Weld(const std::vector<Vector2>& pts, bool closed) {
    const float w2 = WeldDistance() * WeldDistance();
    std::vector<Vector2> out;
    for (Vector2 p : pts)
        if (out.empty() || (p - out.back()).SqrMagnitude() > w2) out.push_back(p);
    while (closed && out.size() > 1 && (out.front() - out.back()).SqrMagnitude() <= w2) out.pop_back();
    return out;
}

// Tests every pair of non-adjacent edges, so the cost grows with the square of the point count. A
// triangle has no such pair.
bool SelfIntersects(const std::vector<Vector2>& pts) {
    const size_t n = pts.size();
    if (n < 4) return false;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
            if (SegmentsCross(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) return true;
        }
    return false;
}

// Collinear corners pass, since only a right turn fails; a clockwise outline therefore fails. Only
// local turns are looked at, so the outline must already be known not to cross itself.
bool IsConvex(const std::vector<Vector2>& ccw) {
    const size_t n = ccw.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i)
        if (Cross(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) < 0) return false;
    return true;
}

// Monotone chain: sorted points build the lower side left to right, then the upper side on the way
// back. Popping on a cross of 0 as well as below is what drops collinear points.
std::vector<Vector2> ConvexHull(std::vector<Vector2> pts) {
    std::sort(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return pts;
    std::vector<Vector2> h(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    // The upper side starts at the second-last point because the last is already placed, and t
    // stops the pops from eating into the lower side. The walk ends on the first point again,
    // which the resize removes.
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    h.resize(k - 1);
    return h;
}

// Judges the hull, not the order given, so a concave list passes when its hull does. The hull is
// counter-clockwise, so its area needs no absolute value.
bool AcceptablePolygon(const std::vector<Vector2>& pts) {
    if (pts.size() < 3 || !AllFinite(pts)) return false;
    std::vector<Vector2> hull = Weld(ConvexHull(pts), true);
    if (hull.size() < 3 || hull.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    return SignedArea2(hull) * 0.5f > kMinArea;
}

std::string PolygonProblem(const std::vector<Vector2>& pts) {
    if (!AllFinite(pts)) return "a point is not a finite number";
    std::vector<Vector2> w = Weld(pts, true);
    if (w.size() < 3) return "a polygon needs at least 3 distinct points";
    // Area is tested before crossings, so a bow-tie whose halves cancel, such as (0,0), (1,1),
    // (1,0), (0,1), is reported as enclosing no area.
    if (std::fabs(SignedArea2(w)) * 0.5f <= kMinArea) return "the polygon's points enclose no area";
    if (SelfIntersects(w)) return "the polygon's outline crosses itself";
    return {};
}

std::vector<std::vector<Vector2>> Decompose(const std::vector<Vector2>& input, int maxVertices) {
    std::vector<Vector2> pts = Weld(input, true);
    if (!PolygonProblem(pts).empty()) return {};
    // The convexity and ear tests below take a left turn as convex, so a clockwise outline has to
    // be reversed first.
    if (SignedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());
    if (IsConvex(pts) && static_cast<int>(pts.size()) <= maxVertices) return {pts};

    // Ear clipping into triangles (as indices), then merging of neighbours across their shared
    // edges while the union stays convex and small enough. Only the two neighbours of a clipped
    // corner can change whether they are ears, so each clip costs one ear test of each: O(n²)
    // in all, and the merge is linear in the triangles.
    const size_t n = pts.size();
    // The corners still uncut form a linked ring, so clipping one only relinks its two neighbours
    // and the indices into pts stay valid.
    std::vector<size_t> prev(n), next(n);
    for (size_t i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    std::vector<bool> removed(n, false);
    size_t left = n;
    // An ear is a strict left turn with no other remaining corner inside its triangle or on its
    // edge. A collinear corner is never one.
    auto isEar = [&](size_t b) {
        const size_t a = prev[b], c = next[b];
        if (Cross(pts[a], pts[b], pts[c]) <= 0) return false;
        for (size_t k = next[c]; k != a; k = next[k])
            if (PointInTriangle(pts[k], pts[a], pts[b], pts[c])) return false;
        return true;
    };
    std::vector<size_t> candidates;
    for (size_t i = n; i-- > 0;)
        if (isEar(i)) candidates.push_back(i);
    std::vector<std::vector<size_t>> polys;
    while (left > 3 && !candidates.empty()) {
        const size_t b = candidates.back();
        candidates.pop_back();
        // Entries can be stale: a corner may be queued twice, already clipped, or no longer an ear
        // after a neighbour went.
        if (removed[b] || !isEar(b)) continue;
        const size_t a = prev[b], c = next[b];
        polys.push_back({a, b, c});
        removed[b] = true;
        next[a] = c;
        prev[c] = a;
        --left;
        if (isEar(c)) candidates.push_back(c);
        if (isEar(a)) candidates.push_back(a);
    }
    if (left == 3) {
        size_t first = 0;
        while (removed[first]) ++first;
        polys.push_back({prev[first], first, next[first]});
    }

    auto toPoints = [&](const std::vector<size_t>& idx) {
        std::vector<Vector2> out;
        for (size_t k : idx) out.push_back(pts[k]);
        return out;
    };
    // Which piece holds each directed edge a->b; a shared edge runs a->b in one and b->a in the other.
    std::unordered_map<std::uint64_t, size_t> owner;
    // Unique because b is below n: with n = 5, edge 1->3 gives 8 and 3->1 gives 16.
    auto key = [n](size_t a, size_t b) { return static_cast<std::uint64_t>(a) * n + b; };
    for (size_t i = 0; i < polys.size(); ++i)
        for (size_t e = 0; e < polys[i].size(); ++e) owner[key(polys[i][e], polys[i][(e + 1) % polys[i].size()])] = i;
    std::vector<bool> alive(polys.size(), true);
    for (size_t i = 0; i < polys.size(); ++i) {
        if (!alive[i]) continue;
        bool merged = true;
        // Each merge replaces polys[i], so the scan starts again on a fresh copy until no edge can
        // be merged.
        while (merged) {
            merged = false;
            const std::vector<size_t> p = polys[i];
            for (size_t ei = 0; ei < p.size() && !merged; ++ei) {
                const size_t a = p[ei], b = p[(ei + 1) % p.size()];
                // An edge of the original outline has no reversed twin, so the lookup fails and it
                // is skipped.
                auto it = owner.find(key(b, a));
                if (it == owner.end() || it->second == i || !alive[it->second]) continue;
                const size_t j = it->second;
                const auto& q = polys[j];
                size_t ej = 0;
                while (ej < q.size() && !(q[ej] == b && q[(ej + 1) % q.size()] == a)) ++ej;
                if (ej == q.size()) continue;
                std::vector<size_t> u;
                // The union has p + q - 2 corners. For p = {0,1,2} and q = {0,2,3}, sharing 2->0,
                // the first loop gives 0, 1, 2 and the second adds 3.
                for (size_t k = 0; k < p.size(); ++k) u.push_back(p[(ei + 1 + k) % p.size()]);  // b ... a
                for (size_t k = 2; k < q.size(); ++k) u.push_back(q[(ej + k) % q.size()]);      // after a, before b
                if (static_cast<int>(u.size()) > maxVertices || !IsConvex(toPoints(u))) continue;
                owner.erase(key(a, b));
                owner.erase(key(b, a));
                // The edges taken from j must now point to i, or later lookups would reach a dead
                // piece.
                for (size_t k = 0; k < u.size(); ++k) owner[key(u[k], u[(k + 1) % u.size()])] = i;
                polys[i] = std::move(u);
                alive[j] = false;
                merged = true;
            }
        }
    }
    std::vector<std::vector<size_t>> pieces;
    for (size_t i = 0; i < polys.size(); ++i)
        if (alive[i]) pieces.push_back(std::move(polys[i]));
    polys = std::move(pieces);

    std::vector<std::vector<Vector2>> out;
    for (const auto& p : polys) {
        auto piece = toPoints(p);
        // Slivers that shrink below three hull points or the minimum area are left out here.
        if (AcceptablePolygon(piece)) out.push_back(std::move(piece));
    }
    return out;
}

}  // namespace Platform::Geometry2D
