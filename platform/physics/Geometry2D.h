#pragma once
// Plane geometry the colliders need before anything reaches Box2D: the affine map from a
// collider's own space into its body's space, point-list checks, convex hulls and the
// decomposition of a simple polygon into convex pieces Box2D accepts.
#include <string>
#include <vector>

#include "platform/core/Vector.h"

namespace Platform::Geometry2D {

// p' = M p + t, with M = [[m00, m01], [m10, m11]].
struct Affine {
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {m00 * v.x + m01 * v.y, m10 * v.x + m11 * v.y}; }
    float Determinant() const { return m00 * m11 - m01 * m10; }
    float ScaleX() const;  // length of the image of the x axis
    float ScaleY() const;
    bool Mirrored() const { return Determinant() < 0.0f; }
    // Too flat to hold a shape (a scale near zero).
    bool Degenerate() const;
    bool NearlyEquals(const Affine& o) const;
};

// Points closer than this count as one: at least what Box2D welds, and what its chains require.
float WeldDistance();

// Twice the signed area (counter-clockwise positive).
float SignedArea2(const std::vector<Vector2>& pts);
// Points with consecutive (and last-to-first, for closed paths) near-duplicates removed.
std::vector<Vector2> Weld(const std::vector<Vector2>& pts, bool closed);
bool AllFinite(const std::vector<Vector2>& pts);
// Whether any two non-adjacent edges of the closed path cross.
bool SelfIntersects(const std::vector<Vector2>& pts);
bool IsConvex(const std::vector<Vector2>& ccw);
// Convex hull, counter-clockwise, collinear points dropped.
std::vector<Vector2> ConvexHull(std::vector<Vector2> pts);
// Whether the points make a polygon Box2D takes: 3 to 8 hull points and a real area.
bool AcceptablePolygon(const std::vector<Vector2>& pts);

// Why a closed outline cannot be a solid polygon collider, or empty when it can.
std::string PolygonProblem(const std::vector<Vector2>& pts);
// Convex pieces of at most `maxVertices` each, counter-clockwise; empty when the outline is
// unusable. A convex outline with few enough points comes back whole.
std::vector<std::vector<Vector2>> Decompose(const std::vector<Vector2>& pts, int maxVertices);

}  // namespace Platform::Geometry2D
