/*
 * Turns the authored fields of five collider kinds into Box2D shapes in the space of the body that
 * carries them. A setter stores a changed value and calls GeometryChanged, the base's request for
 * a rebuild. BuildShapes then maps local geometry through `toBody` and appends the result to the
 * list, mostly by way of AddCircle and AddPolygon. Shapes that scaling has made too small or not
 * finite are dropped without an error, so a build can end with an empty list. Problem judges the
 * authored values alone, before any scale, and asks the base once the kind's own checks pass.
 */
#include "platform/physics/Colliders2D.h"
#include "platform/core/TypeBuilder.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

namespace Platform {
namespace {

using Geometry2D::Affine;

// NaN and infinity fail as well as zero and negatives.
bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }

// Adds the convex polygon, or nothing when the points (after scaling) are too small or flat.
void AddPolygon(const std::vector<Vector2>& pts, Collider2D::ShapeList& out) {
    // Box2D's Set asserts on fewer than 3 points, so poor input has to stop here. Its upper limit
    // is the callers' part: boxes and capsules pass four corners, and polygon pieces are split
    // with b2_maxPolygonVertices.
    if (!Geometry2D::AcceptablePolygon(pts)) return;
    std::vector<Vector2> hull = Geometry2D::Weld(Geometry2D::ConvexHull(pts), true);
    std::vector<b2Vec2> v;
    for (Vector2 p : hull) v.push_back(B2(p));
    auto shape = std::make_unique<b2PolygonShape>();
    shape->Set(v.data(), static_cast<int32>(v.size()));
    out.shapes.push_back(std::move(shape));
}

void AddCircle(Vector2 centre, float radius, Collider2D::ShapeList& out) {
    // Written as "not greater" so that NaN is refused too; infinity passes that test and needs the
    // second one.
    if (!(radius > 1e-4f) || !std::isfinite(radius)) return;
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_p = B2(centre);
    shape->m_radius = radius;
    out.shapes.push_back(std::move(shape));
}

}  // namespace

// Circle ------------------------------------------------------------------------------------

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    GeometryChanged();
}

std::string CircleCollider2D::Problem() const {
    if (!Positive(radius_)) return "a circle collider needs a radius above 0";
    return Collider2D::Problem();
}

void CircleCollider2D::BuildShapes(const Affine& toBody, ShapeList& out) const {
    // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 under a scale of (2,
    // 3) becomes 1.5.
    AddCircle(toBody.Apply(Offset()), radius_ * std::max(toBody.ScaleX(), toBody.ScaleY()), out);
}

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
    t.Include<Collider2D>().Field("radius", &CircleCollider2D::radius_);
}

// Box ---------------------------------------------------------------------------------------

void BoxCollider2D::SetSize(Vector2 size) {
    if (size.x == size_.x && size.y == size_.y) return;
    size_ = size;
    GeometryChanged();
}

std::string BoxCollider2D::Problem() const {
    if (!Positive(size_.x) || !Positive(size_.y)) return "a box collider needs a width and a height above 0";
    return Collider2D::Problem();
}

void BoxCollider2D::BuildShapes(const Affine& toBody, ShapeList& out) const {
    Vector2 h = size_ * 0.5f, o = Offset();
    // Without shear the box stays a box: Box2D's own box has an exact centre.
    const float sx = toBody.ScaleX(), sy = toBody.ScaleY();
    // Dot product of the mapped x and y axes, zero while they stay perpendicular. It is compared
    // with sx * sy to make the tolerance relative to the scale. A child turned 45 degrees under a
    // parent scaled (2, 1) gives -1.5 against a product of 2.5, so it takes the polygon path
    // below.
    const float shear = toBody.m00 * toBody.m01 + toBody.m10 * toBody.m11;
    if (std::fabs(shear) <= 1e-6f * sx * sy) {
        const float hx = h.x * sx, hy = h.y * sy;
        // The negated comparisons also catch NaN, and the product catches an extent that is
        // infinite.
        if (!(hx > Geometry2D::WeldDistance()) || !(hy > Geometry2D::WeldDistance()) || !std::isfinite(hx * hy)) return;
        const Vector2 c = toBody.Apply(o);
        auto shape = std::make_unique<b2PolygonShape>();
        // The x axis alone gives the angle. A mirrored axis needs no care, because a box is
        // symmetric about its centre: a flip in x reads as a half turn, which yields the same box.
        shape->SetAsBox(hx, hy, B2(c), std::atan2(toBody.m10, toBody.m00));
        out.shapes.push_back(std::move(shape));
        return;
    }
    // A sheared box is a parallelogram, so its four corners are mapped one by one.
    AddPolygon({toBody.Apply({o.x - h.x, o.y - h.y}), toBody.Apply({o.x + h.x, o.y - h.y}),
                toBody.Apply({o.x + h.x, o.y + h.y}), toBody.Apply({o.x - h.x, o.y + h.y})},
               out);
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) { t.Include<Collider2D>().Field("size", &BoxCollider2D::size_); }

