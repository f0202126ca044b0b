#pragma once
// An infinite plane: the points p with Dot(normal, p) + distance == 0, normal of unit length.
#include <cmath>

#include "platform/core/Ray.h"
#include "platform/core/Vector.h"

namespace Platform {

struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    // Through `point`, facing along `inNormal` (normalised here).
    Plane(Vector3 inNormal, Vector3 point) : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, point)) {}
    Plane(Vector3 inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}

    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }

    // Where the ray meets the plane: true with the distance along the ray when it does so
    // ahead of its origin; false (distance 0) when it runs parallel, and false with the
    // negative distance when the plane lies behind it.
    bool Raycast(const Ray& ray, float& enter) const {
        float vdot = Vector3::Dot(ray.direction, normal);
        float ndot = -Vector3::Dot(ray.origin, normal) - distance;
        if (std::fabs(vdot) < 1e-6f) {
            enter = 0.0f;
            return false;
        }
        enter = ndot / vdot;
        return enter > 0.0f;
    }
};

}  // namespace Platform
