/*
 * Sums a kernel around each centre onto a grid of nodes, then walks the cells to cut out the area
 * at or above the threshold. Build checks the settings, sizes the grid and fills the field, and
 * Trace must run after that because it reads the nodes, the origin and the cell size. Trace emits
 * fill pieces and directed boundary segments cell by cell, then links the segments into loops.
 * FieldAt skips the grid and sums the kernels directly.
 */
#include "platform/render/MergedSurface.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Platform {
namespace {

// Takes squared distances, which saves a square root per node. At half the radius t is 0.75 and
// the result 0.5625.
float Kernel(float d2, float r2) {
    if (d2 >= r2) return 0.0f;
    float t = 1.0f - d2 / r2;
    return t * t;
}

}  // namespace

void MergedSurface::Build(std::span<const Vector2> centres, float radius, float threshold, float cellSize) {
    pieces_.clear();
    outlines_.clear();
    segments_.clear();
    centres_.assign(centres.begin(), centres.end());
    radius_ = radius;
    threshold_ = threshold;
    // Set before the checks so that Cells() reports 0 when the build stops early.
    nx_ = ny_ = 0;
    if (centres_.empty() || !(radius > 0.0f) || !(threshold > 0.0f) || !(cellSize > 0.0f) || !std::isfinite(radius) ||
        !std::isfinite(threshold) || !std::isfinite(cellSize))
        return;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (Vector2 c : centres_) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) continue;
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // Fails when no centre was finite, since the limits then still hold their infinite starting
    // values.
    if (!(minX <= maxX)) return;
    // One empty cell beyond every kernel: the field is zero on the grid's border, so every
    // outline closes inside the grid.
    float h = cellSize;
    float spanX = maxX - minX + 2 * radius, spanY = maxY - minY + 2 * radius;
    float longest = std::max(spanX, spanY);
    // The two cells kept back are the border added below. A longest side of 102 with cellSize 0.04
    // would need 2550 cells, so h grows to 0.2.
    if (longest / h > static_cast<float>(MaxCellsPerSide - 2)) h = longest / static_cast<float>(MaxCellsPerSide - 2);
    h_ = h;
    x0_ = minX - radius - h;
    y0_ = minY - radius - h;
    // One centre with radius 0.25 and h = 0.04 spans 0.5, or 12.5 cells; rounded up and with the
    // border that makes 15 cells, hence 16 nodes per row.
    nx_ = static_cast<int>(std::ceil(spanX / h)) + 2;
    ny_ = static_cast<int>(std::ceil(spanY / h)) + 2;
    const size_t stride = static_cast<size_t>(nx_ + 1);
    field_.assign(stride * static_cast<size_t>(ny_ + 1), 0.0f);
    const float r2 = radius * radius;
    for (Vector2 c : centres_) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) continue;
        // Visits just the nodes in the square around the centre that its kernel can reach; the
        // clamps keep rounding from stepping outside the grid.
        int i0 = std::max(0, static_cast<int>(std::ceil((c.x - radius - x0_) / h)));
        int i1 = std::min(nx_, static_cast<int>(std::floor((c.x + radius - x0_) / h)));
        int j0 = std::max(0, static_cast<int>(std::ceil((c.y - radius - y0_) / h)));
        int j1 = std::min(ny_, static_cast<int>(std::floor((c.y + radius - y0_) / h)));
        for (int j = j0; j <= j1; ++j) {
            float dy = y0_ + static_cast<float>(j) * h - c.y;
            float* row = &field_[static_cast<size_t>(j) * stride];
            for (int i = i0; i <= i1; ++i) {
                float dx = x0_ + static_cast<float>(i) * h - c.x;
                row[i] += Kernel(dx * dx + dy * dy, r2);
            }
        }
    }
    Trace();
}

float MergedSurface::FieldAt(Vector2 p) const {
    float sum = 0.0f;
    const float r2 = radius_ * radius_;
    for (Vector2 c : centres_) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) continue;
        float dx = p.x - c.x, dy = p.y - c.y;
        sum += Kernel(dx * dx + dy * dy, r2);
    }
    return sum;
}

