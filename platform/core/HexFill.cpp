/*
 * Lays rows of candidate points over the polygon's bounding box and keeps those that Inside
 * accepts and SegmentDistance finds far enough from each edge. Unusable input gives an empty
 * result, while an oversized grid throws before the loops start.
 */
#include "platform/core/HexFill.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Errors.h"
#include "platform/core/TextForms.h"

namespace Platform {
namespace {

struct P {
    double x, y;
};

// Even-odd test: each edge crossed by a ray from q towards +x flips the result, so winding does
// not matter. The first condition is false for horizontal edges, which keeps the division from
// dividing by zero.
bool Inside(const std::vector<P>& poly, P q) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const P& a = poly[i];
        const P& b = poly[j];
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

double SegmentDistance(P a, P b, P q) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // Clamping keeps the nearest point on the segment; a zero-length edge (a repeated point) is
    // measured from a.
    double t = len2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    double ex = a.x + t * dx - q.x, ey = a.y + t * dy - q.y;
    return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

std::vector<Vector2> HexFill::Points(const std::vector<Vector2>& polygon, float spacing) {
    std::vector<Vector2> out;
    if (polygon.size() < 3 || !(spacing > 0.0f) || !std::isfinite(spacing)) return out;
    std::vector<P> poly;
    poly.reserve(polygon.size());
    double minX = polygon[0].x, maxX = minX, minY = polygon[0].y, maxY = minY;
    for (const Vector2& v : polygon) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return out;
        poly.push_back({v.x, v.y});
        minX = std::min(minX, double(v.x));
        maxX = std::max(maxX, double(v.x));
        minY = std::min(minY, double(v.y));
        maxY = std::max(maxY, double(v.y));
    }
    const double s = spacing;
    const double half = s / 2.0;
    // Grid points that land exactly half a spacing from an edge (a rectangle's first row) count
    // as clear despite rounding.
    const double clear = half * (1.0 - 1e-9);
    const double rowStep = s * std::sqrt(3.0) / 2.0;
    // Height 10 and spacing 2: 8 / 1.732 = 4.6, so 5 rows. The 1e-9 keeps an exact fit from losing
    // its last row to rounding.
    const double rowCount = std::floor((maxY - minY - s) / rowStep + 1e-9) + 1.0;
    // May count one column too many: width 10 and spacing 2 give 6, and the sixth, at x = 11, ends
    // the row at the maxX check.
    const double colCount = std::floor((maxX - minX - s) / s + 1e-9) + 2.0;
    if (rowCount <= 0.0) return out;
    // Compared as doubles, before the casts to long, which could not hold a huge count.
    if (!(rowCount * colCount <= double(MaxGridPoints)))
        throw ArgumentOutOfRangeError("spacing", TextForms::FormatFloat(spacing),
                                      "The spacing lays more than " + std::to_string(MaxGridPoints) +
                                          " grid points over the region.");
    const long rows = static_cast<long>(rowCount);
    const long cols = static_cast<long>(colCount);
    for (long r = 0; r < rows; ++r) {
        double y = minY + half + double(r) * rowStep;
        double shift = (r % 2 == 1) ? half : 0.0;
        for (long c = 0; c < cols; ++c) {
            P q{minX + half + shift + double(c) * s, y};
            if (q.x > maxX) break;
            if (!Inside(poly, q)) continue;
            bool clearOfEdges = true;
            for (size_t i = 0, j = poly.size() - 1; i < poly.size() && clearOfEdges; j = i++)
                clearOfEdges = SegmentDistance(poly[j], poly[i], q) >= clear;
            if (clearOfEdges) out.push_back({static_cast<float>(q.x), static_cast<float>(q.y)});
        }
    }
    return out;
}

}  // namespace Platform
