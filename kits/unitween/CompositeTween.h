#pragma once
// Several shapes played one after another as the legs of one path; each leg's progress is
// weighted by its distance, so the joints fall on the path's points.
#include <utility>
#include <vector>

#include "kits/unitween/ITween.h"

namespace Kestrelvane::UniTween {

class CompositeTween final : public ITween {
public:
    // The legs in playing order as (shape, leg distance); at least one.
    explicit CompositeTween(std::vector<std::pair<ITweenPtr, float>> tweens);
    float CalculateFinishTime(float distance) const override;
    float CalculatePosition(float time, float distance) const override;

private:
    const std::vector<std::pair<ITweenPtr, float>> _tweens;
    std::vector<float> _times;
    float _totalDistance = 0.0f;
};

}  // namespace Kestrelvane::UniTween
