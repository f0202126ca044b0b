#pragma once
// A path of points that touch code can move things along (a pin dragged along its track).
// It only holds the path; nothing here drags anything.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace Platform {

class TouchPath : public Component {
public:
    // Authored.
    /// The path's points in the object's local space, in order (default none).
    std::vector<Vector3> points;
    /// Whether the last point joins back to the first (default false).
    bool loop = false;

    static void Describe(TypeBuilder<TouchPath>& t);

    int PointCount() const { return static_cast<int>(points.size()); }
    // The point through the object's transform; out of range raises ArgumentOutOfRangeError("index").
    Vector3 GetWorldPoint(int index) const;
};

}  // namespace Platform
