#pragma once
// A tween shape: how long a run over a path of `distance` lasts and where it stands at a
// time. Shapes never change after construction, so one serves any number of plays at once.
#include <memory>

namespace Kestrelvane::UniTween {

class ITween {
public:
    virtual ~ITween() = default;
    virtual float CalculateFinishTime(float distance) const = 0;
    // Progress, normally 0 at time 0 and 1 at the finish; overshooting shapes leave 0..1.
    virtual float CalculatePosition(float time, float distance) const = 0;
};

using ITweenPtr = std::shared_ptr<const ITween>;

}  // namespace Kestrelvane::UniTween
