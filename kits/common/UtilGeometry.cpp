/*
 * Does the vector, rectangle, box and matrix arithmetic, working component by component. Rectangle
 * results are built as position plus size, while box work starts from the min and max corners.
 * Random points draw from the engine's generator and feed the InnerLerp overloads, the two grid
 * splits share one cell walk, and the ray test searches the planes that GetPlanes builds.
 */
#include "kits/common/UtilGeometry.h"

#include <algorithm>
#include <cmath>

#include "kits/common/UtilMaths.h"
#include "platform/core/EngineRandom.h"
#include "platform/core/Mathf.h"
#include "platform/core/VectorCompare.h"

namespace Velmo::Common {

using Platform::Bounds;
using Platform::BoundsInt;
using Platform::Rect;
using Platform::Vector2;
using Platform::Vector2Int;
using Platform::Vector3;
using Platform::Vector3Int;
using Platform::Vector4;
namespace Mathf = Platform::Mathf;

namespace Detail {

// An absent optional keeps the old component, so zero can still be set on purpose: (3, 4) with x 0
// and no y gives (0, 4).
Vector2 Change(Vector2 v, std::optional<float> x, std::optional<float> y) { return {x.value_or(v.x), y.value_or(v.y)}; }
Vector3 Change(Vector3 v, std::optional<float> x, std::optional<float> y, std::optional<float> z) {
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}
Vector4 Change(Vector4 v, std::optional<float> x, std::optional<float> y, std::optional<float> z, std::optional<float> w) {
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z), w.value_or(v.w)};
}
// Both results use the original v, which is why they are built in one expression; a quarter turn
// takes (1, 0) to about (0, 1).
Vector2 RotateRad(Vector2 v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, c * v.y + s * v.x};
}
Vector2 CreateVector2AngleRad(float a) { return {std::cos(a), std::sin(a)}; }
// atan2 takes y first and keeps the quadrant, so the angle runs from -pi to pi: (0, -1) gives
// about -1.57.
float GetAngleRad(Vector2 v) { return std::atan2(v.y, v.x); }

}  // namespace Detail

bool UtilGeometry::IsZero(Vector3 v) { return Platform::VectorEquals(v, Vector3::Zero()); }

Vector3 UtilGeometry::Clamp(Vector3 v, Vector3 min, Vector3 max) {
    return {Mathf::Clamp(v.x, min.x, max.x), Mathf::Clamp(v.y, min.y, max.y), Mathf::Clamp(v.z, min.z, max.z)};
}
Vector2 UtilGeometry::Clamp(Vector2 v, Vector2 min, Vector2 max) {
    return {Mathf::Clamp(v.x, min.x, max.x), Mathf::Clamp(v.y, min.y, max.y)};
}

// Zero over zero gives NaN, because the infinite reciprocal is multiplied by 0.
Vector3 UtilGeometry::Divide(Vector3 v, Vector3 o) { return Multiply(v, 1.0f / o.x, 1.0f / o.y, 1.0f / o.z); }
Vector2 UtilGeometry::Divide(Vector2 v, Vector2 o) { return Multiply(v, 1.0f / o.x, 1.0f / o.y); }

Vector3Int UtilGeometry::Rounded(Vector3 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)}; }
Vector2Int UtilGeometry::Rounded(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
Vector3Int UtilGeometry::Floored(Vector3 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)}; }
Vector2Int UtilGeometry::Floored(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
Vector3Int UtilGeometry::Ceiled(Vector3 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)}; }
Vector2Int UtilGeometry::Ceiled(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }

// Column 3 holds the translation of an affine matrix.
Vector3 UtilGeometry::Position(const Platform::Matrix4x4& m) {
    Vector4 c = m.GetColumn(3);
    return {c.x, c.y, c.z};
}
// Column lengths lose the sign, so an axis mirrored by -2 reports 2. The fourth component counts
// as well; it is 0 in an affine matrix.
Vector3 UtilGeometry::Scale(const Platform::Matrix4x4& m) {
    return {m.GetColumn(0).Magnitude(), m.GetColumn(1).Magnitude(), m.GetColumn(2).Magnitude()};
}