// Relies on the field being zero on the grid's border and the threshold being above zero, so no
// outline is cut off at the edge.
void MergedSurface::Trace() {
    const float t = threshold_;
    const std::int64_t stride = nx_ + 1;
    // Crossing points are named by the grid edge they lie on: horizontal edges from node (i, j)
    // to (i + 1, j) are even, vertical ones from (i, j) to (i, j + 1) odd.
    auto hKey = [&](int i, int j) { return 2 * (static_cast<std::int64_t>(j) * stride + i); };
    auto vKey = [&](int i, int j) { return 2 * (static_cast<std::int64_t>(j) * stride + i) + 1; };
    auto cross = [&](Vector2 a, float fa, Vector2 b, float fb) {
        // Called just for edges with one end inside and one outside, so fa and fb differ and the
        // division holds. With t = 0.5, values 0.25 and 0.75 cross at s = 0.5.
        float s = (t - fa) / (fb - fa);
        return Vector2{a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s};
    };
    struct Point {
        Vector2 p;
        std::int64_t key;  // -1 for a grid corner
    };
    Point ring[8];
    for (int j = 0; j < ny_; ++j) {
        int runStart = -1;
        // Turns the pending run of full cells into one quad. Cells 3 to 6 end with closeRun(7) and
        // span nodes 3 to 7.
        auto closeRun = [&](int end) {
            if (runStart < 0) return;
            Vector2 a = NodePos(runStart, j), b = NodePos(end, j + 1);
            pieces_.push_back({{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}});
            runStart = -1;
        };
        for (int i = 0; i < nx_; ++i) {
            // Corners counter-clockwise from the bottom left, with the edge that follows each.
            const Vector2 pos[4] = {NodePos(i, j), NodePos(i + 1, j), NodePos(i + 1, j + 1), NodePos(i, j + 1)};
            const float f[4] = {Node(i, j), Node(i + 1, j), Node(i + 1, j + 1), Node(i, j + 1)};
            const std::int64_t edge[4] = {hKey(i, j), vKey(i + 1, j), hKey(i, j + 1), vKey(i, j)};
            const bool in[4] = {f[0] >= t, f[1] >= t, f[2] >= t, f[3] >= t};
            int inside = in[0] + in[1] + in[2] + in[3];
            if (inside == 4) {
                if (runStart < 0) runStart = i;
                continue;
            }
            closeRun(i);
            if (inside == 0) continue;
            int n = 0;
            for (int k = 0; k < 4; ++k) {
                int next = (k + 1) % 4;
                // The ring lists inside corners and crossings in counter-clockwise order, which
                // the pieces and the direction of the segments depend on.
                if (in[k]) ring[n++] = {pos[k], -1};
                if (in[k] != in[next]) ring[n++] = {cross(pos[k], f[k], pos[next], f[next]), edge[k]};
            }
            // Two opposite corners inside: joined through the cell when its centre is inside,
            // else two separate corners.
            const bool saddle = inside == 2 && in[0] == in[2];
            // With threshold 0.5, corners 0.9, 0.2, 0.9, 0.2 average 0.55 and join, while 0.7,
            // 0.1, 0.7, 0.1 average 0.4 and stay apart.
            if (saddle && (f[0] + f[1] + f[2] + f[3]) * 0.25f < t) {
                // The ring is six points; each inside corner keeps the triangle of itself and
                // its two neighbouring crossings.
                for (int c = 0; c < 6; ++c) {
                    if (ring[c].key != -1) continue;
                    const Point& out = ring[(c + 1) % 6];
                    const Point& back = ring[(c + 5) % 6];
                    pieces_.push_back({ring[c].p, out.p, back.p});
                    // Runs from the crossing after the corner to the one before it, which keeps
                    // the inside on the left as in the general case below.
                    segments_.push_back({out.key, back.key, out.p});
                }
                continue;
            }
            std::vector<Vector2> piece(static_cast<size_t>(n));
            for (int k = 0; k < n; ++k) piece[static_cast<size_t>(k)] = ring[k].p;
            pieces_.push_back(std::move(piece));
            // Consecutive crossings with no corner between run along the outline, the inside on
            // their left.
            for (int k = 0; k < n; ++k) {
                const Point& p = ring[k];
                const Point& q = ring[(k + 1) % n];
                if (p.key >= 0 && q.key >= 0) segments_.push_back({p.key, q.key, p.p});
            }
        }
        closeRun(nx_);
    }
    // Chain the segments into closed outlines.
    std::unordered_map<std::int64_t, size_t> byStart;
    byStart.reserve(segments_.size() * 2);
    // A crossing ends the segment of one cell and starts that of its neighbour, so a key starts
    // one segment at most.
    for (size_t k = 0; k < segments_.size(); ++k) byStart.emplace(segments_[k].from, k);
    std::vector<char> used(segments_.size(), 0);
    for (size_t k = 0; k < segments_.size(); ++k) {
        if (used[k]) continue;
        std::vector<Vector2> loop;
        size_t at = k;
        // Follows the segments until it meets one already used, which is the loop's own start.
        while (!used[at]) {
            used[at] = 1;
            loop.push_back(segments_[at].a);
            auto it = byStart.find(segments_[at].to);
            if (it == byStart.end()) break;
            at = it->second;
        }
        // Callers may count on at least three points; the rim drawing reads the first two without
        // checking.
        if (loop.size() >= 3) outlines_.push_back(std::move(loop));
    }
}

}  // namespace Platform