// Polygon -----------------------------------------------------------------------------------

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    if (points == points_) return;
    points_ = std::move(points);
    GeometryChanged();
}

std::string PolygonCollider2D::Problem() const {
    std::string p = Geometry2D::PolygonProblem(points_);
    // Decomposing is tried only on an outline that passed the first check, and the result is
    // thrown away; BuildShapes splits the points again.
    if (p.empty() && Geometry2D::Decompose(points_, b2_maxPolygonVertices).empty())
        p = "the polygon cannot be split into convex pieces";
    return p.empty() ? Collider2D::Problem() : p;
}

void PolygonCollider2D::BuildShapes(const Affine& toBody, ShapeList& out) const {
    // Split in local space (convexity survives any affine map, mirroring included); Box2D
    // takes each piece's hull, so a mirror's reversed winding needs no care here.
    for (const auto& piece : Geometry2D::Decompose(points_, b2_maxPolygonVertices)) {
        std::vector<Vector2> mapped;
        // The offset is added before mapping, so it turns and scales with the object.
        for (Vector2 p : piece) mapped.push_back(toBody.Apply(p + Offset()));
        // Pieces are judged singly: one that is too small after scaling is left out while the
        // others still go in.
        AddPolygon(mapped, out);
    }
}

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& t) {
    t.Include<Collider2D>().Field("points", &PolygonCollider2D::points_);
}

// Edge --------------------------------------------------------------------------------------

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    if (points == points_) return;
    points_ = std::move(points);
    GeometryChanged();
}

std::string EdgeCollider2D::Problem() const {
    if (!Geometry2D::AllFinite(points_)) return "a point is not a finite number";
    // Points are counted after welding, so two copies of one point do not make an edge.
    if (Geometry2D::Weld(points_, false).size() < 2) return "an edge collider needs at least 2 distinct points";
    return Collider2D::Problem();
}

void EdgeCollider2D::BuildShapes(const Affine& toBody, ShapeList& out) const {
    std::vector<Vector2> mapped;
    for (Vector2 p : points_) mapped.push_back(toBody.Apply(p + Offset()));
    // Welded again after mapping, since scale can bring distinct points together: 0.5 apart at a
    // scale of 0.001 is 0.0005. CreateChain asserts on neighbours that close.
    mapped = Geometry2D::Weld(mapped, false);
    const size_t n = mapped.size();
    if (n < 2) return;
    if (n == 2) {
        auto edge = std::make_unique<b2EdgeShape>();
        // A lone segment can be two-sided by itself, so one shape is enough here.
        edge->SetTwoSided(B2(mapped[0]), B2(mapped[1]));
        out.shapes.push_back(std::move(edge));
        return;
    }
    auto chain = [&](const std::vector<Vector2>& pts) {
        std::vector<b2Vec2> v;
        for (Vector2 p : pts) v.push_back(B2(p));
        // Box2D wants a ghost vertex beyond each end to smooth collisions there. Each end is
        // continued in a straight line: points (0, 0) and (1, 0) put `prev` at (-1, 0).
        b2Vec2 prev = v[0] + (v[0] - v[1]);
        b2Vec2 next = v[n - 1] + (v[n - 1] - v[n - 2]);
        auto shape = std::make_unique<b2ChainShape>();
        shape->CreateChain(v.data(), static_cast<int32>(n), prev, next);
        out.shapes.push_back(std::move(shape));
    };
    // The side a chain collides on follows its point order, so the reversed copy covers the other
    // side. An edge of three or more distinct points therefore counts as two shapes.
    chain(mapped);
    std::reverse(mapped.begin(), mapped.end());
    chain(mapped);
}