std::array<Vector2, 4> UtilGeometry::GetCorners(const Rect& r) {
    Vector2 lo = r.Min(), hi = r.Max();
    return {Vector2(lo.x, lo.y), Vector2(lo.x, hi.y), Vector2(hi.x, hi.y), Vector2(hi.x, lo.y)};
}
// Projects the box onto the x-y plane; z is dropped.
Rect UtilGeometry::AsRect(const Bounds& b) {
    Vector3 lo = b.Min(), size = b.Size();
    return {lo.x, lo.y, size.x, size.y};
}
bool UtilGeometry::Contains(const Rect& r, const Rect& smaller) {
    return Detail::RectContainsPoint(r, smaller.Min()) && Detail::RectContainsPoint(r, smaller.Max());
}
// A clamped point may land on the max edge, which RectContainsPoint counts as outside.
Vector2 UtilGeometry::Clamp(const Rect& r, Vector2 v) {
    return {Mathf::Clamp(v.x, r.x, r.x + r.width), Mathf::Clamp(v.y, r.y, r.y + r.height)};
}
Vector2 UtilGeometry::InnerLerp(const Rect& r, float x, float y) {
    return {Mathf::Lerp(r.x, r.x + r.width, x), Mathf::Lerp(r.y, r.y + r.height, y)};
}
Rect UtilGeometry::InnerLerp(const Rect& r, float xMin, float yMin, float xMax, float yMax) {
    Vector2 a = InnerLerp(r, xMin, yMin), b = InnerLerp(r, xMax, yMax);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}
Vector2 UtilGeometry::RandomPosition(const Rect& r) {
    // Separate statements fix the draw order, x before y. As call arguments the order would be
    // unspecified, and the same seed could give different points.
    float u1 = Platform::EngineRandom::Value();
    float u2 = Platform::EngineRandom::Value();
    return InnerLerp(r, u1, u2);
}
Rect UtilGeometry::FromCenter(const Rect&, Vector2 center, Vector2 size) {
    Vector2 p = center - size / 2.0f;
    return {p.x, p.y, size.x, size.y};
}
// Scales about the centre: a 10 by 10 rectangle at the origin with factors 0.5 and 1 becomes x
// 2.5, y 0, width 5, height 10.
Rect UtilGeometry::Scale(const Rect& r, float fx, float fy) {
    Vector2 c = r.Center();
    float w = r.width * fx, h = r.height * fy;
    return {c.x - w / 2.0f, c.y - h / 2.0f, w, h};
}
Rect UtilGeometry::Normalized(const Rect& r, float fx, float fy) { return {r.x / fx, r.y / fy, r.width / fx, r.height / fy}; }
// `half` is added on each side, so the size grows by twice that: half (1, 2) turns (0, 0, 10, 10)
// into (-1, -2, 12, 14). Negative values shrink it.
Rect UtilGeometry::Grown(const Rect& r, Vector2 half) {
    return {r.x - half.x, r.y - half.y, r.width + 2.0f * half.x, r.height + 2.0f * half.y};
}

namespace {
// Hands each cell to `store` with its row, its column and the corrected counts, so the two public
// splits differ only in where they put it.
template <class Store>
void SplitCells(const Rect& rect, std::int32_t cols, std::int32_t rows, Store store) {
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    Vector2 cell(rect.width / static_cast<float>(cols), rect.height / static_cast<float>(rows));
    for (std::int32_t i = 0; i < rows; ++i)
        for (std::int32_t j = 0; j < cols; ++j) {
            // Half a cell past the index is the cell's centre: with x 0, width 10 and 4 columns,
            // column 1 has centre 3.75 and starts at 2.5.
            Vector2 c(rect.x + (static_cast<float>(j) + 0.5f) * cell.x, rect.y + (static_cast<float>(i) + 0.5f) * cell.y);
            Vector2 p = c - cell / 2.0f;
            store(i, j, cols, rows, Rect{p.x, p.y, cell.x, cell.y});
        }
}
}  // namespace

