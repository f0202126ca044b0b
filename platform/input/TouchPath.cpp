/*
 * Registers the path's authored fields and turns its local points into world positions.
 */
#include "platform/input/TouchPath.h"

#include <string>

#include "platform/core/Errors.h"
#include "platform/core/Transform.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(TouchPath, "Platform.TouchPath")

void TouchPath::Describe(TypeBuilder<TouchPath>& t) { t.Field("points", &TouchPath::points).Field("loop", &TouchPath::loop); }

// With three points, indices 0 to 2 pass and 3 throws; loop does not make the index wrap.
Vector3 TouchPath::GetWorldPoint(int index) const {
    if (index < 0 || index >= PointCount())
        throw ArgumentOutOfRangeError("index", std::to_string(index), "Index was out of range.");
    return GetTransform().TransformPoint(points[static_cast<size_t>(index)]);
}

}  // namespace Platform
