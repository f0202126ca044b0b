#pragma once
// Small helpers of the level mechanics: pin travel, the nearest collider, layer changes.
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace Platform {
class SceneObject;
}

namespace Quellbrook::Common {

class Util {
public:
    // Travel of a normal pin whose body is sizeStickX long; single precision, in this order.
    static float DistanceStick(float sizeStickX);
    // Travel of a moving pin.
    static float DistanceScrollMove(float sizeScrollbar);
    static float DistanceScrollDrag(float sizeScrollbar);

    // The element of `source` nearest to `t` by horizontal distance alone; absent and destroyed
    // elements are skipped, the first of equally near ones wins, and nothing 100 or more units
    // away is ever chosen. Null when none qualifies.
    template <class C>
    static C* NearTarget(const Platform::Transform& t, const std::vector<Platform::Ref<C>>& source);

    // Puts `go` on the layer of that name; an unknown name is the platform's out-of-range error.
    static void ChangeLayer(Platform::SceneObject& go, std::string_view layer);
    static void ChangeLayer(Platform::Transform& t, std::string_view layer);

    // Empties a query buffer in place, keeping its size.
    template <class Buffer>
    static void Clear(Buffer& source) {
        for (auto& e : source) e = nullptr;
    }
};

template <class C>
C* Util::NearTarget(const Platform::Transform& t, const std::vector<Platform::Ref<C>>& source) {
    if (source.empty()) return nullptr;
    const float x0 = t.Position().x;
    float best = 100.0f;
    C* result = nullptr;
    for (const auto& r : source) {
        C* c = r.Get();
        if (c == nullptr) continue;
        const float d = std::fabs(x0 - c->GetTransform().Position().x);
        if (d < best) {
            best = d;
            result = c;
        }
    }
    return result;
}

}  // namespace Quellbrook::Common