std::vector<Rect> UtilGeometry::Split(const Rect& rect, std::int32_t cols, std::int32_t rows) {
    // This repeats the clamp inside SplitCells, and the two must agree, or the callback would
    // write outside the vector. With cols 0 and rows 3, both make 3 cells.
    std::vector<Rect> out(static_cast<std::size_t>(std::max(cols, 1)) * static_cast<std::size_t>(std::max(rows, 1)));
    SplitCells(rect, cols, rows, [&](std::int32_t i, std::int32_t j, std::int32_t c, std::int32_t, Rect cell) {
        // Uses the corrected column count c, since a raw cols of 0 would put every row in the same
        // slot. With 4 columns, row 1 column 2 goes to index 6.
        out[static_cast<std::size_t>(i * c + j)] = cell;
    });
    return out;
}
std::vector<std::vector<Rect>> UtilGeometry::Split2D(const Rect& rect, std::int32_t cols, std::int32_t rows) {
    std::vector<std::vector<Rect>> out(static_cast<std::size_t>(std::max(cols, 1)),
                                       std::vector<Rect>(static_cast<std::size_t>(std::max(rows, 1))));
    SplitCells(rect, cols, rows, [&](std::int32_t i, std::int32_t j, std::int32_t, std::int32_t, Rect cell) {
        out[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = cell;
    });
    return out;
}

Vector3 UtilGeometry::InnerLerp(const Bounds& r, float x, float y, float z) {
    Vector3 lo = r.Min(), hi = r.Max();
    return {Mathf::Lerp(lo.x, hi.x, x), Mathf::Lerp(lo.y, hi.y, y), Mathf::Lerp(lo.z, hi.z, z)};
}
Vector3 UtilGeometry::InnerInverseLerp(const Bounds& r, Vector3 pos, bool clamped) {
    Vector3 lo = r.Min(), hi = r.Max();
    auto f = [clamped](float a, float b, float v) {
        // On an axis of no extent the unclamped form gives an infinity, or NaN when the position
        // lies exactly on it.
        return clamped ? Mathf::InverseLerp(a, b, v) : UtilMaths::InverseLerpUnclamped(a, b, v);
    };
    return {f(lo.x, hi.x, pos.x), f(lo.y, hi.y, pos.y), f(lo.z, hi.z, pos.z)};
}
Vector3 UtilGeometry::RandomPosition(const Bounds& r) {
    float u1 = Platform::EngineRandom::Value();
    float u2 = Platform::EngineRandom::Value();
    float u3 = Platform::EngineRandom::Value();
    return InnerLerp(r, u1, u2, u3);
}
bool UtilGeometry::Contains(const Bounds& b, const Bounds& another) {
    // Two opposite corners are enough because both boxes are aligned to the axes.
    return b.Contains(another.Min()) && b.Contains(another.Max());
}
std::vector<Vector3> UtilGeometry::GetCorners(const Bounds& b) {
    // WriteCorners writes eight entries through a bare pointer with no length check, so the vector
    // must have its full size first.
    std::vector<Vector3> out(8);
    WriteCorners(b, out.data());
    return out;
}
std::vector<Vector3Int> UtilGeometry::GetCorners(const BoundsInt& b) {
    std::vector<Vector3Int> out(8);
    WriteCorners(b, out.data());
    return out;
}
std::array<Platform::Plane, 6> UtilGeometry::GetPlanes(const Bounds& b, bool normalsInside) {
    float s = normalsInside ? -1.0f : 1.0f;
    Vector3 lo = b.Min(), hi = b.Max();
    // The min corner lies on three faces and the max corner on the other three, so two points
    // place all six planes; flipping the normals moves none of them.
    return {Platform::Plane(Vector3::Left() * s, lo), Platform::Plane(Vector3(0, 0, -1) * s, lo),
            Platform::Plane(Vector3::Down() * s, lo), Platform::Plane(Vector3::Right() * s, hi),
            Platform::Plane(Vector3::Forward() * s, hi), Platform::Plane(Vector3::Up() * s, hi)};
}
bool UtilGeometry::IntersectRayFromInside(const Bounds& b, const Platform::Ray& ray, float& dist) {
    // Set before the containment test, so a ray starting outside also leaves 0 behind.
    dist = 0.0f;
    if (!b.Contains(ray.origin)) return false;
    std::optional<float> kept;
    for (const Platform::Plane& p : GetPlanes(b, true)) {
        float e = 0.0f;
        // From inside a box the nearest plane ahead is the exit, and farther hits lie on planes
        // extended beyond their faces. From the centre of a 2-unit cube along (2, 1, 0)
        // normalised, the hits are about 1.12 and 2.24, and 1.12 is kept. The optional marks "no
        // hit yet", as a starting 0 would beat every positive distance.
        if (p.Raycast(ray, e) && (!kept || e < *kept)) kept = e;
    }
    if (kept) dist = *kept;
    return true;
}
void UtilGeometry::Encapsulate(BoundsInt& b, Vector3Int v) {
    // The point becomes the max corner itself, not one short of it: bounds from (0, 0, 0) to (2,
    // 2, 2) with (4, 0, 0) reach x 4.
    b.SetMinMax(Vector3Int::Min(v, b.Min()), Vector3Int::Max(v, b.Max()));
}
void UtilGeometry::Expand(BoundsInt& b, Vector3Int i) {
    // Both corners move outward by i, so a side of 4 with i 1 becomes 6.
    b.SetMax(b.Max() + i);
    b.SetMin(b.Min() - i);
}

}  // namespace Velmo::Common
