#pragma once
// A press-motion strategy: how a control's layout rectangle scales when the finger goes down
// (`MotionDown`) and when it is lifted or leaves (`MotionUp`). `defaultScale` is the rest
// scale the control recorded at start. Strategies are held by shared pointer (scene data
// makes them by type name), since a running pop reaches back to the strategy that started it.
// No arguments are checked: a destroyed `affectObject` raises the engine's error.
#include "kits/unitween/IScheduler.h"
#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/ui/RectTransform.h"

namespace Kestrelvane::UniUI {

class IMotion {
public:
    virtual ~IMotion() = default;
    // The factors applied to the rest scale to get the pressed (or popped) scale.
    virtual Platform::Vector3 PercentScaleDown() const = 0;
    virtual void MotionUp(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) = 0;
    virtual void MotionDown(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) = 0;
    // The clock the motion's tweens run on.
    virtual UniTween::SchedulerPtr UnuseScaleScheduler() = 0;
};

}  // namespace Kestrelvane::UniUI
