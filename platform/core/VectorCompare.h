#pragma once
// The engine's named vector equality: equal when the squared length of the difference is
// below 1e-10. `==` on the vector types stays exact.
#include "platform/core/Vector.h"

namespace Platform {

inline constexpr float kVectorEqualitySqrEpsilon = 1e-10f;

inline bool VectorEquals(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < kVectorEqualitySqrEpsilon; }
inline bool VectorEquals(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < kVectorEqualitySqrEpsilon; }
inline bool VectorEquals(Vector4 a, Vector4 b) { return (a - b).SqrMagnitude() < kVectorEqualitySqrEpsilon; }

}  // namespace Platform