void EdgeCollider2D::Describe(TypeBuilder<EdgeCollider2D>& t) {
    t.Include<Collider2D>().Field("points", &EdgeCollider2D::points_);
}

// Capsule -----------------------------------------------------------------------------------

void CapsuleCollider2D::SetSize(Vector2 size) {
    if (size.x == size_.x && size.y == size_.y) return;
    size_ = size;
    GeometryChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    if (direction == direction_) return;
    direction_ = direction;
    GeometryChanged();
}

std::string CapsuleCollider2D::Problem() const {
    // A capsule no longer than it is thick is a circle, down to a length of 0.
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const float length = vertical ? size_.y : size_.x, thickness = vertical ? size_.x : size_.y;
    if (!Positive(thickness) || !(length >= 0.0f) || !std::isfinite(length))
        return "a capsule collider needs a thickness (its width when vertical, its height when horizontal) above 0 and a length of at least 0";
    // The enum can hold a number outside its named values. Such a value is measured as horizontal
    // above, so a bad size is reported first.
    if (direction_ != CapsuleDirection2D::Vertical && direction_ != CapsuleDirection2D::Horizontal)
        return "a capsule's direction is 0 (vertical) or 1 (horizontal)";
    return Collider2D::Problem();
}

void CapsuleCollider2D::BuildShapes(const Affine& toBody, ShapeList& out) const {
    // Scale the size, then lay the capsule out along the mapped (unit) axes, so that a
    // stretched capsule stays a capsule rather than becoming an ellipse.
    const float sx = toBody.ScaleX(), sy = toBody.ScaleY();
    // Both scales are divisors on the next line; a collapsed axis leaves no shapes.
    if (!(sx > 0.0f) || !(sy > 0.0f)) return;
    const Vector2 ax = toBody.ApplyVector({1, 0}) / sx, ay = toBody.ApplyVector({0, 1}) / sy;
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const float length = vertical ? size_.y * sy : size_.x * sx;
    const float thickness = vertical ? size_.x * sx : size_.y * sy;
    const Vector2 along = vertical ? ay : ax, across = vertical ? ax : ay;
    const Vector2 c = toBody.Apply(Offset());
    const float r = thickness * 0.5f;
    // Distance from the centre to each end circle. A vertical 0.5 by 1 capsule at scale (2, 3) has
    // length 3 and thickness 1, so r is 0.5 and half is 1.
    const float half = length * 0.5f - r;
    // Negative when the capsule is shorter than it is thick; one circle then stands for it, and no
    // sliver of a rectangle is made.
    if (half <= Geometry2D::WeldDistance()) {
        AddCircle(c, r, out);
        return;
    }
    AddCircle(c + along * half, r, out);
    AddCircle(c - along * half, r, out);
    // The rectangle ends at the circles' centres, so the circles alone round off the ends.
    AddPolygon({c + along * half + across * r, c - along * half + across * r, c - along * half - across * r,
                c + along * half - across * r},
               out);
}

void CapsuleCollider2D::Describe(TypeBuilder<CapsuleCollider2D>& t) {
    t.Include<Collider2D>().Field("size", &CapsuleCollider2D::size_).Field("direction", &CapsuleCollider2D::direction_);
}

// Each concrete kind is registered under a string of its own, separate from its C++ name.
PLATFORM_REGISTER_TYPE(CircleCollider2D, "Platform.CircleCollider2D")
PLATFORM_REGISTER_TYPE(BoxCollider2D, "Platform.BoxCollider2D")
PLATFORM_REGISTER_TYPE(PolygonCollider2D, "Platform.PolygonCollider2D")
PLATFORM_REGISTER_TYPE(EdgeCollider2D, "Platform.EdgeCollider2D")
PLATFORM_REGISTER_TYPE(CapsuleCollider2D, "Platform.CapsuleCollider2D")

}  // namespace Platform
