#pragma once
// The collider shapes: circle, box, polygon (any simple outline, split into convex pieces),
// edge (an open polyline, solid from both sides) and capsule (a box between two circles).
// Setting a shape's field to the value it has changes nothing: no rebuild, no contacts
// ending and beginning again.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace Platform {

class CircleCollider2D final : public Collider2D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    std::string Problem() const override;
    static void Describe(TypeBuilder<CircleCollider2D>& t);

private:
    void BuildShapes(const Geometry2D::Affine& toBody, ShapeList& out) const override;
    float radius_ = 0.5f;  // authored: metres in local space, above 0
};

class BoxCollider2D final : public Collider2D {
public:
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);
    std::string Problem() const override;
    static void Describe(TypeBuilder<BoxCollider2D>& t);

private:
    void BuildShapes(const Geometry2D::Affine& toBody, ShapeList& out) const override;
    Vector2 size_{1.0f, 1.0f};
};

class PolygonCollider2D final : public Collider2D {
public:
    // The outline in local space, in either winding; it must not cross itself.
    const std::vector<Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    std::string Problem() const override;
    static void Describe(TypeBuilder<PolygonCollider2D>& t);

private:
    void BuildShapes(const Geometry2D::Affine& toBody, ShapeList& out) const override;
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// Box2D's chains collide from one side only; an edge collider stands for a line that is
// solid from both, so it is laid down once in each direction.
class EdgeCollider2D final : public Collider2D {
public:
    const std::vector<Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    std::string Problem() const override;
    static void Describe(TypeBuilder<EdgeCollider2D>& t);

private:
    void BuildShapes(const Geometry2D::Affine& toBody, ShapeList& out) const override;
    std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

class CapsuleCollider2D final : public Collider2D {
public:
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);
    CapsuleDirection2D Direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);
    std::string Problem() const override;
    static void Describe(TypeBuilder<CapsuleCollider2D>& t);

private:
    void BuildShapes(const Geometry2D::Affine& toBody, ShapeList& out) const override;
    Vector2 size_{0.5f, 1.0f};                                     // authored: width and height in metres; thickness above 0, length at least 0 (a circle when no longer than thick)
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;  // authored: 0 vertical, 1 horizontal
};

}  // namespace Platform
